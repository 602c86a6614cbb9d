#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "lumvex/protobuf/BailmentReply.pb.h"
#include "lumvex/protobuf/ConnectionInfoReply.pb.h"
#include "lumvex/protobuf/FaucetReply.pb.h"
#include "lumvex/protobuf/Identifier.pb.h"
#include "lumvex/protobuf/NoticeAcknowledgement.pb.h"
#include "lumvex/protobuf/OutBailmentReply.pb.h"
#include "lumvex/protobuf/PeerEnums.pb.h"
#include "lumvex/protobuf/PeerReply.pb.h"
#include "lumvex/protobuf/Signature.pb.h"
#include "lumvex/protobuf/VerificationReply.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/PeerReply.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto signature(SignatureRole role) -> Signature
{
    auto out = Signature{};
    out.set_version(1);
    out.set_role(role);
    *out.mutable_credentialid() = identifier('c');
    out.set_hashtype(HASHTYPE_BLAKE2B256);
    out.set_signature(std::string(64, 'x'));

    return out;
}

// A reply of the given version and type with its identifiers, cookie and
// signature, a notary in versions 2 and 3, and no body.
auto bare(std::uint32_t version, PeerRequestType type) -> PeerReply
{
    auto out = PeerReply{};
    out.set_version(version);
    *out.mutable_id() = identifier('i');
    *out.mutable_initiator() = identifier('a');
    *out.mutable_recipient() = identifier('b');
    out.set_type(type);
    *out.mutable_cookie() = identifier('k');
    *out.mutable_signature() = signature(SIGROLE_PEERREPLY);

    if ((2u == version) || (3u == version)) {
        *out.mutable_server() = identifier('s');
    }

    return out;
}

auto with_bailment(PeerReply record, std::uint32_t version) -> PeerReply
{
    auto& body = *record.mutable_bailment();
    body.set_version(version);
    body.set_instructions("");

    return record;
}

auto with_notice(PeerReply record, std::uint32_t version) -> PeerReply
{
    auto& body = *record.mutable_notice();
    body.set_version(version);
    body.set_ack(true);

    return record;
}

auto with_outbailment(PeerReply record, std::uint32_t version) -> PeerReply
{
    auto& body = *record.mutable_outbailment();
    body.set_version(version);
    body.set_instructions("");

    return record;
}

auto with_connection(PeerReply record, std::uint32_t version) -> PeerReply
{
    auto& body = *record.mutable_connectioninfo();
    body.set_version(version);
    body.set_success(false);

    return record;
}

auto l(std::uint32_t version, const std::string& text) -> std::string
{
    return line<PeerReply>(version, text);
}

auto check_rows(const std::vector<Row<PeerReply>>& rows) -> void
{
    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}
}  // namespace

TEST(PeerReplyValidator, IdentifiersCookieAndSignature)
{
    auto rows = std::vector<Row<PeerReply>>{};

    for (const auto v : {1u, 2u, 3u, 4u}) {
        const auto valid = with_bailment(bare(v, PEERREQUEST_BAILMENT), v);
        const auto label = [&](const char* text) {
            return "version " + std::to_string(v) + ": " + text;
        };
        rows.insert(
            rows.end(),
            {
                {label("bailment"), valid, ""},
                {label("notary signature role"),
                 changed(
                     valid,
                     [](auto& r) {
                         *r.mutable_signature() =
                             signature(SIGROLE_PEERREQUEST);
                     }),
                 ""},
                // The cookie is only named.
                {label("cookie of version 2"),
                 changed(
                     valid,
                     [](auto& r) { r.mutable_cookie()->set_version(2); }),
                 ""},
                {label("no id"), changed(valid, [](auto& r) { r.clear_id(); }),
                 l(v, "missing id")},
                {label("recipient of version 2"),
                 changed(
                     valid,
                     [](auto& r) { r.mutable_recipient()->set_version(2); }),
                 "verify version 2 lumvex.protobuf.Identifier failed: version "
                 "outside allowed range [1, 1](2)",
                 2, l(v, "invalid recipient")},
                {label("neither type nor cookie"),
                 changed(
                     valid,
                     [](auto& r) {
                         r.clear_type();
                         r.clear_cookie();
                     }),
                 l(v, "missing type")},
                // The value of the type is judged after the cookie.
                {label("error type without a cookie"),
                 changed(
                     valid,
                     [](auto& r) {
                         r.set_type(PEERREQUEST_ERROR);
                         r.clear_cookie();
                     }),
                 l(v, "missing cookie")},
                {label("no signature"),
                 changed(valid, [](auto& r) { r.clear_signature(); }),
                 l(v, "missing signature")},
                {label("error type"),
                 changed(valid, [](auto& r) { r.set_type(PEERREQUEST_ERROR); }),
                 l(v, "invalid type")},
                {label("bailment holding a notice"),
                 with_notice(bare(v, PEERREQUEST_BAILMENT), v),
                 l(v, "missing bailment")},
                {label("bailment body of another version"),
                 with_bailment(
                     bare(v, PEERREQUEST_BAILMENT), (1u == v) ? 2u : 1u),
                 "verify version " + std::to_string((1u == v) ? 2u : 1u) +
                     " lumvex.protobuf.BailmentReply failed: version outside "
                     "allowed range [" +
                     std::to_string(v) + ", " + std::to_string(v) + "](" +
                     std::to_string((1u == v) ? 2u : 1u) + ")",
                 2, l(v, "invalid bailment")},
                {label("version 5"),
                 changed(valid, [](auto& r) { r.set_version(5); }),
                 l(5, "undefined version(5)"), 0},
            });
    }

    check_rows(rows);
}

