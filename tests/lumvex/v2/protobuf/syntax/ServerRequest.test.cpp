#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/ServerRequest.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/ServerRequest.hpp"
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

auto request(std::uint32_t version) -> ServerRequest
{
    auto out = ServerRequest{};
    out.set_version(version);
    *out.mutable_id() = identifier('i');
    out.set_type(SERVERREQUEST_ACTIVATE);
    *out.mutable_nym() = identifier('n');
    *out.mutable_server() = identifier('s');
    out.set_request(12);
    *out.mutable_signature() = signature(SIGROLE_SERVERREQUEST);

    return out;
}
}  // namespace

TEST(ServerRequestValidator, VersionsOneToThree)
{
    using Record = ServerRequest;
    auto rows = std::vector<Row<Record>>{
        {"v1 credentials of version 6",
         changed(
             request(1),
             [](auto& r) { r.mutable_credentials()->set_version(6); }),
         outside_range("Nym", 6, "[1, 5]"), 2,
         line<Record>(1, "invalid credentials")},
        {"v3 credentials of version 8",
         changed(
             request(3),
             [](auto& r) { r.mutable_credentials()->set_version(8); }),
         outside_range("Nym", 8, "[1, 7]"), 2,
         line<Record>(3, "invalid credentials")},
        {"version 4", changed(request(3), [](auto& r) { r.set_version(4); }),
         line<Record>(4, "undefined version(4)"), 0},
    };

    for (auto v = 1u; v <= 3u; ++v) {
        rows.insert(
            rows.end(),
            {
                {"valid, any request number",
                 changed(request(v), [](auto& r) { r.clear_request(); }), ""},
                {"no id", changed(request(v), [](auto& r) { r.clear_id(); }),
                 line<Record>(v, "missing id")},
                {"id of version 2",
                 changed(
                     request(v),
                     [](auto& r) { r.mutable_id()->set_version(2); }),
                 outside_range("Identifier", 2, "[1, 1]"), 2,
                 line<Record>(v, "invalid id")},
                {"no nym", changed(request(v), [](auto& r) { r.clear_nym(); }),
                 line<Record>(v, "missing nym")},
                {"nym of version 2",
                 changed(
                     request(v),
                     [](auto& r) { r.mutable_nym()->set_version(2); }),
                 outside_range("Identifier", 2, "[1, 1]"), 2,
                 line<Record>(v, "invalid nym")},
                {"no server",
                 changed(request(v), [](auto& r) { r.clear_server(); }),
                 line<Record>(v, "missing server")},
                {"server of version 2",
                 changed(
                     request(v),
                     [](auto& r) { r.mutable_server()->set_version(2); }),
                 outside_range("Identifier", 2, "[1, 1]"), 2,
                 line<Record>(v, "invalid server")},
                {"no signature and no type",
                 changed(
                     request(v),
                     [](auto& r) {
                         r.clear_signature();
                         r.clear_type();
                     }),
                 line<Record>(v, "missing signature")},
                {"signature of version 2",
                 changed(
                     request(v),
                     [](auto& r) { r.mutable_signature()->set_version(2); }),
                 outside_range("Signature", 2, "[3, 3]"), 2,
                 line<Record>(v, "invalid signature")},
                {"no type",
                 changed(request(v), [](auto& r) { r.clear_type(); }),
                 line<Record>(v, "Invalid type")},
                {"error type",
                 changed(
                     request(v),
                     [](auto& r) { r.set_type(SERVERREQUEST_ERROR); }),
                 line<Record>(v, "Invalid type")},
            });
    }

    expect_checked_rows(rows);

    // A reply's signature on a request: the signature's own role report,
    // then the request's.
    auto output = Output{};
    EXPECT_FALSE(check(util::LogError(), changed(request(2), [](auto& r) {
                           r.mutable_signature()->set_role(SIGROLE_SERVERREPLY);
                       })));
    const auto text = output.Text();
    EXPECT_NE(
        text.find(line<Record>(2, "invalid signature") + "\n"),
        std::string::npos)
        << text;
    EXPECT_LT(
        text.find(get_protobuf_name(Signature{})),
        text.find(line<Record>(2, "invalid signature")));
}

}  // namespace lumvex::protobuf::test
