// The chain's database facade: nothing gets through before Init, and
// everything waiting gets through once it has run.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/blockchain/node/Endpoints.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/blockchain/database/chain/Database.hpp"
#include "lumvex/v2/blockchain/params/ChainData.hpp"
#include "lumvex/v2/blockchain/params/checkpoint/Checkpoint.hpp"
#include "tests/lumvex/v2/blockchain/database/chain/Helpers.hpp"

namespace lumvex::blockchain
{
namespace
{
using namespace std::literals;

class ChainDatabase : public ::testing::Test
{
protected:
    test::FakeSession session_{};
    const api::Session& api_{session_.Self()};
    test::ChainStorage storage_{session_};

    auto make(Type chain) -> std::unique_ptr<Database>
    {
        return std::make_unique<Database>(
            api_, node::Endpoints::Blank(), storage_.Common(), chain,
            filter::gcs::Type::Basic_BIP158, util::alloc::Default{});
    }
};

TEST_F(ChainDatabase, CallsBeforeInitWaitForItAndThenSeeTheStartedDatabase)
{
    const auto chain = Type::UnitTest;
    auto db = make(chain);
    const auto genesis =
        block::Position{0, params::get(chain).Genesis().position_.hash_};
    auto started = std::atomic<int>{0};
    auto tips = std::vector<std::future<block::Position>>{};
    auto checkpoints = std::vector<std::future<block::Position>>{};

    for (auto i = 0; i < 4; ++i) {
        tips.emplace_back(std::async(std::launch::async, [&] {
            ++started;

            return db->BlockTip();
        }));
        checkpoints.emplace_back(std::async(std::launch::async, [&] {
            ++started;

            return db->CurrentCheckpoint();
        }));
    }

    while (started < 8) { std::this_thread::yield(); }

    // Still closed: none of them has an answer.
    for (const auto& tip : tips) {
        EXPECT_EQ(tip.wait_for(50ms), std::future_status::timeout);
    }

    // The node's start: open the gate, then the header oracle imports the
    // genesis header.
    db->Init({});
    db->InitHeader(util::LogTrace(), "test", api_, {});

    for (auto& tip : tips) { EXPECT_EQ(tip.get(), genesis); }

    for (auto& checkpoint : checkpoints) {
        EXPECT_EQ(checkpoint.get(), block::Position::Null());
    }

    EXPECT_EQ(db->CurrentBest({}).Height(), 0);

    // Once open, calls return at once, from any thread.
    EXPECT_EQ(db->BlockTip(), genesis);
    EXPECT_TRUE(db->SetBlockTip(block::Position{1, genesis.hash_}));
    EXPECT_EQ(
        std::async(std::launch::async, [&] { return db->BlockTip(); }).get(),
        (block::Position{1, genesis.hash_}));
}
TEST_F(ChainDatabase, BlocksAreSharedBetweenChainsAndTipsAreNot)
{
    auto one = make(Type::UnitTest);
    auto two = make(Type::Bitcoin_testnet3);
    one->Init({});
    two->Init({});
    auto bytes = std::string(32, 'h');
    const auto hash = block::Hash{bytes};
    const auto block = std::string{"block bytes"};
    const auto stored = one->BlockStore(
        util::LogTrace(), std::span{&hash, 1},
        std::vector<std::string_view>{block}, {});

    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0], block);
    EXPECT_TRUE(two->BlockExists(hash));
    const auto loaded = two->BlockLoad(std::span{&hash, 1}, {});
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0], block);
    EXPECT_TRUE(one->BlockDelete(hash));
    EXPECT_FALSE(two->BlockExists(hash));

    const auto tip = block::Position{7, hash};
    EXPECT_TRUE(one->SetBlockTip(tip));
    EXPECT_EQ(one->BlockTip(), tip);
    EXPECT_EQ(
        two->BlockTip(),
        (block::Position{
            0, params::get(Type::Bitcoin_testnet3).Genesis().position_.hash_}));
}
}  // namespace
}  // namespace lumvex::blockchain
