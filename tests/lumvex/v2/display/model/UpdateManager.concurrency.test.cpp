#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/v2/display/model/UpdateManager.hpp"

namespace lumvex::display::model
{
namespace
{
using namespace std::literals;

auto widget(const std::string& bytes) -> base::Identifier
{
    auto out = base::Identifier{};
    EXPECT_TRUE(out.Assign(bytes));

    return out;
}

TEST(UpdateManagerThreads, ClearReturnsOnlyOnceARunningCallbackHasEnded)
{
    const auto manager = UpdateManager{util::alloc::System()};
    auto started = std::promise<void>{};
    auto release = std::promise<void>{};
    auto released = release.get_future().share();
    auto running = std::atomic<bool>{false};
    manager.Register(widget("a"), [&] {
        running = true;
        started.set_value();
        released.wait();
        running = false;
    });

    auto activation = std::async(std::launch::async, [&] {
        return manager.State()->Activate(widget("a"));
    });
    started.get_future().wait();
    auto clearing = std::async(std::launch::async, [&] {
        manager.Clear(widget("a"));

        return running.load();
    });

    // The callback holds the clear back for as long as it runs.
    EXPECT_EQ(clearing.wait_for(100ms), std::future_status::timeout);
    release.set_value();
    EXPECT_TRUE(activation.get());
    EXPECT_FALSE(clearing.get());
    EXPECT_FALSE(manager.State()->Activate(widget("a")));
}

TEST(UpdateManagerThreads, RegistrationsFromManyThreadsAllCountWhileActivating)
{
    const auto manager = UpdateManager{util::alloc::System()};
    constexpr auto threads = 4;
    constexpr auto each = 200;
    auto runs = std::vector<std::atomic<int>>(threads);
    auto done = std::atomic<bool>{false};
    auto activator = std::thread{[&] {
        while (false == done) {
            for (auto t = 0; t < threads; ++t) {
                manager.State()->Activate(widget(std::to_string(t)));
            }
        }
    }};
    auto writers = std::vector<std::thread>{};

    for (auto t = 0; t < threads; ++t) {
        writers.emplace_back([&, t] {
            const auto id = widget(std::to_string(t));

            for (auto n = 0; n < each; ++n) {
                manager.Register(id, [&runs, t] { ++runs[t]; });
                // A clear of another widget in between changes nothing here.
                manager.Clear(widget("none"));
            }
        });
    }

    for (auto& writer : writers) { writer.join(); }

    done = true;
    activator.join();

    for (auto t = 0; t < threads; ++t) {
        SCOPED_TRACE(t);
        runs[t] = 0;
        EXPECT_TRUE(manager.State()->Activate(widget(std::to_string(t))));
        EXPECT_EQ(runs[t].load(), each);
    }
}
}  // namespace
}  // namespace lumvex::display::model
