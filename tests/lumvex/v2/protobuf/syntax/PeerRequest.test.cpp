#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "lumvex/protobuf/Bailment.pb.h"
#include "lumvex/protobuf/ConnectionInfo.pb.h"
#include "lumvex/protobuf/Faucet.pb.h"
#include "lumvex/protobuf/Identifier.pb.h"
#include "lumvex/protobuf/OutBailment.pb.h"
#include "lumvex/protobuf/PeerEnums.pb.h"
#include "lumvex/protobuf/PeerRequest.pb.h"
#include "lumvex/protobuf/PendingBailment.pb.h"
#include "lumvex/protobuf/Signature.pb.h"
#include "lumvex/protobuf/StoreSecret.pb.h"
#include "lumvex/protobuf/VerificationOffer.pb.h"
#include "lumvex/protobuf/VerificationRequest.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/PeerRequest.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
namespace
{
constexpr auto words_ =
    std::string_view{"abandon ability able about above absent"};
constexpr auto passphrase_ = std::string_view{"TREZOR"};

auto signature(SignatureRole role = SIGROLE_PEERREQUEST) -> Signature
{
    auto out = Signature{};
    out.set_version(1);
    out.set_role(role);
    *out.mutable_credentialid() = identifier('c');
    out.set_hashtype(HASHTYPE_BLAKE2B256);
    out.set_signature(std::string(64, 'x'));

    return out;
}

// A request of the given version and type with its identifiers, cookie and
// signature, a notary from version 2, and no body.
auto bare(std::uint32_t version, PeerRequestType type) -> PeerRequest
{
    auto out = PeerRequest{};
    out.set_version(version);
    *out.mutable_id() = identifier('i');
    *out.mutable_initiator() = identifier('a');
    *out.mutable_recipient() = identifier('b');
    out.set_type(type);
    *out.mutable_cookie() = identifier('k');
    *out.mutable_signature() = signature();

    if (1u < version) { *out.mutable_server() = identifier('s'); }

    return out;
}

auto bailment(std::uint32_t version) -> Bailment
{
    auto out = Bailment{};
    out.set_version(version);
    *out.mutable_unitid() = identifier('u');
    *out.mutable_serverid() = identifier('n');

    return out;
}

auto outbailment(std::uint32_t version) -> OutBailment
{
    auto out = OutBailment{};
    out.set_version(version);
    *out.mutable_unitid() = identifier('u');
    *out.mutable_serverid() = identifier('n');
    out.set_amount("");
    out.set_instructions("");

    return out;
}

auto pending(std::uint32_t version) -> PendingBailment
{
    auto out = PendingBailment{};
    out.set_version(version);
    *out.mutable_unitid() = identifier('u');
    *out.mutable_serverid() = identifier('n');
    out.set_txid(std::string(32, 't'));

    return out;
}

auto secret(std::uint32_t version) -> StoreSecret
{
    auto out = StoreSecret{};
    out.set_version(version);
    out.set_type(SECRETTYPE_BIP39);
    out.set_primary(std::string{words_});
    out.set_secondary(std::string{passphrase_});

    return out;
}

auto connection(std::uint32_t version) -> ConnectionInfo
{
    auto out = ConnectionInfo{};
    out.set_version(version);
    out.set_type(CONNECTIONINFO_BITCOIN);

    return out;
}

auto faucet(std::uint32_t version) -> Faucet
{
    auto out = Faucet{};
    out.set_version(version);
    out.set_type(CITEMTYPE_BTC);
    out.set_address(std::string(34, 'a'));

    return out;
}

// A sound request of each type the version answers, with the body of the
// request's own version.
auto request(std::uint32_t version, PeerRequestType type) -> PeerRequest
{
    auto out = bare(version, type);

    switch (type) {
    case PEERREQUEST_BAILMENT: {
        *out.mutable_bailment() = bailment(version);
    } break;
    case PEERREQUEST_OUTBAILMENT: {
        *out.mutable_outbailment() = outbailment(version);
    } break;
    case PEERREQUEST_PENDINGBAILMENT: {
        *out.mutable_pendingbailment() = pending(version);
    } break;
    case PEERREQUEST_CONNECTIONINFO: {
        *out.mutable_connectioninfo() = connection(version);
    } break;
    case PEERREQUEST_STORESECRET: {
        *out.mutable_storesecret() = secret(version);
    } break;
    case PEERREQUEST_FAUCET: {
        *out.mutable_faucet() = faucet(version);
    } break;
    case PEERREQUEST_ERROR:
    case PEERREQUEST_VERIFIEDCLAIM:
    case PEERREQUEST_VERIFICATION: {
    } break;
    }

    return out;
}

auto l(std::uint32_t version, const std::string& text) -> std::string
{
    return line<PeerRequest>(version, text);
}

auto check_rows(const std::vector<Row<PeerRequest>>& rows) -> void
{
    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}
}  // namespace

