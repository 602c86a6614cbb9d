// Concurrent first callers of a chain's first block build it once and all
// receive the same block.

#include <gtest/gtest.h>

#include <latch>
#include <thread>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/blockchain/Block.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/v2/blockchain/params/ChainData.hpp"
#include "lumvex/v2/blockchain/style/txo/block/Makers.hpp"

namespace lumvex::blockchain::style::txo::block
{
namespace
{
TEST(GenesisThreads, ConcurrentFirstCallersShareOneBlock)
{
    lumvex::test::FakeSession session{};
    fake::install_makers();
    constexpr auto threads = 8u;
    const auto& data = params::get(Type::Bitcoin);
    auto start = std::latch{threads};
    auto seen = std::vector<const blockchain::Block*>(threads, nullptr);
    auto workers = std::vector<std::thread>{};

    for (auto i = 0u; i < threads; ++i) {
        workers.emplace_back([&, i] {
            start.arrive_and_wait();
            seen[i] = &data.GenesisBlock(session.Self());
        });
    }

    for (auto& worker : workers) { worker.join(); }

    fake::remove_makers();
    ASSERT_NE(seen.front(), nullptr);
    EXPECT_TRUE(seen.front()->IsValid());

    for (const auto* block : seen) { EXPECT_EQ(block, seen.front()); }
}
}  // namespace
}  // namespace lumvex::blockchain::style::txo::block
