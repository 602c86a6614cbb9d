#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "lumvex/blockchain/block/Position.hpp"
#include "lumvex/v2/blockchain/database/wallet/Position.hpp"
#include "test/CountingResource.hpp"
#include "test/Hex.hpp"

namespace lumvex::blockchain::database::encoded
{
namespace
{
const auto hash_hex_ = std::string{
    "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f"};

auto hash() -> block::Hash
{
    return block::Hash{test::UnhexString(hash_hex_)};
}

TEST(EncodedPosition, HeightLittleEndianThenTheHashBytes)
{
    struct Case
    {
        block::Position position_;
        std::string hex_;
    };
    const auto zeros = std::string(64, '0');
    const auto cases = std::vector<Case>{
        {{258, hash()}, "0201000000000000" + hash_hex_},
        {{0, hash()}, "0000000000000000" + hash_hex_},
        {block::Position::Null(), "ffffffffffffffff" + zeros},
        {block::Position::Unconfirmed(), "ffffffffffffff7f" + zeros},
        {block::Position::Orphaned(), "0000000000000080" + zeros},
        {{0x0102030405060708, hash()}, "0807060504030201" + hash_hex_},
    };

    for (const auto& [position, hex] : cases) {
        SCOPED_TRACE(hex);
        const auto encoded = Position{position};
        EXPECT_EQ(test::Hex(encoded.Encoded()), hex);
        EXPECT_EQ(encoded.Height(), position.height_);

        const auto read = Position{test::UnhexString(hex)};
        EXPECT_EQ(read.Height(), position.height_);
        EXPECT_EQ(read.Decode(), position);
        EXPECT_EQ(test::Hex(read.Encoded()), hex);
    }
}

TEST(EncodedPosition, OnlyFortyBytesAreAccepted)
{
    for (const auto size : {0U, 8U, 39U, 41U, 80U}) {
        SCOPED_TRACE(size);
        try {
            const auto bad = Position{std::string(size, '\x01')};
            ADD_FAILURE() << bad.Height();
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Input byte range incorrect for Position");
        }
    }

    // Any content: a height outside every chain and a null hash included.
    const auto any = Position{std::string(40, '\xee')};
    EXPECT_EQ(any.Height(), static_cast<block::Height>(0xeeeeeeeeeeeeeeeeULL));
    EXPECT_EQ(any.Decode().hash_.Bytes(), std::string(32, '\xee'));
}

TEST(EncodedPosition, DecodingIsDoneOnceAndKept)
{
    const auto original = block::Position{258, hash()};
    const auto made = Position{original};
    const auto& first = made.Decode();
    EXPECT_EQ(first, original);
    EXPECT_EQ(&first, &made.Decode());

    const auto read = Position{made.Encoded()};
    const auto& decoded = read.Decode();
    EXPECT_EQ(decoded, original);
    EXPECT_EQ(&decoded, &read.Decode());
}

TEST(EncodedPosition, CopiesLiveOnTheAllocatorTheyAreGiven)
{
    auto resource = test::CountingResource{};

    {
        const auto source = Position{block::Position{7, hash()}};
        const auto copy = Position{source, &resource};
        EXPECT_EQ(copy.get_allocator().resource(), &resource);
        EXPECT_EQ(copy.Encoded(), source.Encoded());
        EXPECT_EQ(copy.Decode(), source.Decode());
        EXPECT_GT(resource.live(), 0U);

        auto assigned = Position{block::Position::Null()};
        assigned = copy;
        EXPECT_EQ(assigned.Decode(), copy.Decode());
        EXPECT_EQ(assigned.Height(), 7);
    }

    EXPECT_EQ(resource.live(), 0U);
    EXPECT_EQ(resource.mismatched_, 0U);
}
}  // namespace
}  // namespace lumvex::blockchain::database::encoded
