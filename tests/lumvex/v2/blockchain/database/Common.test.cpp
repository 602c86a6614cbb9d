// The per-chain sync tables of the common block-chain database and the null
// database that stores and finds nothing.

#include <gtest/gtest.h>

#include <memory_resource>
#include <set>
#include <string>
#include <vector>

#include "lumvex/base/ByteArray.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/blockchain/Transaction.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/block/Hash.hpp"
#include "lumvex/blockchain/block/Position.hpp"
#include "lumvex/blockchain/filter/GCS.hpp"
#include "lumvex/blockchain/filter/Hash.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/network/blockchain/Address.hpp"
#include "lumvex/v2/blockchain/database/Common.hpp"
#include "lumvex/v2/blockchain/params/functions/Functions.hpp"

namespace
{
using lumvex::blockchain::Type;
using lumvex::blockchain::database::Common;
using lumvex::blockchain::filter::gcs::Type::Basic_BIP158;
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

TEST(BlockchainDatabase, TheNullDatabaseStoresAndFindsNothing)
{
    const auto& db = Common::Null();
    EXPECT_EQ(&db, &Common::Null());
    auto resource = std::pmr::monotonic_buffer_resource{};
    const auto alloc = lumvex::util::alloc::Strategy{&resource, &resource};
    const auto hashes = std::vector<lumvex::blockchain::block::Hash>(3);
    const auto txid = lumvex::blockchain::transaction::Hash{};

    {
        const auto three = db.HaveFilters(Basic_BIP158, hashes, alloc);
        EXPECT_EQ(three, (std::pmr::vector<bool>{false, false, false}));
        EXPECT_EQ(three.get_allocator().resource(), &resource);
        EXPECT_TRUE(db.HaveFilters(Basic_BIP158, {}, alloc).empty());
        EXPECT_EQ(db.HaveFilterHeaders(Basic_BIP158, hashes, alloc).size(), 3u);
        EXPECT_TRUE(db.BlockLoad(Type::Bitcoin, hashes, alloc).empty());
        EXPECT_TRUE(db.LoadFilters(Basic_BIP158, hashes, alloc).empty());
    }

    EXPECT_FALSE(db.BlockExists(hashes[0]));
    EXPECT_FALSE(db.BlockStore(hashes[0], "block"));
    EXPECT_FALSE(db.HaveFilter(Basic_BIP158, hashes[0]));
    EXPECT_FALSE(db.Enable(Type::Bitcoin, "seed"));
    EXPECT_FALSE(db.AddSyncServer("tcp://127.0.0.1:1"));
    EXPECT_FALSE(db.LoadNetworkHeaders(Type::Bitcoin).has_value());
    EXPECT_TRUE(db.LoadEnabledChains().empty());
    EXPECT_TRUE(db.LookupTransactions(7u).empty());
    EXPECT_TRUE(db.HashKey().empty());
    EXPECT_TRUE(db.AllocateStorageFolder("blocks").empty());
    EXPECT_FALSE(db.Find(Type::Bitcoin, 0, {}, {}, {}).IsValid());

    const auto tx = db.LoadTransaction(txid, alloc);
    EXPECT_FALSE(tx.IsValid());
    EXPECT_EQ(tx.get_allocator().resource(), &resource);
    const auto filter = db.LoadFilter(Basic_BIP158, "block", alloc);
    EXPECT_FALSE(filter.IsValid());
    EXPECT_EQ(filter.get_allocator().resource(), &resource);
}
