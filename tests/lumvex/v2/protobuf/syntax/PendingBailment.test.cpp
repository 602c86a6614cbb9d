#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "lumvex/protobuf/Identifier.pb.h"
#include "lumvex/protobuf/PendingBailment.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/PendingBailment.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
namespace
{
// A notice of the given version with a 20-byte deposit transaction id, and
// nothing else.
auto pending_bailment(std::uint32_t version, std::size_t txid = 20)
    -> PendingBailment
{
    auto out = PendingBailment{};
    out.set_version(version);
    *out.mutable_unitid() = identifier('u');
    *out.mutable_serverid() = identifier('n');
    out.set_txid(std::string(txid, 't'));

    return out;
}

auto with_request(PendingBailment record) -> PendingBailment
{
    *record.mutable_requestid() = identifier('q');

    return record;
}

auto with_amount(PendingBailment record, const std::string& amount)
    -> PendingBailment
{
    record.set_amount(amount);

    return record;
}
}  // namespace

TEST(PendingBailmentValidator, DepositFieldsOfEveryVersion)
{
    const auto rows = std::vector<Row<PendingBailment>>{
        {"version 1", pending_bailment(1), ""},
        {"version 1, 116-byte txid", pending_bailment(1, 116), ""},
        {"version 4", pending_bailment(4), ""},
        {"version 6, 116-byte txid", pending_bailment(6, 116), ""},
        // The order of the rules decides the message.
        {"no unit, server or txid",
         changed(
             pending_bailment(1),
             [](auto& r) {
                 r.clear_unitid();
                 r.clear_serverid();
                 r.clear_txid();
             }),
         line<PendingBailment>(1, "missing unitid")},
        {"no server",
         changed(pending_bailment(5), [](auto& r) { r.clear_serverid(); }),
         line<PendingBailment>(5, "missing serverid")},
        {"no txid",
         changed(pending_bailment(6), [](auto& r) { r.clear_txid(); }),
         line<PendingBailment>(6, "missing txid")},
        {"empty txid", pending_bailment(2, 0),
         line<PendingBailment>(2, "missing txid")},
        {"19-byte txid", pending_bailment(1, 19),
         line<PendingBailment>(1, "invalid txid size(19)")},
        {"117-byte txid", pending_bailment(6, 117),
         line<PendingBailment>(6, "invalid txid size(117)")},
        {"unit of version 2",
         changed(
             pending_bailment(1),
             [](auto& r) { r.mutable_unitid()->set_version(2); }),
         "verify version 2 lumvex.protobuf.Identifier failed: version outside "
         "allowed range [1, 1](2)",
         2, line<PendingBailment>(1, "invalid unitid")},
        {"server with a 65-byte hash",
         changed(
             pending_bailment(3),
             [](auto& r) {
                 r.mutable_serverid()->set_hash(std::string(65, 'h'));
             }),
         "verify version 1 lumvex::protobuf::Identifier failed: hash too long",
         2, line<PendingBailment>(3, "invalid serverid")},
        {"version 7", pending_bailment(7),
         line<PendingBailment>(7, "undefined version(7)"), 0},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}

TEST(PendingBailmentValidator, RequestFromVersionFiveAmountInVersionSix)
{
    const auto rows = std::vector<Row<PendingBailment>>{
        {"version 1 with a request", with_request(pending_bailment(1)),
         line<PendingBailment>(1, "unexpected requestid present")},
        // Versions 2 to 4 run the version-1 rules and show their own version.
        {"version 3 with a request", with_request(pending_bailment(3)),
         line<PendingBailment>(3, "unexpected requestid present")},
        {"version 4 with an amount", with_amount(pending_bailment(4), "5"),
         line<PendingBailment>(4, "unexpected amount present")},
        {"version 5 without a request", pending_bailment(5), ""},
        {"version 5 with a request", with_request(pending_bailment(5)), ""},
        {"version 5 with an amount",
         with_amount(with_request(pending_bailment(5)), "5"),
         line<PendingBailment>(5, "unexpected amount present")},
        // A present empty amount is still present.
        {"version 5 with an empty amount", with_amount(pending_bailment(5), ""),
         line<PendingBailment>(5, "unexpected amount present")},
        {"version 5 with a request of version 2",
         changed(
             with_request(pending_bailment(5)),
             [](auto& r) { r.mutable_requestid()->set_version(2); }),
         "verify version 2 lumvex.protobuf.Identifier failed: version outside "
         "allowed range [1, 1](2)",
         2, line<PendingBailment>(5, "invalid requestid")},
        {"version 6 with a request and any amount",
         with_amount(with_request(pending_bailment(6)), "not a number"), ""},
        {"version 6 with an empty amount", with_amount(pending_bailment(6), ""),
         ""},
        {"version 6 with a bad request",
         changed(
             with_request(pending_bailment(6)),
             [](auto& r) {
                 r.mutable_requestid()->set_hash(std::string(65, 'h'));
             }),
         "verify version 1 lumvex::protobuf::Identifier failed: hash too long",
         2, line<PendingBailment>(6, "invalid requestid")},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}

TEST(PendingBailmentValidator, VersionWithoutATableRowRefusesTheUnit)
{
    const auto row = Row<PendingBailment>{
        "version 7 under the version-6 rules",
        changed(pending_bailment(6), [](auto& r) { r.set_version(7); }),
        line<PendingBailment>(
            7, "allowed unitid version not defined for version(7)")};

    expect_row(row, [](const auto& record) {
        return version_6(record, util::LogError());
    });
}
}  // namespace lumvex::protobuf::test
