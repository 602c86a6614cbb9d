// Checkpoint values: heights, the chain data file members, formats, merging
// and upgrading, and the state of a chain's checkpoints as built in.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "lumvex/blockchain/block/Header.hpp"
#include "lumvex/blockchain/block/Position.hpp"
#include "lumvex/blockchain/filter/Hash.hpp"
#include "lumvex/blockchain/filter/Types.hpp"
#include "lumvex/v2/blockchain/params/ChainData.hpp"
#include "lumvex/v2/util/Logger.internal.hpp"
#include "lumvex/v2/blockchain/params/checkpoint/Checkpoint.hpp"
#include "test/Hex.hpp"

namespace lumvex::blockchain::params
{
namespace
{
using namespace std::literals;
using FilterType = filter::gcs::Type;
using ::testing::HasSubstr;
using ::testing::StartsWith;

auto bytes32(char c) -> std::string
{
    return std::string(32, c);
}

auto position(block::Height height, char c) -> block::Position
{
    return {height, block::Hash{bytes32(c)}};
}

auto object(std::string_view json) -> boost::json::object
{
    return boost::json::parse(json).as_object();
}

TEST(CheckpointHeights, MultiplesOfAThousand)
{
    struct Case
    {
        block::Height height_;
        bool checkpoint_;
        block::Height next_;
    };

    for (const auto& c : std::vector<Case>{
             {-1000, false, 0},
             {-5, false, 0},
             {-1, false, 0},
             {0, true, 1000},
             {1, false, 1000},
             {999, false, 1000},
             {1000, true, 2000},
             {1999, false, 2000},
             {2000, true, 3000},
         }) {
        EXPECT_EQ(is_checkpoint(c.height_), c.checkpoint_) << c.height_;
        EXPECT_EQ(next_checkpoint(c.height_), c.next_) << c.height_;
    }
}

TEST(CheckpointFile, DecodesAndEncodesItsMembers)
{
    const auto in = object(R"({
        "height": 1000,
        "time": 1231006505,
        "current_block_hash": "1111111111111111111111111111111111111111111111111111111111111111",
        "prior_block_hash": "2222222222222222222222222222222222222222222222222222222222222222",
        "work": "03e9",
        "cfilter_data": [
            {"type": "88", "cfheader": "3333333333333333333333333333333333333333333333333333333333333333",
             "prior_cfheader": "4444444444444444444444444444444444444444444444444444444444444444",
             "cfhash": "5555555555555555555555555555555555555555555555555555555555555555"},
            {"type": "0", "cfilter": "017fa880"}
        ]})");
    auto checkpoint = Checkpoint{};
    checkpoint.Decode(1000, in);
    EXPECT_EQ(checkpoint.time_.time_since_epoch().count(), 1231006505000000);
    EXPECT_EQ(checkpoint.position_, position(1000, '\x11'));
    EXPECT_EQ(checkpoint.prior_, position(999, '\x22'));
    EXPECT_EQ(checkpoint.work_.AsHex(), "03e9");
    EXPECT_EQ(
        test::Hex(checkpoint.cfheaders_.at(FilterType::ES).Bytes()),
        "3333333333333333333333333333333333333333333333333333333333333333");
    EXPECT_EQ(
        test::Hex(checkpoint.cfilters_.at(FilterType::Basic_BIP158).Bytes()),
        "017fa880");
    EXPECT_FALSE(checkpoint.cfheaders_.contains(FilterType::Basic_BIP158));
    EXPECT_TRUE(checkpoint.IsCurrentFormat());
    EXPECT_TRUE(checkpoint.IsCurrentFormat(FilterType::ES));
    EXPECT_FALSE(checkpoint.IsCurrentFormat(FilterType::Basic_BIP158));