TEST(PeerReplyValidator, NotaryAndBodiesByVersion)
{
    check_rows({
        {"version 1 with a notary",
         changed(
             with_bailment(bare(1, PEERREQUEST_BAILMENT), 1),
             [](auto& r) { *r.mutable_server() = identifier('s'); }),
         l(1, "unexpected server present")},
        {"version 2 without a notary",
         changed(
             with_notice(bare(2, PEERREQUEST_ERROR), 2),
             [](auto& r) { r.clear_server(); }),
         l(2, "missing server")},
        {"version 3 with a notary of version 2",
         changed(
             with_notice(bare(3, PEERREQUEST_STORESECRET), 3),
             [](auto& r) { r.mutable_server()->set_version(2); }),
         "verify version 2 lumvex.protobuf.Identifier failed: version outside "
         "allowed range [1, 1](2)",
         2, l(3, "invalid server")},
        {"version 4 with a notary",
         changed(
             with_bailment(bare(4, PEERREQUEST_BAILMENT), 4),
             [](auto& r) { *r.mutable_server() = identifier('s'); }),
         ""},
        {"version 4 faucet with a notary",
         changed(
             bare(4, PEERREQUEST_FAUCET),
             [](auto& r) { *r.mutable_server() = identifier('s'); }),
         l(4, "unexpected server present")},
        {"version 4 verification with a notary",
         changed(
             bare(4, PEERREQUEST_VERIFICATION),
             [](auto& r) { *r.mutable_server() = identifier('s'); }),
         l(4, "unexpected server present")},
        {"version 4 type 0 with a refused notary",
         changed(
             with_bailment(bare(4, PEERREQUEST_ERROR), 4),
             [](auto& r) {
                 *r.mutable_server() = identifier('s');
                 r.mutable_server()->set_version(2);
             }),
         l(4, "invalid type")},
        {"version 4 faucet without a body", bare(4, PEERREQUEST_FAUCET),
         l(4, "missing faucet")},
        {"version 4 verification",
         changed(
             bare(4, PEERREQUEST_VERIFICATION),
             [](auto& r) { r.mutable_verification()->set_version(4); }),
         ""},
        {"version 1 outbailment",
         with_outbailment(bare(1, PEERREQUEST_OUTBAILMENT), 1), ""},
        {"version 2 pending bailment acknowledged",
         with_notice(bare(2, PEERREQUEST_PENDINGBAILMENT), 2), ""},
        {"version 3 connection info",
         with_connection(bare(3, PEERREQUEST_CONNECTIONINFO), 3), ""},
        {"version 2 verified claim",
         with_notice(bare(2, PEERREQUEST_VERIFIEDCLAIM), 2),
         l(2, "invalid type")},
        {"version 3 verified claim acknowledged",
         with_notice(bare(3, PEERREQUEST_VERIFIEDCLAIM), 3), ""},
        {"version 3 faucet", bare(3, PEERREQUEST_FAUCET), l(3, "invalid type")},
        {"version 4 verified claim without a notice",
         bare(4, PEERREQUEST_VERIFIEDCLAIM), l(4, "missing notice")},
    });
}
}  // namespace lumvex::protobuf::test
