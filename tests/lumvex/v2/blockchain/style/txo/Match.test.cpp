#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "lumvex/blockchain/crypto/Types.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/v2/blockchain/style/txo/Match.hpp"
#include "lumvex/v2/blockchain/style/txo/Pattern.hpp"
#include "lumvex/v2/util/Logger.internal.hpp"
#include "test/CountingResource.hpp"
#include "test/Hex.hpp"

namespace lumvex::blockchain::block
{
namespace
{
using crypto::Subchain;
using style::txo::Outpoint;

auto account(std::string_view hex) -> base::identifier::Account
{
    auto out = base::identifier::Account{};
    out.Assign(test::UnhexString(hex));

    return out;
}

auto txid(char fill) -> transaction::Hash
{
    return transaction::Hash{std::string(32, fill)};
}

auto view(const Element& element) -> std::string
{
    return test::Hex(std::string_view{
        reinterpret_cast<const char*>(element.data()), element.size()});
}

TEST(Match, ElementsAreExactCopiesOfTheirBytes)
{
    auto resource = test::CountingResource{};
    const auto alloc = util::alloc::Strategy{&resource, &resource};

    const auto empty = to_element(std::string_view{}, alloc);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(resource.taken_, 0U);

    const auto bytes = to_element(test::UnhexString("00ff10"), alloc);
    EXPECT_EQ(view(bytes), "00ff10");
    EXPECT_EQ(bytes.capacity(), 3U);
    EXPECT_EQ(bytes.get_allocator().resource(), &resource);

    const auto outpoint = Outpoint{txid('\x07'), 258};
    const auto element = to_element(outpoint, alloc);
    EXPECT_EQ(element.size(), 36U);
    EXPECT_EQ(view(element), test::Hex(outpoint.Bytes()));
}

TEST(Match, KeysOrderByIndexThenSubchainThenAccount)
{
    const auto a = account("01");
    const auto b = account("02");
    const auto external_a = SubchainIndex{Subchain::External, a};
    const auto external_b = SubchainIndex{Subchain::External, b};
    const auto internal_b = SubchainIndex{Subchain::Internal, b};

    // In ascending order.
    const auto keys = std::vector<ElementIndex>{
        {5, external_b}, {6, internal_b}, {7, internal_b},
        {7, external_a}, {7, external_b},
    };

    for (auto i = std::size_t{0}; i + 1 < keys.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_LT(keys[i], keys[i + 1]);
        EXPECT_NE(keys[i], keys[i + 1]);
    }

    EXPECT_EQ(keys[3], (ElementIndex{7, SubchainIndex{Subchain::External, a}}));
}

TEST(Match, MatchesOrderByTxidThenOutpointThenKey)
{
    const auto subchain = SubchainIndex{Subchain::External, account("01")};
    const auto five = ElementIndex{5, subchain};
    const auto nine = ElementIndex{9, subchain};
    const auto outpoint = Outpoint{txid('\x01'), 0};

    const auto lower = Match{txid('\x01'), outpoint, five};
    const auto higher = Match{txid('\x01'), outpoint, nine};
    EXPECT_NE(lower, higher);
    EXPECT_LT(lower, higher);
    EXPECT_EQ(lower, (Match{txid('\x01'), outpoint, five}));

    // Index 256 sorts before index 1, and the txid before either.
    auto matches = std::vector<Match>{};
    matches.emplace_back(txid('\x02'), Outpoint{txid('\x00'), 0}, five);
    matches.emplace_back(txid('\x01'), Outpoint{txid('\x01'), 1}, five);
    matches.emplace_back(txid('\x01'), Outpoint{txid('\x01'), 256}, nine);
    std::sort(matches.begin(), matches.end());

    EXPECT_EQ(matches[0].outpoint_.Index(), 256U);
    EXPECT_EQ(matches[1].outpoint_.Index(), 1U);
    EXPECT_EQ(matches[2].txid_, txid('\x02'));
}

TEST(Match, RecordsMoveBetweenResourcesByCopying)
{
    auto one = test::CountingResource{};
    auto two = test::CountingResource{};

    {
        const auto subchain = SubchainIndex{Subchain::Outgoing, account("aa")};
        auto source =
            Match{txid('\x03'), Outpoint{txid('\x04'), 2}, {3, subchain}, &one};
        auto target =
            Match{txid('\x05'), Outpoint{txid('\x06'), 0}, {0, subchain}, &two};

        target = std::move(source);
        EXPECT_EQ(target.txid_, txid('\x03'));
        EXPECT_EQ(target.index_.index_, 3U);
        EXPECT_EQ(target.get_allocator().resource(), &two);
        // Not exchanged: the source keeps its contents.
        EXPECT_EQ(source.txid_, txid('\x03'));

        auto same =
            Match{txid('\x05'), Outpoint{txid('\x06'), 0}, {0, subchain}, &one};
        same = std::move(source);
        EXPECT_EQ(same.txid_, txid('\x03'));
        EXPECT_EQ(source.txid_, txid('\x05'));
    }

    EXPECT_EQ(one.live(), 0U);
    EXPECT_EQ(two.live(), 0U);
    EXPECT_EQ(one.mismatched_, 0U);
    EXPECT_EQ(two.mismatched_, 0U);
}

TEST(Match, IndexedElementsListEveryOccurrenceAndIndexEachElementOnce)
{
    auto indexed = IndexedElements{};
    const auto output = Outpoint{txid('\x01'), 0};
    const auto spent = Outpoint{txid('\x02'), 3};
    const auto key = test::UnhexString("0102");

    indexed.Add(key, true, output);
    indexed.Add(key, true, output);
    indexed.Add(key, false, spent);
    indexed.Add(test::UnhexString("01"), true, output);

    ASSERT_EQ(indexed.elements_.size(), 4U);
    EXPECT_EQ(view(indexed.elements_[0]), "0102");
    EXPECT_EQ(view(indexed.elements_[3]), "01");
    ASSERT_EQ(indexed.index_.size(), 2U);

    const auto& association = indexed.index_.at(to_element(key, {}));
    EXPECT_EQ(
        (std::vector<Outpoint>{
            association.outputs_.begin(), association.outputs_.end()}),
        (std::vector<Outpoint>{output}));
    EXPECT_EQ(
        (std::vector<Outpoint>{
            association.inputs_.begin(), association.inputs_.end()}),
        (std::vector<Outpoint>{spent}));
    // A prefix sorts first.
    EXPECT_EQ(view(indexed.index_.begin()->first), "01");
}
TEST(MatchDeathTest, SwappingAcrossResourcesEndsTheProcess)
{
    lumvex::util::log::internal::set_fatal_delay({});
    auto one = test::CountingResource{};
    auto two = test::CountingResource{};
    const auto subchain = SubchainIndex{Subchain::External, account("01")};
    const auto outpoint = Outpoint{txid('\x01'), 0};
    const auto matches = [&] {
        auto a = Match{txid('\x01'), outpoint, {1, subchain}, &one};
        auto b = Match{txid('\x02'), outpoint, {2, subchain}, &two};
        a.swap(b);
    };
    const auto keys = [&] {
        auto a = ElementIndex{1, subchain, &one};
        auto b = ElementIndex{2, subchain, &two};
        a.swap(b);
    };
    const auto patterns = [&] {
        auto a = Pattern{{1, subchain}, to_element("a", {}), &one};
        auto b = Pattern{{2, subchain}, to_element("b", {}), &two};
        a.swap(b);
    };

    EXPECT_DEATH(matches(), "assertion failure");
    EXPECT_DEATH(keys(), "assertion failure");
    EXPECT_DEATH(patterns(), "assertion failure");
}
}  // namespace
}  // namespace lumvex::blockchain::block
