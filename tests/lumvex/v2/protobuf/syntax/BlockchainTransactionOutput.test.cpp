#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/BlockchainTransactionOutput.pb.h"
#include "lumvex/protobuf/Cashtoken.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainTransactionOutput.hpp"
#include "BlockchainRecords.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
TEST(BlockchainTransactionOutputValidator, ScriptKeysSpendsAndCashToken)
{
    using Record = BlockchainTransactionOutput;
    const auto script = [](std::size_t size) {
        return changed(transaction_output(), [size](auto& r) {
            r.set_script(std::string(size, 's'));
        });
    };
    const auto confirmed = [](std::size_t size) {
        return changed(transaction_output(), [size](auto& r) {
            r.set_confirmedspend(std::string(size, 'c'));
        });
    };
    const auto orphaned = [](std::size_t size) {
        return changed(transaction_output(), [size](auto& r) {
            r.add_orphanedspend(std::string(size, 'o'));
        });
    };
    const auto rows = std::vector<Row<Record>>{
        {"an output paying a wallet key", transaction_output(), ""},
        {"no keys, spends or cash token",
         changed(transaction_output(), [](auto& r) { r.clear_key(); }), ""},
        // Scripts that consensus admits pass: an empty one, a bare
        // OP_RETURN, one as large as a block.
        {"empty script", script(0), ""},
        {"a bare OP_RETURN",
         changed(transaction_output(), [](auto& r) { r.set_script("\x6a"); }),
         ""},
        {"script of 4,000,000 bytes", script(4'000'000), ""},
        {"script of 4,000,001 bytes", script(4'000'001),
         line<Record>(1, "invalid script size(4000001)")},
        {"no script",
         changed(transaction_output(), [](auto& r) { r.clear_script(); }),
         line<Record>(1, "missing script")},
        {"key of version 2",
         changed(
             transaction_output(),
             [](auto& r) { r.mutable_key(0)->set_version(2); }),
         "verify version 2 lumvex.protobuf.BlockchainWalletKey failed: version "
         "outside allowed range [1, 1](2)",
         2, line<Record>(1, "invalid key")},
        {"second key without a nym",
         changed(
             transaction_output(),
             [](auto& r) {
                 *r.add_key() = wallet_key();
                 r.mutable_key(1)->clear_nym();
             }),
         "verify version 1 lumvex::protobuf::BlockchainWalletKey failed: "
         "missing nym",
         2, line<Record>(1, "invalid key")},
        {"empty confirmed spend", confirmed(0), ""},
        {"confirmed spend of 20 bytes", confirmed(20), ""},
        {"confirmed spend of 116 bytes", confirmed(116), ""},
        {"confirmed spend of 19 bytes", confirmed(19),
         line<Record>(1, "invalid confirmedspend size(19)")},
        {"confirmed spend of 117 bytes", confirmed(117),
         line<Record>(1, "invalid confirmedspend size(117)")},
        {"orphaned spend of 20 bytes", orphaned(20), ""},
        {"orphaned spend of 116 bytes", orphaned(116), ""},
        {"empty orphaned spend", orphaned(0),
         line<Record>(1, "invalid orphanedspend size(0)")},
        {"orphaned spend of 117 bytes", orphaned(117),
         line<Record>(1, "invalid orphanedspend size(117)")},
        {"two bad orphaned spends report the first",
         changed(
             orphaned(19),
             [](auto& r) { r.add_orphanedspend(std::string(117, 'o')); }),
         line<Record>(1, "invalid orphanedspend size(19)")},
        {"cash token of version 1, whatever it holds",
         changed(
             transaction_output(),
             [](auto& r) {
                 r.mutable_cashtoken()->set_version(1);
                 r.mutable_cashtoken()->set_commitment(std::string(500, 'x'));
             }),
         ""},
        {"cash token of version 2",
         changed(
             transaction_output(),
             [](auto& r) { r.mutable_cashtoken()->set_version(2); }),
         "verify version 2 lumvex.protobuf.Cashtoken failed: version outside "
         "allowed range [1, 1](2)",
         2, line<Record>(1, "invalid cashtoken")},
        {"version 2",
         changed(transaction_output(), [](auto& r) { r.set_version(2); }),
         line<Record>(2, "undefined version(2)"), 0},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}

TEST(BlockchainTransactionOutputValidator, ParentVersionWithoutARowRefusesKeys)
{
    using Record = BlockchainTransactionOutput;
    const auto row = Row<Record>{
        "version 2 under the version-1 rules",
        changed(transaction_output(), [](auto& r) { r.set_version(2); }),
        line<Record>(2, "allowed key version not defined for version(2)")};

    expect_row(row, [](const auto& record) {
        return version_1(record, util::LogError());
    });
}
}  // namespace lumvex::protobuf::test
