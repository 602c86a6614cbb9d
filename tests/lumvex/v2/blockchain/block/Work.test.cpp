#include <gtest/gtest.h>

#include <compare>
#include <string>

#include "lumvex/base/Amount.hpp"
#include "lumvex/blockchain/Work.hpp"
#include "lumvex/blockchain/block/Header.hpp"
#include "lumvex/v2/blockchain/block/Work.internal.hpp"
#include "test/CountingResource.hpp"

namespace lumvex::blockchain
{
namespace
{
auto hex(std::string_view text) -> Work
{
    return Work{util::is_hex_, text};
}

TEST(ChainWork, NullWorkIsEmptyAndEqualsZero)
{
    EXPECT_TRUE(Work{}.IsNull());
    EXPECT_EQ(Work{}, Work::Null());
    EXPECT_EQ(Work{}.AsHex(), "");
    EXPECT_TRUE(hex("").IsNull());
    // A zero counts as null.
    EXPECT_EQ(Work::Null(), hex("00"));
    EXPECT_EQ(hex("00").AsHex(), "00");
}

TEST(ChainWork, HexTextReadsABigEndianIntegerRoundedTo53Bits)
{
    struct Case
    {
        std::string_view in_;
        std::string_view out_;
    };
    const Case cases[] = {
        {"01", "01"},
        {"0100", "0100"},
        {"000100", "0100"},
        {"1fffffffffffff", "1fffffffffffff"},        // 53 bits: exact
        {"ffffffffffffffff", "010000000000000000"},  // 64 bits: rounded
        {"0101010101010101", "0101010101010100"},
    };

    for (const auto& [in, out] : cases) {
        EXPECT_EQ(hex(in).AsHex(), out) << in;
    }
}

TEST(ChainWork, TextThatDoesNotDecodeGivesNullWork)
{
    EXPECT_TRUE(hex("0").IsNull());
    EXPECT_TRUE(hex("zz").IsNull());
}

TEST(ChainWork, AdditionKeepsNullOnTheLeftAndIgnoresItOnTheRight)
{
    const auto w = hex("0100");

    EXPECT_TRUE((Work::Null() + w).IsNull());
    EXPECT_EQ((w + Work::Null()).AsHex(), "0100");
    EXPECT_EQ((w + hex("02")).AsHex(), "0102");
    EXPECT_EQ((hex("03e8") + hex("01")).AsHex(), "03e9");
}

TEST(ChainWork, NullSortsBelowEveryNumber)
{
    EXPECT_LT(Work::Null(), hex("01"));
    EXPECT_GT(hex("02"), hex("01"));
    EXPECT_EQ(Work::Null() <=> Work{}, std::partial_ordering::equivalent);
    EXPECT_NE(Work::Null(), hex("01"));
}

TEST(ChainWork, WorkOfATargetIsTheChainLimitDividedByIt)
{
    const auto limit = block::decode_difficulty(0x1d00ffffu);

    EXPECT_EQ(Work(limit, Type::Bitcoin).AsHex(), "01");
    EXPECT_EQ(Work(limit / 2, Type::Bitcoin).AsHex(), "02");
    EXPECT_EQ(Work(limit / 1000, Type::Bitcoin).AsHex(), "03e8");
    // Easier than the limit: exactly one.
    EXPECT_EQ(Work(limit + base::Amount{1}, Type::Bitcoin).AsHex(), "01");
    EXPECT_EQ(
        Work(block::decode_difficulty(0x1b0404cbu), Type::Bitcoin).AsHex(),
        "3fb3");
}

TEST(ChainWork, ATargetOfZeroIsNullWorkAndAddsNothing)
{
    const auto chain = hex("0100");
    // Every compact form that expands to zero: no mantissa, a mantissa
    // shifted out, and the plain zero.
    for (const auto compact : {0x00000000u, 0x1d000000u, 0x01003456u}) {
        SCOPED_TRACE(compact);
        const auto target = block::decode_difficulty(compact);
        ASSERT_EQ(target, base::Amount{0});

        for (const auto& work :
             {Work(target, Type::Bitcoin),
              internal::work_of_compact(compact, Type::Bitcoin, {})}) {
            EXPECT_TRUE(work.IsNull());
            EXPECT_EQ(work.AsHex(), "");
            EXPECT_EQ(work.Internal().Decimal({}), "");
            EXPECT_LT(work, hex("01"));
            EXPECT_EQ(chain + work, chain);
            EXPECT_EQ((chain + work).AsHex(), "0100");
        }
    }
}

TEST(ChainWork, WorkOfACompactTargetEqualsTheWorkOfItsExpansion)
{
    const std::uint32_t compacts[] = {
        0x1d00ffffu, 0x1b0404cbu,
        0x170331dbu,  // a recent Bitcoin target
        0x1d010000u,  // easier than the limit: one
        0x207fffffu,
        0x1d80ffffu,  // the sign bit is ignored here
        0x03123456u,
        0x02123456u,  // shifted right: the slow path
        0x01000001u,  // zero after the shift
        0x00000000u, 0x22000001u,
    };

    for (const auto compact : compacts) {
        const auto fast = internal::work_of_compact(compact, Type::Bitcoin, {});
        const auto slow =
            Work{block::decode_difficulty(compact), Type::Bitcoin};

        EXPECT_EQ(fast.AsHex(), slow.AsHex()) << std::hex << compact;
        EXPECT_EQ(fast.Internal().Decimal({}), slow.Internal().Decimal({}))
            << std::hex << compact;
    }
}

TEST(ChainWork, MovingLeavesTheSourceNullAndCopiesUseTheirOwnResource)
{
    auto resource = test::CountingResource{};
    auto source = hex("0100");
    auto moved = Work{std::move(source)};

    EXPECT_TRUE(source.IsNull());
    EXPECT_EQ(moved.AsHex(), "0100");

    {
        auto copy = Work{moved, &resource};

        EXPECT_EQ(copy.get_allocator().resource(), &resource);
        EXPECT_EQ(copy.AsHex(), "0100");

        auto across = Work{std::move(moved), &resource};
        EXPECT_EQ(across.AsHex(), "0100");
        EXPECT_TRUE(moved.IsNull());

        copy = hex("02");
        EXPECT_EQ(copy.AsHex(), "02");
        EXPECT_EQ(copy.get_allocator().resource(), &resource);
    }

    EXPECT_EQ(resource.live(), 0u);
    EXPECT_EQ(resource.mismatched_, 0u);
}
}  // namespace
}  // namespace lumvex::blockchain
