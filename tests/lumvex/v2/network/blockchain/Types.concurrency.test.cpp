#include <gtest/gtest.h>

#include <array>
#include <set>
#include <thread>
#include <vector>

#include "lumvex/v2/network/blockchain/Types.internal.hpp"

namespace lumvex::network::blockchain
{
namespace
{
TEST(PeerNumbers, ThreadsNeverShareANumber)
{
    constexpr auto threads = 8;
    constexpr auto each = 1000;
    auto numbers = std::array<std::vector<int>, threads>{};
    auto workers = std::vector<std::thread>{};

    for (auto t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            for (auto i = 0; i < each; ++i) {
                numbers[t].push_back(next_peer_id());
            }
        });
    }

    for (auto& w : workers) { w.join(); }

    auto all = std::set<int>{};

    for (const auto& list : numbers) { all.insert(list.begin(), list.end()); }

    EXPECT_EQ(all.size(), std::size_t{threads * each});
    EXPECT_EQ(*all.begin(), 0);
    EXPECT_EQ(*all.rbegin(), threads * each - 1);
}
}  // namespace
}  // namespace lumvex::network::blockchain
