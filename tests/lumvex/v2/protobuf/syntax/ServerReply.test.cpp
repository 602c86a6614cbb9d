#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/ServerReply.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/ServerReply.hpp"
#include "Records.hpp"
#include "Output.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto signature(SignatureRole role) -> Signature
{
    auto out = Signature{};
    out.set_version(3);
    out.set_role(role);
    *out.mutable_credentialid() = identifier('c');
    out.set_hashtype(HASHTYPE_BLAKE2B256);
    out.set_signature(std::string(64, 'x'));

    return out;
}

auto reply(std::uint32_t version) -> ServerReply
{
    auto out = ServerReply{};
    out.set_version(version);
    *out.mutable_id() = identifier('i');
    out.set_type(SERVERREPLY_ACTIVATE);
    *out.mutable_nym() = identifier('n');
    *out.mutable_server() = identifier('s');
    out.set_success(true);
    *out.mutable_signature() = signature(SIGROLE_SERVERREPLY);

    return out;
}

// A notification that the nym box has something new.
auto nymbox(std::uint32_t version) -> LVXPush
{
    auto out = LVXPush{};
    out.set_version(version);
    out.set_type(LVXPUSH_NYMBOX);
    out.set_item("");

    return out;
}
}  // namespace

TEST(ServerReplyValidator, VersionsOneToThree)
{
    using Record = ServerReply;
    auto rows = std::vector<Row<Record>>{
        {"version 4", changed(reply(3), [](auto& r) { r.set_version(4); }),
         line<Record>(4, "undefined version(4)"), 0},
    };

    for (auto v = 1u; v <= 3u; ++v) {
        rows.insert(
            rows.end(),
            {
                {"activation, any request number and outcome",
                 changed(
                     reply(v),
                     [](auto& r) {
                         r.clear_success();
                         r.set_request(99);
                     }),
                 ""},
                {"push",
                 changed(
                     reply(v),
                     [](auto& r) {
                         r.set_type(SERVERREPLY_PUSH);
                         *r.mutable_push() = nymbox(1);
                     }),
                 ""},
                {"no id", changed(reply(v), [](auto& r) { r.clear_id(); }),
                 line<Record>(v, "missing id")},
                {"no nym", changed(reply(v), [](auto& r) { r.clear_nym(); }),
                 line<Record>(v, "missing nym")},
                {"server of version 2",
                 changed(
                     reply(v),
                     [](auto& r) { r.mutable_server()->set_version(2); }),
                 outside_range("Identifier", 2, "[1, 1]"), 2,
                 line<Record>(v, "invalid server")},
                {"no signature",
                 changed(reply(v), [](auto& r) { r.clear_signature(); }),
                 line<Record>(v, "missing signature")},
                {"signature of version 1",
                 changed(
                     reply(v),
                     [](auto& r) { r.mutable_signature()->set_version(1); }),
                 outside_range("Signature", 1, "[3, 3]"), 2,
                 line<Record>(v, "invalid signature")},
                {"push type without a push",
                 changed(
                     reply(v), [](auto& r) { r.set_type(SERVERREPLY_PUSH); }),
                 line<Record>(v, "missing push")},
                {"push without a type",
                 changed(
                     reply(v),
                     [](auto& r) {
                         r.set_type(SERVERREPLY_PUSH);
                         *r.mutable_push() = nymbox(1);
                         r.mutable_push()->clear_type();
                     }),
                 line<LVXPush>(1, "Invalid type"), 2,
                 line<Record>(v, "invalid push")},
                {"push of version 2",
                 changed(
                     reply(v),
                     [](auto& r) {
                         r.set_type(SERVERREPLY_PUSH);
                         *r.mutable_push() = nymbox(2);
                     }),
                 outside_range("LVXPush", 2, "[1, 1]"), 2,
                 line<Record>(v, "invalid push")},
                {"activation with a push",
                 changed(
                     reply(v), [](auto& r) { *r.mutable_push() = nymbox(1); }),
                 line<Record>(v, "unexpected push present")},
                {"error type",
                 changed(
                     reply(v), [](auto& r) { r.set_type(SERVERREPLY_ERROR); }),
                 line<Record>(v, "Invalid type")},
                {"no type", changed(reply(v), [](auto& r) { r.clear_type(); }),
                 line<Record>(v, "Invalid type")},
            });
    }

    expect_checked_rows(rows);
}
}  // namespace lumvex::protobuf::test
