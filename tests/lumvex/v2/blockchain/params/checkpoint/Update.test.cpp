// Changing a chain's checkpoints at run time. A program of its own: the
// changes stay for the life of the process.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>

#include "lumvex/blockchain/block/Position.hpp"
#include "lumvex/blockchain/filter/Hash.hpp"
#include "lumvex/blockchain/filter/Types.hpp"
#include "lumvex/util/Bytes.hpp"
#include "lumvex/v2/blockchain/params/ChainData.hpp"
#include "lumvex/v2/blockchain/params/checkpoint/Checkpoint.hpp"

namespace lumvex::blockchain::params
{
namespace
{
using FilterType = filter::gcs::Type;

auto bytes32(char c) -> std::string
{
    return std::string(32, c);
}

TEST(AddOrUpdate, RefusesNegativeHeightsAndEmptyFunctions)
{
    const auto& data = get(Type::Litecoin);

    try {
        data.AddOrUpdate(-1, [](Checkpoint&) {});
        ADD_FAILURE();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "invalid height");
    }

    try {
        data.AddOrUpdate(1000, {});
        ADD_FAILURE();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "invalid modification function");
    }

    EXPECT_EQ(data.Checkpoints({}).size(), 1u);
}

TEST(AddOrUpdate, EntriesKeepTheirHeights)
{
    const auto& data = get(Type::Dash_testnet3);
    data.AddOrUpdate(5000, [](Checkpoint& checkpoint) {
        checkpoint.position_ = block::Position{7, block::Hash{bytes32('\x01')}};
        checkpoint.prior_.height_ = 12;
    });
    const auto added = data.CheckpointAt(5000);
    ASSERT_TRUE(added.has_value());
    EXPECT_EQ(added->position_.height_, 5000);
    EXPECT_EQ(added->prior_.height_, 4999);
    EXPECT_EQ(added->position_.hash_, block::Hash{bytes32('\x01')});
    // The copies made at start-up stay as built in.
    EXPECT_EQ(data.DefaultCheckpoint().position_.height_, 0);
    EXPECT_EQ(data.Genesis().position_.height_, 0);
    EXPECT_EQ(data.Checkpoints({}).size(), 2u);
    // Without a parent hash it is no header checkpoint.
    EXPECT_EQ(data.HeaderCheckpoint().position_.height_, 0);
}

TEST(AddOrUpdate, FilterAndBirthDateQueriesSeeNewEntries)
{
    const auto& data = get(Type::Namecoin);
    const auto time = Time{std::chrono::seconds{1'600'000'000}};
    const auto day = std::chrono::microseconds{86'400'000'000};

    for (const auto height : {1000, 2000}) {
        data.AddOrUpdate(height, [&](Checkpoint& checkpoint) {
            checkpoint.time_ = time + (height / 1000) * day;
            checkpoint.position_.hash_ =
                block::Hash{bytes32(static_cast<char>(height / 1000))};
            checkpoint.prior_.hash_ = block::Hash{bytes32('\x09')};
            checkpoint.work_ = Work{util::is_hex_, "0100"};
            checkpoint.cfheaders_.insert_or_assign(
                FilterType::ES, filter::gcs::Header{bytes32('\x0e')});
        });
    }

    const auto second = time + 2 * day;
    const auto margin = std::chrono::microseconds{1'209'600'000'000};
    // Exactly 14 days after the checkpoint's time, and one microsecond less.
    EXPECT_EQ(data.BirthDate(second + margin).height_, 2000);
    EXPECT_EQ(
        data.BirthDate(second + margin - std::chrono::microseconds{1}).height_,
        1000);
    EXPECT_EQ(data.BirthDate(time).height_, 0);
    EXPECT_EQ(data.HeaderCheckpoint().position_.height_, 2000);
    EXPECT_EQ(data.HighestCheckpoint(FilterType::ES).position_.height_, 2000);
    EXPECT_EQ(
        data.HighestCheckpoint(FilterType::Basic_BCHVariant).position_.height_,
        0);
    EXPECT_EQ(data.CfheaderBefore(FilterType::ES, 2000), 1000);
    EXPECT_EQ(data.CfheaderBefore(FilterType::ES, 2001), 2000);
    EXPECT_EQ(data.CfheaderBefore(FilterType::ES, 1000), 0);
    EXPECT_EQ(
        data.CfheaderAt(FilterType::ES, 1000),
        filter::gcs::Header{bytes32('\x0e')});
    const auto all = data.Checkpoints({});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all.at(1).position_.height_, 1000);
    EXPECT_EQ(all.at(2).position_.height_, 2000);
}
}  // namespace
}  // namespace lumvex::blockchain::params