TEST(PeerRequestValidator, IdentifiersCookieAndSignature)
{
    auto rows = std::vector<Row<PeerRequest>>{};

    for (const auto v : {1u, 2u, 3u, 4u}) {
        const auto valid = request(v, PEERREQUEST_OUTBAILMENT);
        const auto label = [&](const char* text) {
            return "version " + std::to_string(v) + ": " + text;
        };
        rows.insert(
            rows.end(),
            {
                {label("outbailment"), valid, ""},
                {label("any memo"),
                 changed(valid, [](auto& r) { r.set_memo("\x01 anything"); }),
                 ""},
                {label("no id"), changed(valid, [](auto& r) { r.clear_id(); }),
                 l(v, "missing id")},
                {label("initiator of version 2"),
                 changed(
                     valid,
                     [](auto& r) { r.mutable_initiator()->set_version(2); }),
                 "verify version 2 lumvex.protobuf.Identifier failed: version "
                 "outside allowed range [1, 1](2)",
                 2, l(v, "invalid initiator")},
                {label("no recipient"),
                 changed(valid, [](auto& r) { r.clear_recipient(); }),
                 l(v, "missing recipient")},
                // The type's presence is examined before the cookie.
                {label("neither type nor cookie"),
                 changed(
                     valid,
                     [](auto& r) {
                         r.clear_type();
                         r.clear_cookie();
                     }),
                 l(v, "missing type")},
                {label("no cookie"),
                 changed(valid, [](auto& r) { r.clear_cookie(); }),
                 l(v, "missing cookie")},
                {label("no signature"),
                 changed(valid, [](auto& r) { r.clear_signature(); }),
                 l(v, "missing signature")},
                {label("reply signature"),
                 changed(
                     valid,
                     [](auto& r) {
                         *r.mutable_signature() = signature(SIGROLE_PEERREPLY);
                     }),
                 line<Signature>(1, "incorrect role(8) specified (7)"), 2,
                 l(v, "invalid signature")},
                {label("error type"), request(v, PEERREQUEST_ERROR),
                 l(v, "invalid type")},
                {label("version 7"),
                 changed(valid, [](auto& r) { r.set_version(7); }),
                 l(7, "undefined version(7)"), 0},
            });
    }

    check_rows(rows);
}

TEST(PeerRequestValidator, NotaryByVersion)
{
    check_rows({
        {"version 1 with a notary its gate would refuse",
         changed(
             request(1, PEERREQUEST_CONNECTIONINFO),
             [](auto& r) {
                 *r.mutable_server() = identifier('s');
                 r.mutable_server()->set_version(2);
             }),
         ""},
        {"version 2 without a notary, error type",
         changed(
             request(2, PEERREQUEST_ERROR), [](auto& r) { r.clear_server(); }),
         l(2, "missing server")},
        {"version 3 without a notary",
         changed(
             request(3, PEERREQUEST_PENDINGBAILMENT),
             [](auto& r) { r.clear_server(); }),
         l(3, "missing server")},
        {"version 4 without a notary",
         changed(
             request(4, PEERREQUEST_PENDINGBAILMENT),
             [](auto& r) { r.clear_server(); }),
         ""},
        {"version 4 with a refused notary",
         changed(
             request(4, PEERREQUEST_PENDINGBAILMENT),
             [](auto& r) { r.mutable_server()->set_version(2); }),
         "verify version 2 lumvex.protobuf.Identifier failed: version outside "
         "allowed range [1, 1](2)",
         2, l(4, "invalid server")},
        // The type is judged before the notary.
        {"version 4 error type with a refused notary",
         changed(
             request(4, PEERREQUEST_ERROR),
             [](auto& r) { r.mutable_server()->set_version(2); }),
         l(4, "invalid type")},
    });
}

