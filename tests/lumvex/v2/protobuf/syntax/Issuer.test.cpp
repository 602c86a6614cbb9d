#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "lumvex/protobuf/Issuer.pb.h"
#include "lumvex/protobuf/PeerRequestHistory.pb.h"
#include "lumvex/protobuf/PeerRequestWorkflow.pb.h"
#include "lumvex/protobuf/UnitAccountMap.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/Issuer.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto issuer(std::size_t idSize, std::uint32_t version = 1) -> Issuer
{
    auto out = Issuer{};
    out.set_version(version);
    out.set_id(std::string(idSize, 'i'));
    out.set_paired(true);
    out.set_pairingcode(std::string(24, 'p'));

    for (const auto fill : {'a', 'b'}) {
        auto& account = *out.add_accounts();
        account.set_version(1);
        account.set_type(CITEMTYPE_BTC);
        account.set_unitdefinitionid(std::string(32, 'u'));
        account.set_accountid(std::string(32, fill));
    }

    for (const auto type : {PEERREQUEST_BAILMENT, PEERREQUEST_FAUCET}) {
        auto& history = *out.add_peerrequests();
        history.set_version(1);
        history.set_type(type);
        auto& workflow = *history.add_workflow();
        workflow.set_version(1);
        workflow.set_requestid(std::string(32, 'q'));
        workflow.set_replyid(std::string(32, 'r'));
        workflow.set_used(false);
    }

    return out;
}

auto bare(std::size_t idSize) -> Issuer
{
    auto out = Issuer{};
    out.set_version(1);
    out.set_id(std::string(idSize, 'i'));

    return out;
}
}  // namespace

TEST(IssuerValidator, IdPairingCodeAccountsAndRequests)
{
    const auto l = [](const std::string& text) {
        return line<Issuer>(1, text);
    };
    const auto rows = std::vector<Row<Issuer>>{
        {"paired, with accounts and requests", issuer(32), ""},
        {"116-byte id alone", bare(116), ""},
        {"20-byte id", bare(20), ""},
        {"paired without pairing code",
         changed(issuer(32), [](auto& r) { r.clear_pairingcode(); }), ""},
        {"empty pairing code",
         changed(bare(32), [](auto& r) { r.set_pairingcode(""); }), ""},
        {"20-byte pairing code",
         changed(
             bare(32),
             [](auto& r) { r.set_pairingcode(std::string(20, 'p')); }),
         ""},
        {"repeated accounts and request types",
         changed(
             issuer(32),
             [](auto& r) {
                 *r.add_accounts() = r.accounts(0);
                 *r.add_peerrequests() = r.peerrequests(0);
             }),
         ""},
        {"no id", changed(bare(32), [](auto& r) { r.clear_id(); }),
         l("missing id")},
        {"empty id", bare(0), l("missing id")},
        {"19-byte id", bare(19), l("invalid id size(19)")},
        {"117-byte id", bare(117), l("invalid id size(117)")},
        {"19-byte pairing code",
         changed(
             bare(32),
             [](auto& r) { r.set_pairingcode(std::string(19, 'p')); }),
         l("invalid pairingcode size(19)")},
        {"first account without account id, bad request later",
         changed(
             issuer(32),
             [](auto& r) {
                 r.mutable_accounts(0)->set_accountid("");
                 r.mutable_peerrequests(0)->set_type(PEERREQUEST_VERIFICATION);
             }),
         line<UnitAccountMap>(1, "missing accountid"), 2,
         l("invalid accounts")},
        {"an account of version 2",
         changed(
             issuer(32),
             [](auto& r) { r.mutable_accounts(1)->set_version(2); }),
         "verify version 2 lumvex.protobuf.UnitAccountMap failed: version "
         "outside "
         "allowed range [1, 1](2)",
         2, l("invalid accounts")},
        {"a verification request history",
         changed(
             issuer(32),
             [](auto& r) {
                 r.mutable_peerrequests(1)->set_type(PEERREQUEST_VERIFICATION);
             }),
         line<PeerRequestHistory>(1, "Unsupported type."), 2,
         l("invalid peerrequests")},
        {"version 2", issuer(32, 2), line<Issuer>(2, "undefined version(2)"),
         0},
        {"version 20", issuer(32, 20),
         line<Issuer>(20, "undefined version(20)"), 0},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}

TEST(IssuerValidator, FailureLogsNoPairingCode)
{
    const auto record = changed(issuer(32), [](auto& r) {
        r.set_pairingcode("pairing-code-secret-0123");
        r.mutable_accounts(0)->clear_accountid();
    });
    auto output = Output{};

    EXPECT_FALSE(check(util::LogError(), record));

    const auto text = output.Text();
    EXPECT_NE(text.find("invalid accounts"), std::string::npos) << text;
    EXPECT_EQ(text.find("pairing-code-secret"), std::string::npos) << text;
}
}  // namespace lumvex::protobuf::test
