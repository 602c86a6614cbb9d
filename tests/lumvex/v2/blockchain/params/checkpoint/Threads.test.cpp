// The chain data and checkpoint state used from several threads at once:
// the first params::get, and checkpoint changes racing with queries.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/block/Position.hpp"
#include "lumvex/blockchain/filter/Hash.hpp"
#include "lumvex/blockchain/filter/Types.hpp"
#include "lumvex/v2/blockchain/params/ChainData.hpp"
#include "lumvex/v2/blockchain/params/checkpoint/Checkpoint.hpp"

namespace lumvex::blockchain::params
{
namespace
{
using FilterType = filter::gcs::Type;

TEST(ChainDataThreads, FirstCallersShareOneObjectPerChain)
{
    constexpr auto threads = 8;
    auto seen = std::vector<const ChainData*>(threads, nullptr);
    auto genesis = std::vector<const Checkpoint*>(threads, nullptr);
    auto keys = std::vector<std::size_t>(threads, 0);
    auto start = std::atomic<bool>{false};
    auto workers = std::vector<std::thread>{};

    for (auto i = 0; i < threads; ++i) {
        workers.emplace_back([&, i] {
            while (false == start.load()) { std::this_thread::yield(); }

            seen[i] = &get(Type::Bitcoin);
            genesis[i] = &seen[i]->Genesis();
            keys[i] = allowed_keys(Type::Solana).size() +
                      is_descended_from(Type::eCash, Type::Bitcoin);
        });
    }

    start.store(true);

    for (auto& worker : workers) { worker.join(); }

    for (auto i = 1; i < threads; ++i) {
        EXPECT_EQ(seen[i], seen[0]);
        EXPECT_EQ(genesis[i], genesis[0]);
        EXPECT_EQ(keys[i], 2u);
    }
}

TEST(ChainDataThreads, ChangesRaceWithQueries)
{
    const auto& data = get(Type::BitcoinSV_testnet3);
    constexpr auto writers = 3;
    constexpr auto rounds = 50;
    auto start = std::atomic<bool>{false};
    auto workers = std::vector<std::thread>{};

    for (auto w = 0; w < writers; ++w) {
        workers.emplace_back([&, w] {
            while (false == start.load()) { std::this_thread::yield(); }

            for (auto r = 0; r < rounds; ++r) {
                const auto height = std::int64_t{1000} * (1 + r);
                data.AddOrUpdate(height, [&](Checkpoint& checkpoint) {
                    checkpoint.position_.hash_ =
                        block::Hash{std::string(32, static_cast<char>(1 + w))};
                    checkpoint.cfheaders_.insert_or_assign(
                        FilterType::ES,
                        filter::gcs::Header{std::string(32, '\x0e')});
                });
            }
        });
    }

    auto reads = std::atomic<int>{0};

    for (auto q = 0; q < 3; ++q) {
        workers.emplace_back([&] {
            while (false == start.load()) { std::this_thread::yield(); }

            for (auto r = 0; r < rounds; ++r) {
                const auto all = data.Checkpoints({});

                for (auto i = 1U; i < all.size(); ++i) {
                    EXPECT_LT(
                        all[i - 1].position_.height_, all[i].position_.height_);
                }

                (void)data.CfheaderBefore(FilterType::ES, 1000000);
                (void)data.HighestCheckpoint(FilterType::ES);
                (void)data.HeaderCheckpoint();
                (void)data.BirthDate(Time{std::chrono::seconds{2'000'000'000}});
                (void)data.CheckpointAt(1000);
                reads.fetch_add(1);
            }
        });
    }

    start.store(true);

    for (auto& worker : workers) { worker.join(); }

    EXPECT_EQ(reads.load(), 3 * rounds);
    const auto all = data.Checkpoints({});
    ASSERT_EQ(all.size(), 1U + rounds);

    for (auto r = 0; r < rounds; ++r) {
        const auto& checkpoint = all.at(1U + static_cast<std::size_t>(r));
        EXPECT_EQ(checkpoint.position_.height_, 1000 * (1 + r));
        EXPECT_EQ(checkpoint.prior_.height_, 1000 * (1 + r) - 1);
    }

    EXPECT_EQ(
        data.HighestCheckpoint(FilterType::ES).position_.height_,
        1000 * rounds);
}
}  // namespace
}  // namespace lumvex::blockchain::params