TEST(PeerRequestValidator, TypesAndBodies)
{
    check_rows({
        {"version 1 bailment", request(1, PEERREQUEST_BAILMENT), ""},
        {"version 2 pending bailment", request(2, PEERREQUEST_PENDINGBAILMENT),
         ""},
        {"version 3 store secret", request(3, PEERREQUEST_STORESECRET), ""},
        {"version 4 connection info", request(4, PEERREQUEST_CONNECTIONINFO),
         ""},
        {"version 4 faucet", request(4, PEERREQUEST_FAUCET), ""},
        {"version 1 faucet with its body",
         changed(
             bare(1, PEERREQUEST_FAUCET),
             [](auto& r) { *r.mutable_faucet() = faucet(4); }),
         l(1, "invalid type")},
        {"version 2 verified claim", request(2, PEERREQUEST_VERIFIEDCLAIM),
         l(2, "invalid type")},
        {"version 3 faucet with its body",
         changed(
             bare(3, PEERREQUEST_FAUCET),
             [](auto& r) { *r.mutable_faucet() = faucet(4); }),
         l(3, "invalid type")},
        {"version 1 bailment holding an outbailment",
         changed(
             bare(1, PEERREQUEST_BAILMENT),
             [](auto& r) { *r.mutable_outbailment() = outbailment(1); }),
         l(1, "unexpected outbailment present")},
        {"version 2 bailment holding a faucet",
         changed(
             bare(2, PEERREQUEST_BAILMENT),
             [](auto& r) { *r.mutable_faucet() = faucet(4); }),
         l(2, "missing bailment")},
        {"version 2 bailment without a body", bare(2, PEERREQUEST_BAILMENT),
         l(2, "missing bailment")},
        {"version 3 bailment holding a store secret",
         changed(
             bare(3, PEERREQUEST_BAILMENT),
             [](auto& r) { *r.mutable_storesecret() = secret(3); }),
         l(3, "unexpected storesecret present")},
        {"version 3 verified claim without a body",
         bare(3, PEERREQUEST_VERIFIEDCLAIM), l(3, "missing verificationoffer")},
        {"version 4 bailment holding an outbailment",
         changed(
             bare(4, PEERREQUEST_BAILMENT),
             [](auto& r) { *r.mutable_outbailment() = outbailment(4); }),
         l(4, "missing bailment")},
        {"version 4 verification without a body",
         bare(4, PEERREQUEST_VERIFICATION), l(4, "missing verification")},
        {"version 2 request with a version 1 bailment",
         changed(
             bare(2, PEERREQUEST_BAILMENT),
             [](auto& r) { *r.mutable_bailment() = bailment(1); }),
         "verify version 1 lumvex.protobuf.Bailment failed: version outside "
         "allowed range [2, 2](1)",
         2, l(2, "invalid bailment")},
        {"version 1 request with a version 2 pending bailment",
         changed(
             bare(1, PEERREQUEST_PENDINGBAILMENT),
             [](auto& r) { *r.mutable_pendingbailment() = pending(2); }),
         "verify version 2 lumvex.protobuf.PendingBailment failed: version "
         "outside allowed range [1, 1](2)",
         2, l(1, "invalid pendingbailment")},
        // Versions 5 and 6 run the version-4 rules with their own windows.
        {"version 5 outbailment", request(5, PEERREQUEST_OUTBAILMENT), ""},
        {"version 5 bailment", request(5, PEERREQUEST_BAILMENT),
         l(5, "allowed bailment version not defined for version(5)")},
        {"version 6 pending bailment", request(6, PEERREQUEST_PENDINGBAILMENT),
         ""},
        {"version 6 outbailment", request(6, PEERREQUEST_OUTBAILMENT),
         l(6, "allowed outbailment version not defined for version(6)")},
    });
}

TEST(PeerRequestValidator, RefusedSecretIsNotLogged)
{
    auto output = Output{};
    const auto refused =
        changed(request(1, PEERREQUEST_STORESECRET), [](auto& r) {
            r.mutable_storesecret()->set_type(SECRETTYPE_ERROR);
        });

    EXPECT_FALSE(check(util::LogError(), refused));

    const auto text = output.Text();
    EXPECT_NE(text.find(line<StoreSecret>(1, "")), std::string::npos) << text;
    EXPECT_NE(text.find(l(1, "invalid storesecret")), std::string::npos)
        << text;
    EXPECT_EQ(count(text, "input object:"), 2u) << text;
    EXPECT_EQ(text.find("abandon"), std::string::npos) << text;
    EXPECT_EQ(text.find("TREZOR"), std::string::npos) << text;
    EXPECT_EQ(text.find("YWJhbmRvbi"), std::string::npos) << text;
}
}  // namespace lumvex::protobuf::test
