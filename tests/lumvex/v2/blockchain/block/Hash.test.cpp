#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "lumvex/base/Amount.hpp"
#include "lumvex/blockchain/Hash.hpp"
#include "lumvex/blockchain/block/Hash.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/util/Writer.hpp"
#include "test/Hex.hpp"

namespace lumvex::blockchain
{
namespace
{
auto one_first() -> std::string
{
    auto out = std::string(32u, '\0');
    out[0] = '\x01';

    return out;
}

TEST(BlockchainHash, ByteViewsOtherThanThirtyTwoBytesAreRefused)
{
    struct Case
    {
        std::size_t size_;
        bool accepted_;
    };
    const Case cases[] = {{0u, false}, {31u, false}, {32u, true}, {33u, false}};

    for (const auto& [size, accepted] : cases) {
        const auto bytes = std::string(size, '\x5a');

        if (accepted) {
            EXPECT_EQ(Hash{bytes}.Bytes(), bytes);
            EXPECT_EQ(block::Hash{bytes}.Bytes(), bytes);
        } else {
            try {
                (void)transaction::Hash{bytes};
                ADD_FAILURE() << size << " bytes were accepted";
            } catch (const std::out_of_range& e) {
                const auto expected =
                    "input size " + std::to_string(size) + " vs expected 32";
                EXPECT_EQ(std::string{e.what()}.rfind(expected, 0), 0u)
                    << e.what();
            }
        }
    }
}

TEST(BlockchainHash, HexTextDecodesInStoredOrderOrThrowsInvalidHash)
{
    const auto digits = std::string{
        "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f"};
    struct Case
    {
        std::string text_;
        std::string expected_;  // empty: throws
    };
    const Case cases[] = {
        {digits, digits},
        {"0x" + digits, digits},
        {"0X" + digits, digits},
        // 63 digits read as if a leading zero were there
        {digits.substr(1), digits},
        {"", std::string(64u, '0')},
        {digits.substr(2), ""},
        {digits + "00", ""},
    };

    for (const auto& [text, expected] : cases) {
        if (expected.empty()) {
            try {
                (void)transaction::Hash{util::is_hex_, text};
                ADD_FAILURE() << text << " decoded";
            } catch (const std::runtime_error& e) {
                EXPECT_EQ(std::string_view{e.what()}, "invalid hash");
            }
        } else {
            EXPECT_EQ(transaction::Hash(util::is_hex_, text).AsHex(), expected)
                << text;
        }
    }
}

TEST(BlockchainHash, NumberFormIsTheBytesReversedAndRoundTrips)
{
    const auto hash = Hash{one_first()};

    EXPECT_EQ(hash.AsAmount(), base::Amount{1});
    EXPECT_EQ(hash_to_number(hash), std::string(63u, '0') + "1");
    EXPECT_EQ(hash_to_number(Hash{}), std::string(64u, '0'));

    const auto genesis = std::string{
        "000000000019d6689c085ae165831e934ff763ae46a2a6c172b3f1b60a8ce26f"};
    auto bytes = std::string{};
    ASSERT_TRUE(number_to_hash(util::is_hex_, genesis, util::writer(bytes)));
    EXPECT_EQ(
        test::Hex(bytes),
        "6fe28c0ab6f1b372c1a6a246ae63f74f931e8365e15a089c68d6190000000000");
    EXPECT_EQ(hash_to_number(Hash{bytes}), genesis);
}

TEST(BlockchainHash, NumberToHashWritesNothingForEmptyOrBadText)
{
    for (const auto* text : {"", "0"}) {
        auto bytes = std::string{"untouched"};

        EXPECT_FALSE(number_to_hash(util::is_hex_, text, util::writer(bytes)))
            << text;
        EXPECT_EQ(bytes, "untouched");
    }
}

TEST(BlockchainHash, TransactionIdsHashAsTheirFirstEightBytes)
{
    auto bytes = std::string(32u, '\0');
    bytes[0] = '\x01';
    bytes[7] = '\x80';
    bytes[8] = '\xff';  // beyond the first eight: ignored

    EXPECT_EQ(
        std::hash<transaction::Hash>{}(transaction::Hash{bytes}),
        std::size_t{0x8000000000000001u});
}

TEST(BlockchainHash, BlockHashNullIsAllZero)
{
    EXPECT_TRUE(block::Hash::Null().IsNull());
    EXPECT_EQ(block::Hash::Null(), block::Hash{});
    EXPECT_FALSE(block::Hash{one_first()}.IsNull());
}
}  // namespace
}  // namespace lumvex::blockchain
