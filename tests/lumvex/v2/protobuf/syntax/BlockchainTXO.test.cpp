#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/BlockchainTXO.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainTXO.hpp"
#include "BlockchainRecords.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
TEST(BlockchainTXOValidator, OutpointOutputAndPositions)
{
    using Record = BlockchainTXO;
    const auto rows = std::vector<Row<Record>>{
        {"mined, not spent", stored_output(), ""},
        {"neither position",
         changed(
             stored_output(),
             [](auto& r) {
                 r.clear_mined();
                 r.clear_spent();
             }),
         ""},
        {"both null positions",
         changed(
             stored_output(),
             [](auto& r) { *r.mutable_mined() = block_position(-1, '\0'); }),
         ""},
        {"txid of 31 bytes",
         changed(
             stored_output(),
             [](auto& r) { r.set_txid(std::string(31, 't')); }),
         line<Record>(1, "Invalid txid")},
        {"txid of 33 bytes",
         changed(
             stored_output(),
             [](auto& r) { r.set_txid(std::string(33, 't')); }),
         line<Record>(1, "Invalid txid")},
        {"no txid", changed(stored_output(), [](auto& r) { r.clear_txid(); }),
         line<Record>(1, "Invalid txid")},
        {"no output",
         changed(stored_output(), [](auto& r) { r.clear_txout(); }),
         line<Record>(1, "missing txout")},
        {"output without a script",
         changed(
             stored_output(),
             [](auto& r) { r.mutable_txout()->clear_script(); }),
         "verify version 1 lumvex::protobuf::BlockchainTransactionOutput "
         "failed: "
         "missing script",
         2, line<Record>(1, "invalid txout")},
        {"output of version 2",
         changed(
             stored_output(),
             [](auto& r) { r.mutable_txout()->set_version(2); }),
         "verify version 2 lumvex.protobuf.BlockchainTransactionOutput failed: "
         "version outside allowed range [1, 1](2)",
         2, line<Record>(1, "invalid txout")},
        {"mined below the null position",
         changed(
             stored_output(),
             [](auto& r) { r.mutable_mined()->set_height(-2); }),
         "verify version 1 lumvex::protobuf::BlockchainBlockPosition failed: "
         "Invalid height(-2)",
         2, line<Record>(1, "invalid mined")},
        {"spent without a hash",
         changed(
             stored_output(), [](auto& r) { r.mutable_spent()->clear_hash(); }),
         "verify version 1 lumvex::protobuf::BlockchainBlockPosition failed: "
         "Invalid hash",
         2, line<Record>(1, "invalid spent")},
        {"only mined",
         changed(stored_output(), [](auto& r) { r.clear_spent(); }),
         line<Record>(1, "mined position missing")},
        {"only spent",
         changed(stored_output(), [](auto& r) { r.clear_mined(); }),
         line<Record>(1, "mined position missing")},
        {"version 2",
         changed(stored_output(), [](auto& r) { r.set_version(2); }),
         line<Record>(2, "undefined version(2)"), 0},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}

TEST(BlockchainTXOValidator, ParentVersionWithoutARowRefusesTheOutput)
{
    using Record = BlockchainTXO;
    const auto row = Row<Record>{
        "version 2 under the version-1 rules",
        changed(stored_output(), [](auto& r) { r.set_version(2); }),
        line<Record>(2, "allowed txout version not defined for version(2)")};

    expect_row(row, [](const auto& record) {
        return version_1(record, util::LogError());
    });
}
}  // namespace lumvex::protobuf::test
