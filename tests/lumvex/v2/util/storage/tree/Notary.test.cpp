#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "lumvex/protobuf/BlindedSeriesList.pb.h"
#include "lumvex/protobuf/SpentTokenList.pb.h"
#include "lumvex/protobuf/StorageItemHash.pb.h"
#include "lumvex/protobuf/StorageNotary.pb.h"
#include "lumvex/v2/util/storage/tree/Notary.hpp"
#include "tests/lumvex/v2/util/storage/tree/Fixture.hpp"

namespace lumvex::util::storage::tree
{
namespace
{
// Token keys are identifier-sized text.
auto token(std::string_view name) -> std::string
{
    auto out = std::string{"token key "};
    out.append(name);
    out.resize(32u, '.');

    return out;
}

class StorageNotary : public test::storage::TreeFixture
{
protected:
    const base::identifier::Notary notary_{notary("notary")};
    const base::identifier::UnitDefinition unit_a_{unit("unit a")};
    const base::identifier::UnitDefinition unit_b_{unit("unit b")};

    auto b58(const base::Identifier& in) const -> std::string
    {
        return in.AsBase58(session_.Context());
    }
    auto make(const Hash& key = {}) -> std::unique_ptr<Notary>
    {
        return make(key, notary_);
    }
    auto make(const Hash& key, const base::identifier::Notary& id)
        -> std::unique_ptr<Notary>
    {
        return std::make_unique<Notary>(
            session_.Context(), factory(), store_, key, id);
    }
};

TEST_F(StorageNotary, OnlyAMarkCreatesTheListOfASeries)
{
    auto node = make();
    const auto before = store_.Stored().size();

    EXPECT_FALSE(node->CheckSpent(unit_a_, 3u, token("token")));
    EXPECT_EQ(store_.Stored().size(), before);
    EXPECT_FALSE(is_valid(node->Root()));

    ASSERT_TRUE(node->MarkSpent(unit_a_, 3u, token("token")));
    // The list, then the index.
    EXPECT_EQ(store_.Stored().size(), before + 2);
    EXPECT_TRUE(node->CheckSpent(unit_a_, 3u, token("token")));
    EXPECT_FALSE(node->CheckSpent(unit_a_, 4u, token("token")));
    ASSERT_TRUE(node->MarkSpent(unit_b_, 1u, token("other")));
    const auto index = read<protobuf::StorageNotary>(node->Root());

    ASSERT_EQ(index.series_size(), 2);

    for (const auto& entry : index.series()) {
        ASSERT_EQ(entry.series_size(), 1);
        const auto list = read<protobuf::SpentTokenList>(
            storage::read(entry.series(0).hash()));
        EXPECT_EQ(list.unit(), entry.unit());
        EXPECT_EQ(list.notary(), b58(notary_));
    }
}

TEST_F(StorageNotary, SpentTokensArePerUnitAndSeriesAndSurviveARestart)
{
    auto node = make();
    const auto marks = std::vector<std::tuple<
        const base::identifier::UnitDefinition*, Notary::MintSeries,
        std::string>>{
        {&unit_a_, 1u, token("k1")}, {&unit_a_, 7u, token("k7")},
        {&unit_a_, 0u, token("k0")}, {&unit_b_, 1u, token("k1")},
        {&unit_a_, 1u, token("k1")},
    };

    for (const auto& [unit, series, key] : marks) {
        ASSERT_TRUE(node->MarkSpent(*unit, series, key));
    }

    store_.Restart(node->Root());
    node.reset();
    auto reloaded = make(store_.LoadRoot());
    struct Row
    {
        const base::identifier::UnitDefinition& unit;
        Notary::MintSeries series;
        std::string key;
        bool spent;
    };
    const Row rows[] = {
        {unit_a_, 1u, token("k1"), true},  {unit_a_, 7u, token("k7"), true},
        {unit_a_, 0u, token("k0"), true},  {unit_b_, 1u, token("k1"), true},
        {unit_a_, 2u, token("k1"), false}, {unit_a_, 7u, token("k1"), false},
        {unit_b_, 7u, token("k7"), false},
    };

    for (const auto& row : rows) {
        EXPECT_EQ(
            reloaded->CheckSpent(row.unit, row.series, row.key), row.spent)
            << row.key << " in series " << row.series;
    }

    // The series of each unit in ascending order, named by decimal text; a
    // token marked twice is listed twice.
    const auto index = read<protobuf::StorageNotary>(reloaded->Root());
    EXPECT_EQ(index.version(), 1u);
    EXPECT_EQ(index.id(), b58(notary_));
    auto found = 0;

    for (const auto& entry : index.series()) {
        if (entry.unit() != b58(unit_a_)) { continue; }

        ++found;
        auto aliases = std::vector<std::string>{};

        for (const auto& item : entry.series()) {
            aliases.emplace_back(item.alias());
        }

        EXPECT_EQ(aliases, (std::vector<std::string>{"0", "1", "7"}));
        const auto first = read<protobuf::SpentTokenList>(
            storage::read(entry.series(1).hash()));
        ASSERT_EQ(first.spent_size(), 2);
        EXPECT_EQ(first.spent(0), token("k1"));
        EXPECT_EQ(first.spent(1), token("k1"));
        EXPECT_EQ(first.series(), 1u);
    }

    EXPECT_EQ(found, 1);
}

TEST_F(StorageNotary, AnEmptyIdAdoptsTheStoredOneAndAnotherNotaryIsRefused)
{
    auto node = make();
    ASSERT_TRUE(node->MarkSpent(unit_a_, 1u, token("k")));
    const auto key = node->Root();

    const auto adopted = make(key, base::identifier::Notary{});
    EXPECT_EQ(adopted->ID(), notary_);
    EXPECT_TRUE(adopted->CheckSpent(unit_a_, 1u, token("k")));

    const auto other = factory().NotaryIDFromPreimage(ReadView{"other"});
    EXPECT_THROW(make(key, other), std::runtime_error);
}

TEST_F(StorageNotary, BadKeysAndFailedStoresChangeNothing)
{
    auto node = make();
    ASSERT_TRUE(node->MarkSpent(unit_a_, 1u, token("k")));
    const auto root = node->Root();

    EXPECT_THROW(node->CheckSpent(unit_a_, 1u, ""), std::runtime_error);
    EXPECT_FALSE(node->MarkSpent(unit_a_, 1u, ""));
    EXPECT_FALSE(node->MarkSpent(unit_a_, 1u, "short"));
    EXPECT_FALSE(node->MarkSpent(unit_a_, 1u, std::string(4096, 'x')));
    EXPECT_EQ(node->Root(), root);

    store_.Refuse(true);
    EXPECT_FALSE(node->MarkSpent(unit_a_, 1u, token("lost")));
    EXPECT_FALSE(node->MarkSpent(unit_a_, 2u, token("new")));
    EXPECT_FALSE(node->CheckSpent(unit_b_, 2u, token("new")));
    store_.Refuse(false);

    EXPECT_EQ(node->Root(), root);
    EXPECT_FALSE(node->CheckSpent(unit_a_, 1u, token("lost")));
    EXPECT_TRUE(make(root)->CheckSpent(unit_a_, 1u, token("k")));
}

TEST_F(StorageNotary, AnUnreadableSeriesEntryIsSkippedAndACorruptRecordFails)
{
    auto node = make();
    ASSERT_TRUE(node->MarkSpent(unit_a_, 5u, token("k")));
    auto index = read<protobuf::StorageNotary>(node->Root());
    auto* extra = index.mutable_series(0)->add_series();
    *extra = index.series(0).series(0);
    extra->set_alias("five");
    auto key = Hash{};
    ASSERT_TRUE(store_.Store(protobuf::to_string(index), key));

    const auto loaded = make(key);
    EXPECT_TRUE(loaded->CheckSpent(unit_a_, 5u, token("k")));

    auto corrupt = Hash{};
    ASSERT_TRUE(store_.Store(std::string{"\x0a\xff\xff", 3}, corrupt));
    EXPECT_THROW(make(corrupt), std::runtime_error);
    index.set_version(3u);
    ASSERT_TRUE(store_.Store(protobuf::to_string(index), corrupt));
    EXPECT_THROW(make(corrupt), std::runtime_error);
}

TEST_F(StorageNotary, DumpListsTheIndexAndEverySpentList)
{
    auto node = make();
    auto keys = std::vector<Hash>{};
    EXPECT_TRUE(node->Dump(keys));
    EXPECT_TRUE(keys.empty());

    ASSERT_TRUE(node->MarkSpent(unit_a_, 1u, token("k")));
    ASSERT_TRUE(node->MarkSpent(unit_b_, 2u, token("k")));
    EXPECT_TRUE(node->Dump(keys));
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0], node->Root());

    for (auto i = 1u; i < keys.size(); ++i) {
        EXPECT_EQ(read<protobuf::SpentTokenList>(keys[i]).spent(0), token("k"));
    }
}
}  // namespace
}  // namespace lumvex::util::storage::tree