    auto out = boost::json::object{};
    checkpoint.Encode(out);
    EXPECT_EQ(out.at("height").as_int64(), 1000);
    EXPECT_EQ(out.at("time").to_number<std::int64_t>(), 1231006505);
    EXPECT_EQ(out.at("work").as_string(), "03e9");
    EXPECT_FALSE(out.contains("block_contents"));
    const auto& filters = out.at("cfilter_data").as_array();
    ASSERT_EQ(filters.size(), 2u);
    // Ascending type, the type as decimal text, only the members it has.
    EXPECT_EQ(filters.at(0).at("type").as_string(), "0");
    EXPECT_EQ(filters.at(0).as_object().size(), 2u);
    EXPECT_EQ(filters.at(1).at("type").as_string(), "88");
    EXPECT_EQ(filters.at(1).as_object().size(), 4u);
    auto again = Checkpoint{};
    again.Decode(1000, out);
    auto twice = boost::json::object{};
    again.Encode(twice);
    EXPECT_EQ(twice, out);
}

TEST(CheckpointFile, TimesAndAbsentMembers)
{
    auto checkpoint = Checkpoint{};
    checkpoint.time_ = Time{std::chrono::microseconds{1'999'999}};
    auto out = boost::json::object{};
    checkpoint.Encode(out);
    // Seconds, truncated.
    EXPECT_EQ(out.at("time").to_number<std::int64_t>(), 1);
    // A null work and an empty block are not written; the filters always
    // are.
    EXPECT_FALSE(out.contains("work"));
    EXPECT_FALSE(out.contains("block_contents"));
    ASSERT_TRUE(out.contains("cfilter_data"));
    EXPECT_TRUE(out.at("cfilter_data").as_array().empty());

    auto partial = Checkpoint{};
    partial.Decode(7, object(R"({"height": 7})"));
    EXPECT_EQ(partial.position_.height_, 7);
    EXPECT_EQ(partial.prior_.height_, 6);
    EXPECT_TRUE(partial.position_.hash_.IsNull());
    EXPECT_TRUE(partial.work_.IsNull());
    EXPECT_EQ(partial.time_, Time{});
}

TEST(CheckpointFileDeathTest, BuiltInDataThatDoesNotDecodeEndsTheProcess)
{
    util::log::internal::set_fatal_delay({});

    for (const auto* json : {
             R"({"cfilter_data": [{"cfheader": "00"}]})",
             R"({"cfilter_data": [{"type": "x8"}]})",
             R"({"current_block_hash": "zz"})",
             R"({"current_block_hash": "1111"})",
             R"({"time": "soon"})",
         }) {
        const auto in = object(json);
        EXPECT_DEATH(
            {
                auto checkpoint = Checkpoint{};
                checkpoint.Decode(0, in);
            },
            "")
            << json;
    }
}

TEST(CheckpointFormat, FilterFormatAtGenesisAndAbove)
{
    auto checkpoint = Checkpoint{};
    checkpoint.position_ = position(0, '\x01');
    checkpoint.cfheaders_.emplace(
        FilterType::ES, filter::gcs::Header{bytes32('\x02')});
    checkpoint.prior_cfheaders_.emplace(FilterType::ES, filter::gcs::Header{});
    checkpoint.cfhashes_.emplace(
        FilterType::ES, filter::gcs::Hash{bytes32('\x03')});
    EXPECT_TRUE(checkpoint.IsCurrentFormat(FilterType::ES));
    // Above height 0 the parent's filter header must be known.
    checkpoint.position_ = position(1000, '\x01');
    EXPECT_FALSE(checkpoint.IsCurrentFormat(FilterType::ES));
    checkpoint.prior_cfheaders_.insert_or_assign(
        FilterType::ES, filter::gcs::Header{bytes32('\x04')});
    EXPECT_TRUE(checkpoint.IsCurrentFormat(FilterType::ES));
    checkpoint.cfhashes_.insert_or_assign(FilterType::ES, filter::gcs::Hash{});
    EXPECT_FALSE(checkpoint.IsCurrentFormat(FilterType::ES));
}

TEST(CheckAssignPosition, InvalidTargetsTakeTheSource)
{
    const auto a = position(5, '\x0a');
    const auto b = position(5, '\x0b');
    auto target = block::Position{};
    check_assign_position(target, a);
    EXPECT_EQ(target, a);
    check_assign_position(target, a);
    EXPECT_EQ(target, a);

    try {
        check_assign_position(target, b);
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(
            std::string{e.what()},
            "wrong position: expected " + a.Print() + ",  got" + b.Print());
    }

    EXPECT_EQ(target, a);

    try {
        check_assign_position(target, block::Position{});
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "invalid position");
    }
}

TEST(CheckpointMerge, FillsWhatIsMissing)
{
    auto mine = Checkpoint{};
    mine.position_ = position(2000, '\x01');
    mine.cfheaders_.emplace(
        FilterType::ES, filter::gcs::Header{bytes32('\x02')});
    auto other = Checkpoint{};
    other.time_ = Time{std::chrono::seconds{100}};
    other.position_ = position(2000, '\x01');
    other.prior_ = position(1999, '\x05');
    other.cfheaders_.emplace(
        FilterType::ES, filter::gcs::Header{bytes32('\x06')});
    other.cfhashes_.emplace(FilterType::ES, filter::gcs::Hash{bytes32('\x07')});
    other.block_ = base::ByteArray{"block"sv};
    other.work_ = Work{util::is_hex_, "03e9"};
    mine.Merge(other);
    EXPECT_EQ(mine.time_, other.time_);
    EXPECT_EQ(mine.prior_, other.prior_);
    EXPECT_EQ(
        mine.cfheaders_.at(FilterType::ES),
        other.cfheaders_.at(FilterType::ES));
    EXPECT_EQ(mine.cfhashes_.size(), 1u);
    EXPECT_EQ(mine.block_.Bytes(), "block"sv);
    EXPECT_EQ(mine.work_.AsHex(), "03e9");
    // What this checkpoint knows stays.
    auto later = Checkpoint{other};
    later.time_ = Time{std::chrono::seconds{200}};
    later.work_ = Work{util::is_hex_, "ff"};
    later.block_ = base::ByteArray{"other"sv};
    mine.Merge(later);
    EXPECT_EQ(mine.time_, other.time_);
    EXPECT_EQ(mine.work_.AsHex(), "03e9");
    EXPECT_EQ(mine.block_.Bytes(), "block"sv);
    // Another block's checkpoint is refused.
    auto elsewhere = Checkpoint{};
    elsewhere.position_ = position(2000, '\x09');
    EXPECT_THROW(mine.Merge(elsewhere), std::runtime_error);
}

