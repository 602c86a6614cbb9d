#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/BlockchainEthereumAccountData.pb.h"
#include "lumvex/v2/protobuf/syntax/check/BlockchainEthereumAccountData.hpp"
#include "lumvex/util/Logger.hpp"
#include "BlockchainRecords.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
TEST(BlockchainEthereumAccountDataValidator, ImportedAccountTransactionsAndPath)
{
    using Record = BlockchainEthereumAccountData;
    const auto txids = [](std::size_t incoming, std::size_t outgoing) {
        return changed(ethereum_account(), [=](auto& r) {
            r.add_incoming_txid(std::string(incoming, 'i'));
            r.add_outgoing_txid(std::string(outgoing, 'o'));
        });
    };
    const auto rows = std::vector<Row<Record>>{
        {"version 1", ethereum_account(1), ""},
        {"version 2", ethereum_account(2), ""},
        {"no path, any balance, nonce and standard",
         changed(
             ethereum_account(),
             [](auto& r) {
                 r.clear_path();
                 r.set_balance("x");
                 r.set_next_nonce(-1);
                 r.add_known_outgoing(-7);
                 r.set_standard(99);
             }),
         ""},
        {"no imported account, bad transaction ids",
         changed(txids(0, 0), [](auto& r) { r.clear_imported(); }),
         line<Record>(1, "missing imported")},
        {"version 2 with an imported account of version 1",
         changed(
             ethereum_account(2),
             [](auto& r) { *r.mutable_imported() = imported_account(1); }),
         "verify version 1 lumvex.protobuf.BlockchainImportedAccountData "
         "failed: "
         "version outside allowed range [2, 2](1)",
         2, line<Record>(2, "invalid imported")},
        {"transaction ids of 20 and 116 bytes", txids(20, 116), ""},
        {"incoming id of 19 bytes", txids(19, 32),
         line<Record>(1, "invalid incoming_txid size(19)")},
        {"empty incoming id", txids(0, 32),
         line<Record>(1, "invalid incoming_txid size(0)")},
        {"incoming id of 117 bytes, outgoing of 0", txids(117, 0),
         line<Record>(1, "invalid incoming_txid size(117)")},
        {"outgoing id of 117 bytes", txids(32, 117),
         line<Record>(1, "invalid outgoing_txid size(117)")},
        {"path of version 2 in version 1",
         changed(
             ethereum_account(1),
             [](auto& r) { *r.mutable_path() = hd_path(2); }),
         "verify version 2 lumvex.protobuf.HDPath failed: version outside "
         "allowed "
         "range [1, 1](2)",
         2, line<Record>(1, "invalid path")},
        {"version 3", ethereum_account(3),
         line<Record>(3, "undefined version(3)"), 0},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}
}  // namespace lumvex::protobuf::test
