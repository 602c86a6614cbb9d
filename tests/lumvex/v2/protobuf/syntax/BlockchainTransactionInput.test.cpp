#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/BlockchainTransactionInput.pb.h"
#include "lumvex/protobuf/ContactItemType.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainTransactionInput.hpp"
#include "BlockchainRecords.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
TEST(
    BlockchainTransactionInputValidator,
    ScriptOutpointWitnessKeysAndSpentOutput)
{
    using Record = BlockchainTransactionInput;
    const auto script = [](std::size_t size) {
        return changed(transaction_input(), [size](auto& r) {
            r.set_script(std::string(size, 's'));
        });
    };
    const auto rows = std::vector<Row<Record>>{
        {"a segwit input", transaction_input(), ""},
        {"only an outpoint",
         changed(
             transaction_input(),
             [](auto& r) {
                 r.clear_witness();
                 r.clear_key();
                 r.clear_spends();
             }),
         ""},
        // Scripts that consensus admits pass, a single opcode included.
        {"empty script", script(0), ""},
        {"script of 1 byte", script(1), ""},
        {"script of 4,000,000 bytes", script(4'000'000), ""},
        {"script of 4,000,001 bytes", script(4'000'001),
         line<Record>(1, "invalid script size(4000001)")},
        {"no outpoint",
         changed(transaction_input(), [](auto& r) { r.clear_previous(); }),
         line<Record>(1, "missing previous")},
        {"outpoint txid of 19 bytes",
         changed(
             transaction_input(),
             [](auto& r) {
                 r.mutable_previous()->set_txid(std::string(19, 'p'));
             }),
         "verify version 1 lumvex::protobuf::BlockchainPreviousOutput failed: "
         "invalid txid size(19)",
         2, line<Record>(1, "invalid previous")},
        {"witness of version 2",
         changed(
             transaction_input(),
             [](auto& r) { r.mutable_witness()->set_version(2); }),
         "verify version 2 lumvex.protobuf.BlockchainInputWitness failed: "
         "version outside allowed range [1, 1](2)",
         2, line<Record>(1, "invalid witness")},
        {"witness without a version",
         changed(
             transaction_input(),
             [](auto& r) { r.mutable_witness()->clear_version(); }),
         "missing version for lumvex.protobuf.BlockchainInputWitness", 2,
         line<Record>(1, "invalid witness")},
        {"key of no chain",
         changed(
             transaction_input(),
             [](auto& r) { r.mutable_key(0)->set_chain(CITEMTYPE_ERROR); }),
         "verify version 1 lumvex::protobuf::BlockchainWalletKey failed: "
         "invalid "
         "chain",
         2, line<Record>(1, "invalid key")},
        {"spent output without a script",
         changed(
             transaction_input(),
             [](auto& r) { r.mutable_spends()->clear_script(); }),
         "verify version 1 lumvex::protobuf::BlockchainTransactionOutput "
         "failed: "
         "missing script",
         2, line<Record>(1, "invalid spends")},
        {"version 3",
         changed(transaction_input(), [](auto& r) { r.set_version(3); }),
         line<Record>(3, "undefined version(3)"), 0},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}

TEST(
    BlockchainTransactionInputValidator,
    ParentVersionWithoutARowRefusesTheOutpoint)
{
    using Record = BlockchainTransactionInput;
    const auto row = Row<Record>{
        "version 3 under the version-1 rules",
        changed(transaction_input(), [](auto& r) { r.set_version(3); }),
        line<Record>(3, "allowed previous version not defined for version(3)")};

    expect_row(row, [](const auto& record) {
        return version_1(record, util::LogError());
    });
}
}  // namespace lumvex::protobuf::test
