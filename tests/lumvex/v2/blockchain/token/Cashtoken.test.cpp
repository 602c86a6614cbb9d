// Cash tokens: the token prefix both ways, the stored form and descriptors.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "lumvex/base/Amount.hpp"
#include "lumvex/blockchain/token/Cashtoken.hpp"
#include "lumvex/protobuf/BlockchainTransactionOutput.pb.h"
#include "lumvex/protobuf/Cashtoken.pb.h"
#include "lumvex/util/Writer.hpp"
#include "test/Hex.hpp"

namespace lumvex::blockchain::token::cashtoken
{
namespace
{
using namespace std::literals;
using lumvex::test::Hex;
using lumvex::test::UnhexString;

auto category() -> std::array<std::byte, 32>
{
    auto out = std::array<std::byte, 32>{};

    for (auto i = 0U; i < out.size(); ++i) { out[i] = std::byte(0xa0 + i); }

    return out;
}

const auto category_hex_ =
    "a0a1a2a3a4a5a6a7a8a9aaabacadaeafb0b1b2b3b4b5b6b7b8b9babbbcbdbebf"s;

auto prefix(const Value& value) -> std::string
{
    auto out = std::string{};
    value.Serialize(util::writer(out));

    return out;
}

TEST(CashtokenPrefix, EncodesAndDecodesBothWays)
{
    struct Case
    {
        std::string name_;
        Value value_;
        std::string hex_;
    };
    auto fungible = Value{category(), false, 0, std::nullopt, base::Amount{5}};
    auto minting = Value{
        category(), true, 2, base::ByteArray{UnhexString("0102")},
        std::nullopt};
    auto both = Value{
        category(), true, 1, base::ByteArray{UnhexString("ff")},
        base::Amount{253}};
    auto bare = Value{category(), true, 0, std::nullopt, std::nullopt};
    auto large = Value{
        category(), false, 0, std::nullopt,
        base::Amount{static_cast<unsigned long long>(0xffffffffffffffffULL)}};

    for (const auto& c : std::vector<Case>{
             {"fungible", fungible, "ef" + category_hex_ + "1005"},
             {"minting", minting, "ef" + category_hex_ + "62020102"},
             {"both", both, "ef" + category_hex_ + "7101ff" + "fdfd00"},
             {"bare", bare, "ef" + category_hex_ + "20"},
             {"large", large, "ef" + category_hex_ + "10ffffffffffffffffff"},
         }) {
        SCOPED_TRACE(c.name_);
        const auto bytes = prefix(c.value_);
        EXPECT_EQ(Hex(bytes), c.hex_);
        EXPECT_EQ(c.value_.Bytes(), bytes.size());
        // Followed by a locking script, which stays in the view.
        const auto input = bytes + "\x76\xa9"s;
        auto view = std::string_view{input};
        auto out = std::optional<Value>{};
        deserialize(view, out);
        ASSERT_TRUE(out.has_value());
        EXPECT_EQ(*out, c.value_);
        EXPECT_EQ(view, "\x76\xa9"sv);
    }

    EXPECT_EQ(prefix(fungible).size(), 35u);
    EXPECT_EQ(prefix(minting).size(), 37u);
}

TEST(CashtokenPrefix, EmptyCommitmentsAreNotWritten)
{
    const auto value =
        Value{category(), true, 1, base::ByteArray{}, std::nullopt};
    EXPECT_EQ(Hex(prefix(value)), "ef" + category_hex_ + "21");
    EXPECT_EQ(value.Bytes(), 34u);
    EXPECT_TRUE(value.View().commitment_.empty());
    EXPECT_EQ(value.View().amount_, nullptr);
    EXPECT_EQ(value.View().category_.size(), 32u);
}

TEST(CashtokenPrefix, DecodingRulesAndErrors)
{
    // Without the marker nothing is read and an earlier value goes.
    {
        const auto input = "\x6a\x01\x02"s;
        auto view = std::string_view{input};
        auto out = std::optional<Value>{Value{}};
        deserialize(view, out);
        EXPECT_FALSE(out.has_value());
        EXPECT_EQ(view.size(), 3u);
        auto empty = std::string_view{};
        deserialize(empty, out);
        EXPECT_FALSE(out.has_value());
    }

    struct Case
    {
        std::string hex_;
        std::string error_;
    };
    const auto head = "ef" + category_hex_;

    for (const auto& c : std::vector<Case>{
             {"ef" + category_hex_.substr(0, 20), "category"},
             {head, "bitfield"},
             {head + "40", "unable to decode commitment size"},
             {head + "4005aabb", "commitment"},
             {head + "10", "unable to decode amount"},
             {head + "10fd01", "unable to decode amount"},
             // Forms that would be written back as other bytes.
             {head + "10fd0100", "unable to decode amount"},
             {head + "40fd0100aa", "unable to decode commitment size"},
             {head + "4000", "empty commitment"},
             {head + "6000", "empty commitment"},
             {head + "23", "invalid capability"},
             {head + "2f", "invalid capability"},
             {head + "01", "capability without an NFT"},
             {head + "02", "capability without an NFT"},
             {head + "1105", "capability without an NFT"},
             {head + "80", "reserved bitfield bit set"},
             {head + "a1", "reserved bitfield bit set"},
             {head + "9005", "reserved bitfield bit set"},
         }) {
        const auto input = UnhexString(c.hex_);
        auto view = std::string_view{input};
        auto out = std::optional<Value>{};

        try {
            deserialize(view, out);
            ADD_FAILURE() << c.hex_;
        } catch (const std::runtime_error& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr(c.error_)) << c.hex_;
        }
    }

