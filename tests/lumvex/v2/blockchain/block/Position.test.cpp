#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_set>

#include "lumvex/blockchain/block/Position.hpp"
#include "lumvex/protobuf/BlockchainBlockPosition.pb.h"
#include "lumvex/util/Logger.hpp"

namespace lumvex::blockchain::block
{
namespace
{
auto hash_of(char first) -> block::Hash
{
    auto bytes = std::string(32u, '\0');
    bytes[0] = first;

    return block::Hash{bytes};
}

TEST(BlockPosition, DefaultIsTheNullPositionAndIsNotValid)
{
    const auto position = Position{};

    EXPECT_EQ(position, Position::Null());
    EXPECT_FALSE(position.IsValid());
    EXPECT_EQ(position.height_, -1);
    EXPECT_EQ(position.Print(), std::string(64u, '0') + " at height -1");
    EXPECT_EQ(Position::Orphaned().height_, std::numeric_limits<Height>::min());
    EXPECT_EQ(
        Position::Unconfirmed().height_, std::numeric_limits<Height>::max());
    EXPECT_TRUE(Position::Orphaned().hash_.IsNull());
    EXPECT_TRUE(Position::Unconfirmed().hash_.IsNull());
}

TEST(BlockPosition, ValidNeedsAHeightOfZeroOrMoreAndANonNullHash)
{
    EXPECT_TRUE(Position(5, hash_of('a')).IsValid());
    EXPECT_TRUE(Position(0, hash_of('a')).IsValid());
    EXPECT_FALSE(Position(0, block::Hash{}).IsValid());
    EXPECT_FALSE(Position(-1, hash_of('a')).IsValid());
}

TEST(BlockPosition, ReplacementComparesHeightsThenHashes)
{
    struct Case
    {
        Position lhs_;
        Position rhs_;
        bool replaced_;
        bool notReplaced_;
    };
    const auto a = hash_of('a');
    const auto b = hash_of('b');
    const Case cases[] = {
        {{10, a}, {9, b}, true, true},
        {{9, a}, {10, b}, false, false},
        {{10, a}, {10, a}, false, true},
        // equal heights, other hash: both answers are true
        {{10, a}, {10, b}, true, true},
        {Position::Unconfirmed(), {1000, a}, true, true},
        {Position::Orphaned(), {0, a}, false, false},
        {Position::Orphaned(), Position::Orphaned(), false, true},
    };

    for (const auto& [lhs, rhs, replaced, notReplaced] : cases) {
        EXPECT_EQ(lhs.IsReplacedBy(rhs), replaced)
            << lhs.Print() << " / " << rhs.Print();
        EXPECT_EQ(lhs.NotReplacedBy(rhs), notReplaced)
            << lhs.Print() << " / " << rhs.Print();
    }
}

TEST(BlockPosition, OrderIsByHeightThenByHashBytes)
{
    EXPECT_LT(Position(1, hash_of('z')), Position(2, hash_of('a')));
    EXPECT_LT(Position(2, hash_of('a')), Position(2, hash_of('b')));
    EXPECT_LT(Position::Orphaned(), Position::Null());
    EXPECT_GT(Position::Unconfirmed(), Position(1, hash_of('a')));
}

TEST(BlockPosition, MoveAssignmentExchangesTheTwoPositions)
{
    auto target = Position{3, hash_of('t')};
    auto source = Position{7, hash_of('s')};
    target = std::move(source);

    EXPECT_EQ(target, Position(7, hash_of('s')));
    EXPECT_EQ(source, Position(3, hash_of('t')));

    auto self = Position{4, hash_of('x')};
    const auto& alias = self;
    self = alias;
    EXPECT_EQ(self, Position(4, hash_of('x')));
}

TEST(BlockPosition, RecordRoundTripsAndPositionsBelowMinusOneAreRefused)
{
    for (const auto& position :
         {Position::Null(), Position(840000, hash_of('q'))}) {
        auto record = protobuf::BlockchainBlockPosition{};

        ASSERT_TRUE(position.Serialize(record));
        EXPECT_EQ(record.version(), 1u);
        EXPECT_EQ(Position{record}, position);
    }

    auto record = protobuf::BlockchainBlockPosition{};
    record.set_height(12);
    EXPECT_FALSE(Position::Orphaned().Serialize(record));
    EXPECT_FALSE(Position(-2, hash_of('a')).Serialize(record));
    EXPECT_EQ(record.height(), 12) << "the output must stay untouched";
}

TEST(BlockPosition, InvalidRecordsThrow)
{
    auto good = protobuf::BlockchainBlockPosition{};
    good.set_version(1);
    good.set_height(2);
    good.set_hash(std::string(32u, '\x01'));
    auto undefined = good;
    undefined.set_version(2);
    auto shortHash = good;
    shortHash.set_hash(std::string(31u, '\x01'));
    auto unversioned = good;
    unversioned.clear_version();
    auto low = good;
    low.set_height(-2);

    for (const auto* record : {&undefined, &shortHash, &unversioned, &low}) {
        try {
            (void)Position{*record};
            ADD_FAILURE() << record->ShortDebugString();
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(
                std::string_view{e.what()},
                "invalid protobuf::BlockchainBlockPosition");
        }
    }

    EXPECT_EQ(Position{good}.height_, 2);
}

TEST(BlockPosition, LogLinesCarryItsText)
{
    const auto position = Position{840000, hash_of('\x01')};
    testing::internal::CaptureStderr();
    util::LogError()("best block ")(position).Flush();
    const auto written = testing::internal::GetCapturedStderr();

    EXPECT_NE(
        written.find(
            "best block 01" + std::string(62u, '0') + " at height 840000"),
        std::string::npos)
        << written;
}

TEST(BlockPosition, HashDependsOnHeightAndHash)
{
    const auto hasher = std::hash<Position>{};
    const auto a = Position{5, hash_of('a')};

    EXPECT_EQ(hasher(a), hasher(Position{5, hash_of('a')}));

    auto seen = std::unordered_set<std::size_t>{};
    seen.insert(hasher(a));
    seen.insert(hasher(Position{6, hash_of('a')}));
    seen.insert(hasher(Position{5, hash_of('b')}));
    EXPECT_EQ(seen.size(), 3u);
}
}  // namespace
}  // namespace lumvex::blockchain::block
