#include <gtest/gtest.h>
#include <lmdb.h>

#include <set>
#include <string>

#include "lumvex/v2/blockchain/database/chain/Tables.hpp"

namespace lumvex::blockchain::database::chain
{
namespace
{
TEST(ChainTables, EveryOpenedTableHasANameAndPositionOutputsIsNeverOpened)
{
    const auto& names = Names();
    auto opened = std::set<util::storage::lmdb::Table>{};

    for (const auto& [table, flags] : Opening()) {
        EXPECT_TRUE(names.contains(table)) << table;
        EXPECT_TRUE(opened.emplace(table).second) << table;
    }

    EXPECT_EQ(names.size(), 29u);
    EXPECT_EQ(opened.size(), 28u);
    EXPECT_TRUE(names.contains(PositionOutputs));
    EXPECT_FALSE(opened.contains(PositionOutputs));
}

TEST(ChainTables, PurgeListsLeaveThePositionIndexesAndTheConfiguration)
{
    auto wallet = std::set<util::storage::lmdb::Table>{};
    auto header = std::set<util::storage::lmdb::Table>{};

    for (const auto& [table, flags] : WalletTables()) { wallet.emplace(table); }
    for (const auto& [table, flags] : HeaderTables()) { header.emplace(table); }

    for (auto table = 0; table <= FilterStart; ++table) {
        const auto inWallet = (Proposals <= table) &&
                              (GenerationOutputs >= table) &&
                              (PositionOutputs != table);
        const auto inHeader =
            (BlockHeaderMetadata <= table) && (FilterHeaderTips >= table);
        EXPECT_EQ(wallet.contains(table), inWallet) << table;
        EXPECT_EQ(header.contains(table), inHeader) << table;
    }
}
}  // namespace
}  // namespace lumvex::blockchain::database::chain