TEST(CheckpointUpgrade, FilterValuesAreCheckedBeforeAnyIsStored)
{
    struct Case
    {
        block::Height height_;
        bool prior_;
        bool header_;
        bool hash_;
        std::optional<std::string> error_;
    };
    const auto genesis = position(0, '\x01');

    for (const auto& c : std::vector<Case>{
             {0, false, true, true, std::nullopt},
             {1000, false, true, true, "invalid parent cfheader"},
             {1000, true, false, true, "invalid cfheader"},
             {1000, true, true, false, "invalid cfilter hash"},
             {1000, true, true, true, std::nullopt},
         }) {
        auto checkpoint = Checkpoint{};
        const auto at = position(c.height_, '\x01');
        const auto prior = c.prior_ ? filter::gcs::Header{bytes32('\x02')}
                                    : filter::gcs::Header{};
        const auto header = c.header_ ? filter::gcs::Header{bytes32('\x03')}
                                      : filter::gcs::Header{};
        const auto hash =
            c.hash_ ? filter::gcs::Hash{bytes32('\x04')} : filter::gcs::Hash{};

        try {
            checkpoint.Upgrade(at, FilterType::ES, prior, header, hash);
            EXPECT_FALSE(c.error_.has_value()) << c.height_;
            EXPECT_TRUE(checkpoint.IsCurrentFormat(FilterType::ES));
        } catch (const std::runtime_error& e) {
            ASSERT_TRUE(c.error_.has_value());
            EXPECT_EQ(std::string{e.what()}, *c.error_);
            EXPECT_TRUE(checkpoint.cfheaders_.empty());
            EXPECT_TRUE(checkpoint.cfhashes_.empty());
        }
    }

    auto checkpoint = Checkpoint{};
    checkpoint.position_ = genesis;
    EXPECT_THROW(
        checkpoint.Upgrade(
            position(0, '\x05'), FilterType::ES, {},
            filter::gcs::Header{bytes32('\x03')},
            filter::gcs::Hash{bytes32('\x04')}),
        std::runtime_error);
}

TEST(CheckpointUpgrade, BlankHeadersAreRefused)
{
    auto checkpoint = Checkpoint{};
    const auto header = block::Header{};

    try {
        checkpoint.Upgrade(header);
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "invalid header");
    }

    EXPECT_THROW((void)Checkpoint::Factory(header), std::runtime_error);
    EXPECT_TRUE(checkpoint.work_.IsNull());
}

TEST(CheckpointState, ChainsWithOnlyAGenesisEntry)
{
    for (const auto chain : {Type::Algorand, Type::UnitTest, Type::Ethereum}) {
        SCOPED_TRACE(static_cast<unsigned>(chain));
        const auto& data = get(chain);
        const auto all = data.Checkpoints({});
        ASSERT_EQ(all.size(), 1u);
        EXPECT_EQ(all.front().position_.height_, 0);
        EXPECT_EQ(data.HeaderCheckpoint().position_, data.Genesis().position_);
        EXPECT_EQ(data.DefaultCheckpoint().position_, data.Genesis().position_);
        const auto now = Time{std::chrono::seconds{2'000'000'000}};
        EXPECT_EQ(data.BirthDate(now), data.Genesis().position_);
        EXPECT_EQ(data.BirthDate(Time{}), data.Genesis().position_);
        EXPECT_EQ(data.CfheaderBefore(FilterType::ES, 0), 0);
        EXPECT_EQ(data.CfheaderBefore(FilterType::ES, 1000000), 0);
        EXPECT_EQ(data.HighestCheckpoint(FilterType::ES).position_.height_, 0);
        EXPECT_FALSE(data.CheckpointAt(1000).has_value());
        EXPECT_TRUE(data.CheckpointAt(0).has_value());
    }

    const auto& bitcoin = get(Type::Bitcoin);
    EXPECT_EQ(
        bitcoin.CfheaderAt(FilterType::ES, 0),
        bitcoin.Genesis().cfheaders_.at(FilterType::ES));
    EXPECT_FALSE(bitcoin.CfheaderAt(FilterType::ES, 1).has_value());
    EXPECT_FALSE(
        bitcoin.CfheaderAt(FilterType::Basic_BCHVariant, 0).has_value());
    EXPECT_EQ(bitcoin.HighestCheckpoint(FilterType::ES).position_.height_, 0);
}
}  // namespace
}  // namespace lumvex::blockchain::params