    // What is taken reads back as the same bytes, including forms a token
    // should not have but that round-trip: a commitment without an NFT, no
    // NFT and no amount, an amount of 0 or above 2^63, a long commitment.
    struct Bits
    {
        std::string tail_;
        bool nft_;
        std::uint8_t capability_;
    };
    const auto long_commitment = "4029" + std::string(82u, 'c');

    for (const auto& b : std::vector<Bits>{
             {"20", true, 0},
             {"21", true, 1},
             {"22", true, 2},
             {"00", false, 0},
             {"4001aa", false, 0},
             {"1000", false, 0},
             {"10ff0000000000000080", false, 0},
             {long_commitment, false, 0},
         }) {
        const auto input = UnhexString(head + b.tail_);
        auto view = std::string_view{input};
        auto out = std::optional<Value>{};
        deserialize(view, out);
        ASSERT_TRUE(out.has_value()) << b.tail_;
        EXPECT_EQ(out->nft_, b.nft_) << b.tail_;
        EXPECT_EQ(out->capability_, b.capability_) << b.tail_;
        EXPECT_TRUE(view.empty());
        EXPECT_EQ(Hex(prefix(*out)), Hex(input)) << b.tail_;
    }
}

TEST(CashtokenRecord, StoredFormBothWays)
{
    const auto value = Value{
        category(), true, 2, base::ByteArray{UnhexString("0102")},
        base::Amount{1000}};
    auto record = protobuf::BlockchainTransactionOutput{};
    EXPECT_FALSE(deserialize(record).has_value());
    value.Serialize(record);
    ASSERT_TRUE(record.has_cashtoken());
    EXPECT_EQ(record.cashtoken().version(), 1u);
    EXPECT_EQ(Hex(record.cashtoken().category()), category_hex_);
    EXPECT_EQ(record.cashtoken().capability(), 2u);
    EXPECT_EQ(Hex(record.cashtoken().commitment()), "0102");
    EXPECT_TRUE(record.cashtoken().has_amount());
    const auto back = deserialize(record);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, value);

    // Reusing the member clears what the new value lacks.
    const auto plain = Value{category(), false, 0, std::nullopt, std::nullopt};
    plain.Serialize(record);
    EXPECT_FALSE(record.cashtoken().has_commitment());
    EXPECT_FALSE(record.cashtoken().has_amount());
    EXPECT_EQ(deserialize(record), plain);

    struct Case
    {
        std::string category_;
        std::uint32_t capability_;
        std::string error_;
    };

    for (const auto& c : std::vector<Case>{
             {std::string(31, 'x'), 0, "invalid category"},
             {std::string(33, 'x'), 0, "invalid category"},
             {std::string(32, 'x'), 3, "invalid capability"},
         }) {
        auto bad = protobuf::BlockchainTransactionOutput{};
        bad.mutable_cashtoken()->set_category(c.category_);
        bad.mutable_cashtoken()->set_capability(c.capability_);

        try {
            (void)deserialize(bad);
            ADD_FAILURE();
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string{e.what()}, c.error_);
        }
    }
}

TEST(TokenDescriptor, FromHexText)
{
    const auto descriptor = token::from_hex(
        blockchain::Type::Ethereum, token::Type::erc20,
        "dac17f958d2ee523a2206206994597c13d831ec7");
    EXPECT_EQ(descriptor.host_, blockchain::Type::Ethereum);
    EXPECT_EQ(descriptor.type_, token::Type::erc20);
    EXPECT_EQ(
        Hex(descriptor.id_),
        "dac17f958d2ee523a2206206994597c13d831ec7000000000000000000000000");
    const auto long_id = token::from_hex(
        blockchain::Type::BitcoinCash, token::Type::cashtoken,
        category_hex_ + "ffff");
    EXPECT_EQ(Hex(long_id.id_), category_hex_);
}
}  // namespace
}  // namespace lumvex::blockchain::token::cashtoken
