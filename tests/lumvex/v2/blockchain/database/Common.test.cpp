// The per-chain sync tables of the common block-chain database.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "lumvex/blockchain/Types.hpp"
#include "lumvex/v2/blockchain/database/Common.hpp"
#include "lumvex/v2/blockchain/params/functions/Functions.hpp"

namespace
{
using lumvex::blockchain::Type;
}  // namespace

TEST(BlockchainDatabase, OneSyncTablePerDefinedChain)
{
    const auto& tables = lumvex::blockchain::database::common::SyncTables();
    const auto chains = lumvex::blockchain::defined_chains();
    ASSERT_EQ(tables.size(), chains.size());
    EXPECT_EQ(tables.size(), 114u);
    auto numbers = std::set<int>{};

    for (const auto& [number, name] : tables) {
        if (name != lumvex::blockchain::print(Type::UnitTest)) {
            EXPECT_GT(number, 65536) << name;
        }

        EXPECT_TRUE(numbers.emplace(number).second) << number;
    }

    struct Case
    {
        Type chain;
        int number;
    };

    for (const auto& test : std::vector<Case>{
             {Type::Bitcoin, 65537},
             {Type::PKT, 65545},
             {Type::UnitTest, -2147418113}}) {
        auto found = false;

        for (const auto& [number, name] : tables) {
            if (number != test.number) { continue; }

            found = true;
            EXPECT_EQ(name, lumvex::blockchain::print(test.chain));
        }

        EXPECT_TRUE(found) << test.number;
    }

    // Built once: every call hands out the same list.
    EXPECT_EQ(&tables, &lumvex::blockchain::database::common::SyncTables());
}
