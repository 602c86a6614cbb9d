// The cost of an actor in threads and descriptors of the whole process: in
// a program of its own, so that no other test's threads and sockets come
// and go while it counts.

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <thread>

#include "lumvex/network/zeromq/Pipeline.hpp"
#include "network/zeromq/context/Context.internal.hpp"
#include "test/zeromq/Fixture.hpp"

namespace lumvex::network::zeromq
{
namespace
{
class Pipelines : public test::ContextFixture
{
protected:
    auto make() -> Pipeline
    {
        return ctx().Pipeline(
            [](Message&&) {}, "test", {}, {}, {}, {}, {}, {}, std::nullopt, {});
    }
};

auto descriptors() -> std::size_t
{
    auto out = std::size_t{0};

    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator{"/proc/self/fd"}) {
        ++out;
    }

    return out;
}

auto threads() -> std::size_t
{
    auto out = std::size_t{0};

    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator{"/proc/self/task"}) {
        ++out;
    }

    return out;
}

// A count once it has stopped moving: threads and sockets that earlier
// tests left to wind down may still be going away.
template <typename Count>
auto settled(Count count) -> std::size_t
{
    auto last = count();

    for (auto i = 0; i < 100; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds{10});
        const auto now = count();

        if (now == last) { break; }

        last = now;
    }

    return last;
}

TEST_F(Pipelines, CostOfAnActor)
{
    // Eight sockets (six in the batch, two guards), one descriptor each,
    // and no thread of its own: the pool's threads serve every actor.
    const auto fds = settled(descriptors);
    const auto tasks = settled(threads);
    {
        auto pipeline = make();
        EXPECT_EQ(descriptors(), fds + 8u);
        // A thread winding down elsewhere may still end meanwhile.
        EXPECT_LE(threads(), tasks);
    }
}
}  // namespace
}  // namespace lumvex::network::zeromq
