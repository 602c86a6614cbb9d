#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "lumvex/blockchain/crypto/Types.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/v2/blockchain/style/txo/Pattern.hpp"
#include "test/CountingResource.hpp"
#include "test/Hex.hpp"

namespace lumvex::blockchain::block
{
namespace
{
using style::txo::Outpoint;

auto subchain() -> SubchainIndex
{
    auto account = base::identifier::Account{};
    account.Assign(std::string_view{"account"});

    return {crypto::Subchain::External, account};
}

auto key(std::uint32_t index) -> ElementIndex
{
    return {index, subchain()};
}

auto bytes(std::string_view hex) -> Element
{
    return to_element(test::UnhexString(hex), {});
}

auto view(const Element& element) -> std::string
{
    return test::Hex(std::string_view{
        reinterpret_cast<const char*>(element.data()), element.size()});
}

auto txid() -> transaction::Hash
{
    return transaction::Hash{std::string(32, '\x09')};
}

auto sort(IndexedElements& elements) -> void
{
    std::sort(
        elements.elements_.begin(), elements.elements_.end(), ElementLess{});
}

TEST(Pattern, PreparedPatternsSortUnsignedWithPrefixesFirst)
{
    auto source = Patterns{};

    for (const auto* hex : {"0001", "80", "000100", "7f", "0000ff", "0001"}) {
        source.emplace_back(key(1), bytes(hex));
    }

    const auto parsed = ParsedPatterns{source};
    auto order = std::vector<std::string>{};

    for (const auto& element : parsed.data_) {
        order.emplace_back(view(element));
    }

    EXPECT_EQ(
        order, (std::vector<std::string>{
                   "0000ff", "0001", "0001", "000100", "7f", "80"}));
    EXPECT_EQ(parsed.map_.size(), 5U);
    EXPECT_EQ(parsed.map_.at(test::UnhexString("0001")), 0U);
}

TEST(Pattern, IntersectionReportsTheFirstKeyOfRepeatedBytes)
{
    auto source = Patterns{};
    source.emplace_back(key(5), bytes("aa01"));
    source.emplace_back(key(9), bytes("aa01"));
    source.emplace_back(key(7), bytes("bb"));
    const auto parsed = ParsedPatterns{source};
    const auto output = Outpoint{txid(), 0};
    auto elements = IndexedElements{};
    elements.Add(test::UnhexString("aa01"), true, output);
    elements.Add(test::UnhexString("cc"), true, output);
    sort(elements);
    auto out = Matches{};
    auto called = std::vector<std::uint32_t>{};

    internal::SetIntersection(
        txid(), parsed, elements,
        [&](const Match& match) { called.emplace_back(match.index_.index_); },
        out, {});

    ASSERT_EQ(out.outputs_.size(), 1U);
    EXPECT_EQ(out.outputs_[0].index_, key(5));
    EXPECT_EQ(out.outputs_[0].outpoint_, output);
    EXPECT_EQ(out.outputs_[0].txid_, txid());
    EXPECT_TRUE(out.inputs_.empty());
    EXPECT_EQ(called, (std::vector<std::uint32_t>{5}));
}

TEST(Pattern, IntersectionFollowsEveryOutpointOfAnElement)
{
    auto source = Patterns{};
    source.emplace_back(key(3), bytes("0102"));
    const auto parsed = ParsedPatterns{source};
    const auto first = Outpoint{txid(), 256};
    const auto second = Outpoint{txid(), 1};
    const auto spent = Outpoint{transaction::Hash{std::string(32, '\x01')}, 4};
    auto elements = IndexedElements{};
    elements.Add(test::UnhexString("0102"), true, second);
    elements.Add(test::UnhexString("0102"), true, first);
    elements.Add(test::UnhexString("0102"), false, spent);
    sort(elements);
    auto out = Matches{};
    auto called = std::vector<Outpoint>{};

    internal::SetIntersection(
        txid(), parsed, elements,
        [&](const Match& match) { called.emplace_back(match.outpoint_); }, out,
        {});

    // The pattern occurs once, so the element is handled once.
    ASSERT_EQ(out.outputs_.size(), 2U);
    EXPECT_EQ(out.outputs_[0].outpoint_, first);
    EXPECT_EQ(out.outputs_[1].outpoint_, second);
    ASSERT_EQ(out.inputs_.size(), 1U);
    EXPECT_EQ(out.inputs_[0].outpoint_, spent);
    EXPECT_EQ(called, (std::vector<Outpoint>{first, second}));
}

TEST(Pattern, IntersectionOfNothingAddsNothing)
{
    auto source = Patterns{};
    source.emplace_back(key(1), bytes("01"));
    const auto none = Patterns{};
    auto elements = IndexedElements{};
    elements.Add(test::UnhexString("01"), true, Outpoint{});
    const auto empty = IndexedElements{};
    auto calls = 0;
    const auto count = [&](const Match&) { ++calls; };

    auto out = Matches{};
    internal::SetIntersection(
        txid(), ParsedPatterns{none}, elements, count, out, {});
    internal::SetIntersection(
        txid(), ParsedPatterns{source}, empty, count, out, {});

    EXPECT_TRUE(out.inputs_.empty());
    EXPECT_TRUE(out.outputs_.empty());
    EXPECT_EQ(calls, 0);
}

TEST(Pattern, IntersectionMatchesTheSortedMergeOfManyStrings)
{
    // Every third pattern of 0..3000 and every fifth element: the common
    // strings are the multiples of 15, whatever runs the merge skips.
    auto source = Patterns{};
    auto elements = IndexedElements{};
    const auto encode = [](std::uint32_t value) {
        auto out = std::string(4, '\0');

        for (auto i = 0; i < 4; ++i) {
            out[static_cast<std::size_t>(3 - i)] =
                static_cast<char>((value >> (8 * i)) & 0xff);
        }

        return out;
    };

    for (auto i = std::uint32_t{0}; i < 3000; i += 3) {
        source.emplace_back(key(i), to_element(encode(i), {}));
    }

    for (auto i = std::uint32_t{0}; i < 3000; i += 5) {
        elements.Add(encode(i), true, Outpoint{txid(), i});
    }

    sort(elements);
    const auto parsed = ParsedPatterns{source};
    auto out = Matches{};
    internal::SetIntersection(txid(), parsed, elements, {}, out, {});

    ASSERT_EQ(out.outputs_.size(), 200U);

    for (auto i = std::size_t{0}; i < out.outputs_.size(); ++i) {
        const auto value = static_cast<std::uint32_t>(15 * i);
        EXPECT_EQ(out.outputs_[i].index_.index_, value);
        EXPECT_EQ(out.outputs_[i].outpoint_.Index(), value);
    }
}

TEST(Pattern, MoveAssignmentExchangesOnlyOnEqualResources)
{
    auto one = test::CountingResource{};
    auto two = test::CountingResource{};

    {
        auto source = Pattern{key(1), bytes("aa"), &one};
        auto same = Pattern{key(2), bytes("bb"), &one};
        auto other = Pattern{key(3), bytes("cc"), &two};

        same = std::move(source);
        EXPECT_EQ(view(same.data_), "aa");
        EXPECT_EQ(view(source.data_), "bb");
        EXPECT_EQ(source.index_, key(2));

        other = std::move(same);
        EXPECT_EQ(view(other.data_), "aa");
        EXPECT_EQ(other.index_, key(1));
        EXPECT_EQ(view(same.data_), "aa");
        EXPECT_EQ(other.data_.get_allocator().resource(), &two);
    }

    EXPECT_EQ(one.live(), 0U);
    EXPECT_EQ(two.live(), 0U);
    EXPECT_EQ(one.mismatched_, 0U);
    EXPECT_EQ(two.mismatched_, 0U);
}
}  // namespace
}  // namespace lumvex::blockchain::block
