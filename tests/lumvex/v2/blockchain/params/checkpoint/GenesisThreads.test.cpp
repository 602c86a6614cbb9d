// Concurrent first callers of a chain's first filter build it once and all
// receive the same object.

#include <gtest/gtest.h>

#include <latch>
#include <thread>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/filter/GCS.hpp"
#include "lumvex/blockchain/filter/Types.hpp"
#include "lumvex/v2/blockchain/params/ChainData.hpp"

namespace lumvex::blockchain::params
{
namespace
{
TEST(GenesisThreads, ConcurrentFirstCallersShareOneFilter)
{
    lumvex::test::FakeSession session{};
    constexpr auto threads = 8u;
    const auto& data = get(Type::Litecoin);
    auto start = std::latch{threads};
    auto seen = std::vector<const filter::GCS*>(threads, nullptr);
    auto workers = std::vector<std::thread>{};

    for (auto i = 0u; i < threads; ++i) {
        workers.emplace_back([&, i] {
            start.arrive_and_wait();
            seen[i] = &data.GenesisCfilter(
                session.Self(), filter::gcs::Type::Basic_BIP158);
        });
    }

    for (auto& worker : workers) { worker.join(); }

    ASSERT_NE(seen.front(), nullptr);
    EXPECT_TRUE(seen.front()->IsValid());

    for (const auto* filter : seen) { EXPECT_EQ(filter, seen.front()); }
}
}  // namespace
}  // namespace lumvex::blockchain::params
