#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "lumvex/protobuf/StorageItemHash.pb.h"
#include "lumvex/protobuf/StorageSeeds.pb.h"
#include "lumvex/v2/util/storage/tree/Seeds.hpp"
#include "tests/lumvex/v2/protobuf/syntax/Output.hpp"
#include "tests/lumvex/v2/util/storage/tree/Fixture.hpp"
#include "tests/lumvex/v2/util/storage/tree/Records.hpp"

namespace lumvex::util::storage::tree
{
namespace
{
namespace records = test::storage::records;

class StorageSeeds : public test::storage::TreeFixture
{
protected:
    auto seed(std::string_view preimage) const -> base::identifier::HDSeed
    {
        return factory().SeedIDFromPreimage(ReadView{preimage});
    }
    auto revision(const Seeds& node, const base::identifier::HDSeed& id)
        -> std::uint64_t
    {
        auto out = std::shared_ptr<protobuf::Seed>{};
        auto alias = std::string{};
        EXPECT_TRUE(node.Load(id, out, alias, ErrorReporting::verbose));

        return out ? out->index() : 0u;
    }
};

TEST_F(StorageSeeds, OnlyANewerRevisionReplacesAStoredSeed)
{
    const auto id = seed("a");
    auto node = make<Seeds>();
    struct Row
    {
        std::uint32_t incoming_;
        std::uint64_t kept_;
    };
    // 4 arrives after 5 in the same node object and after a restart.
    const Row rows[] = {{3u, 3u}, {5u, 5u}, {4u, 5u}, {5u, 5u}, {6u, 6u}};

    for (const auto& row : rows) {
        SCOPED_TRACE(row.incoming_);

        EXPECT_TRUE(node->Store(id, records::seed(row.incoming_), ""));
        EXPECT_EQ(revision(*node, id), row.kept_);

        auto reloaded = restart(*node);
        EXPECT_EQ(revision(*reloaded, id), row.kept_);
        EXPECT_TRUE(reloaded->Store(id, records::seed(4u), ""));
        EXPECT_EQ(
            revision(*reloaded, id), std::max<std::uint64_t>(row.kept_, 4u));
    }
}

TEST_F(StorageSeeds, AStoreReplacesTheAliasEvenWhenTheSeedIsKept)
{
    const auto id = seed("a");
    auto node = make<Seeds>();
    ASSERT_TRUE(node->Store(id, records::seed(5u), "named"));
    ASSERT_TRUE(node->Store(id, records::seed(2u), "renamed"));
    EXPECT_EQ(node->List().at(0).second, "renamed");
    EXPECT_EQ(revision(*node, id), 5u);
    ASSERT_TRUE(node->Store(id, records::seed(1u), ""));
    EXPECT_EQ(node->List().at(0).second, "");
    ASSERT_TRUE(node->SetAlias(id, "again"));
    EXPECT_EQ(restart(*node)->List().at(0).second, "again");
}

TEST_F(StorageSeeds, TheFirstSeedStoredIsTheDefaultUntilAnotherIsSet)
{
    const auto first = seed("first");
    const auto second = seed("second");
    const auto elsewhere = seed("not stored");
    auto node = make<Seeds>();

    EXPECT_TRUE(node->Default().empty());
    ASSERT_TRUE(node->Store(first, records::seed(1u, 'a'), ""));
    ASSERT_TRUE(node->Store(second, records::seed(1u, 'b'), ""));
    EXPECT_EQ(node->Default(), first);
    EXPECT_EQ(restart(*node)->Default(), first);

    ASSERT_TRUE(node->SetDefault(elsewhere));
    EXPECT_EQ(node->Default(), elsewhere);
    EXPECT_EQ(restart(*node)->Default(), elsewhere);
    EXPECT_EQ(
        read<protobuf::StorageSeeds>(node->Root()).defaultseed(),
        elsewhere.AsBase58(session_.Context()));
}

TEST_F(StorageSeeds, AFailedWriteKeepsTheSeedItsAliasAndTheDefault)
{
    const auto first = seed("first");
    auto node = make<Seeds>();
    ASSERT_TRUE(node->Store(first, records::seed(1u), "kept"));
    const auto root = node->Root();
    store_.Refuse(true);

    EXPECT_FALSE(node->Store(first, records::seed(2u), "lost"));
    EXPECT_FALSE(node->Store(seed("second"), records::seed(1u), "lost"));
    EXPECT_FALSE(node->SetDefault(seed("second")));
    store_.Refuse(false);

    EXPECT_EQ(node->Root(), root);
    EXPECT_EQ(node->List().size(), 1u);
    EXPECT_EQ(node->List().at(0).second, "kept");
    EXPECT_EQ(node->Default(), first);
    // The revision remembered is still the stored one.
    EXPECT_TRUE(node->Store(first, records::seed(2u), ""));
    EXPECT_EQ(revision(*node, first), 2u);
}

// An index written before the default seed was kept: version 1 with entries
// of version 1 (ids as text, no type), and a default seed text that version
// 1 does not read.
TEST_F(StorageSeeds, AnOlderIndexTakesItsFirstSeedAsDefaultWhenUpgraded)
{
    const auto a = seed("a");
    const auto b = seed("b");
    auto current = make<Seeds>();
    ASSERT_TRUE(current->Store(a, records::seed(1u, 'a'), "A"));
    ASSERT_TRUE(current->Store(b, records::seed(1u, 'b'), "B"));
    auto older = read<protobuf::StorageSeeds>(current->Root());
    older.set_version(1u);
    older.set_defaultseed(seed("unread").AsBase58(session_.Context()));

    for (auto& entry : *older.mutable_seed()) {
        entry.set_version(1u);
        entry.set_item_id_base58(text(entry.id()));
        entry.clear_id();
        entry.clear_type();
    }

    auto key = Hash{};
    ASSERT_TRUE(store_.Store(older.SerializeAsString(), key));
    auto node = make<Seeds>(key);

    EXPECT_EQ(node->UpgradeLevel(), 1u);
    EXPECT_TRUE(node->Default().empty());
    EXPECT_TRUE(node->Upgrade());
    EXPECT_NE(node->Root(), key);
    EXPECT_EQ(node->Default(), std::min(a, b));

    auto reloaded = restart(*node);
    const auto saved = read<protobuf::StorageSeeds>(reloaded->Root());
    EXPECT_EQ(reloaded->UpgradeLevel(), 2u);
    EXPECT_EQ(reloaded->Default(), std::min(a, b));
    EXPECT_EQ(saved.seed_size(), 2);
    EXPECT_EQ(reloaded->List(), current->List());
}
}  // namespace
}  // namespace lumvex::util::storage::tree
