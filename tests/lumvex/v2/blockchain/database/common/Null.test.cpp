// The database of a process without block-chain support: it stores and
// finds nothing, and builds its lists on the caller's allocator.

#include <gtest/gtest.h>

#include <memory_resource>
#include <set>
#include <string_view>
#include <vector>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/blockchain/Transaction.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/block/Hash.hpp"
#include "lumvex/blockchain/filter/GCS.hpp"
#include "lumvex/blockchain/filter/Hash.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/network/blockchain/Address.hpp"
#include "lumvex/protobuf/BlockchainBlockHeader.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/blockchain/database/Common.hpp"

namespace
{
using lumvex::blockchain::Type;
using lumvex::blockchain::database::Common;
using lumvex::blockchain::filter::gcs::Type::Basic_BIP158;
}  // namespace

TEST(BlockchainDatabaseNull, StoresAndFindsNothing)
{
    const auto& db = Common::Null();
    EXPECT_EQ(&db, &Common::Null());
    auto resource = std::pmr::monotonic_buffer_resource{};
    const auto alloc = lumvex::util::alloc::Strategy{&resource, &resource};
    const auto hashes = std::vector<lumvex::blockchain::block::Hash>(3);
    const auto txid = lumvex::blockchain::transaction::Hash{};
    const auto id = lumvex::base::Identifier{};

    {
        const auto three = db.HaveFilters(Basic_BIP158, hashes, alloc);
        EXPECT_EQ(three, (std::pmr::vector<bool>{false, false, false}));
        EXPECT_EQ(three.get_allocator().resource(), &resource);
        EXPECT_TRUE(db.HaveFilters(Basic_BIP158, {}, alloc).empty());
        EXPECT_EQ(db.HaveFilterHeaders(Basic_BIP158, hashes, alloc).size(), 3u);
        EXPECT_TRUE(db.BlockLoad(Type::Bitcoin, hashes, alloc).empty());
        EXPECT_TRUE(db.LoadFilters(Basic_BIP158, hashes, alloc).empty());
        EXPECT_TRUE(db.CheckNetworkHeaders(hashes, alloc).empty());
        EXPECT_TRUE(
            db.CheckNetworkCfilters(Basic_BIP158, hashes, alloc).empty());
    }

    // One empty view per hash.
    for (const auto& views :
         {db.LoadNetworkHeaders(hashes, alloc),
          db.LoadNetworkCfilters(Basic_BIP158, hashes, alloc)}) {
        ASSERT_EQ(views.size(), 3u);

        for (const auto& view : views) { EXPECT_TRUE(view.empty()); }
    }

    {
        auto& mutableDb = const_cast<Common&>(db);
        const auto blocks = std::vector<std::string_view>(3, "block");
        const auto views = mutableDb.BlockStore(
            lumvex::util::LogTrace(), hashes, blocks, alloc);
        ASSERT_EQ(views.size(), 3u);

        for (const auto& view : views) { EXPECT_TRUE(view.empty()); }
    }

    EXPECT_FALSE(db.BlockExists(hashes[0]));
    EXPECT_FALSE(db.BlockForget(hashes[0]));
    EXPECT_FALSE(db.BlockHeaderExists(hashes[0]));
    EXPECT_FALSE(db.HaveFilter(Basic_BIP158, hashes[0].Bytes()));
    EXPECT_FALSE(db.HaveFilterHeader(Basic_BIP158, hashes[0].Bytes()));
    EXPECT_FALSE(db.Enable(Type::Bitcoin));
    EXPECT_FALSE(db.Disable(Type::Bitcoin));
    EXPECT_FALSE(db.AddSyncServer("tcp://127.0.0.1:1"));
    EXPECT_FALSE(db.DeleteSyncServer("tcp://127.0.0.1:1"));
    EXPECT_TRUE(db.GetSyncServers({}).empty());
    EXPECT_TRUE(db.LoadEnabledChains().empty());
    EXPECT_TRUE(db.LookupTransactions(7u).empty());
    EXPECT_TRUE(db.HashKey().empty());
    EXPECT_TRUE(db.AllocateStorageFolder("blocks").empty());
    EXPECT_TRUE(db.Good(Type::Bitcoin, {}, {}).empty());
    EXPECT_FALSE(db.Import({}));
    EXPECT_FALSE(db.AssociateTransaction(txid, {}));
    EXPECT_EQ(db.LoadBlockHeader(hashes[0]).ByteSizeLong(), 0u);
    EXPECT_FALSE(db.Find(
                       Type::Bitcoin,
                       lumvex::network::blockchain::Protocol::txo, {}, {}, {id})
                     .IsValid());
    db.Confirm(Type::Bitcoin, id);
    db.Fail(Type::Bitcoin, id);
    db.Release(Type::Bitcoin, id);

    const auto tx = db.LoadTransaction(txid, alloc);
    EXPECT_FALSE(tx.IsValid());
    EXPECT_EQ(tx.get_allocator().resource(), &resource);
    const auto filter = db.LoadFilter(Basic_BIP158, hashes[0].Bytes(), alloc);
    EXPECT_FALSE(filter.IsValid());
    EXPECT_EQ(filter.get_allocator().resource(), &resource);
}
