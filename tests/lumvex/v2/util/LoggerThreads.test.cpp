#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "lumvex/util/Logger.hpp"
#include "lumvex/util/log/Backend.hpp"
#include "lumvex/util/log/Buffer.hpp"

namespace lumvex::util
{
namespace
{
constexpr auto threads_ = 8;
constexpr auto lines_ = 200;

// Every line of every thread arrives whole, once, while the back-end
// registry is re-pointed under the loggers' feet.
TEST(LoggerThreads, lines_never_interleave)
{
    log::init();
    log::Buffer::SetVerbosity(0);
    auto& registry = log::backend::ZeroMQ::Get();
    auto owner = std::make_shared<int>(0);
    auto const context = log::backend::ZeroMQ::ContextPointer{
        owner,
        reinterpret_cast<network::zeromq::internal::Context const*>(
            owner.get())};
    auto const padding = std::string(64, 'x');
    auto stop = std::atomic<bool>{false};

    testing::internal::CaptureStderr();
    {
        auto toggler = std::thread{[&] {
            auto on = true;

            while (false == stop.load()) {
                registry.Register(on ? context : nullptr);
                on = !on;
                std::this_thread::yield();
            }
        }};
        auto workers = std::vector<std::thread>{};

        for (auto t = 0; t < threads_; ++t) {
            workers.emplace_back([t, &padding] {
                for (auto n = 0; n < lines_; ++n) {
                    LogError()("thread ")(t)(" line ")(n)(" ")(padding)
                        .Flush();
                }
            });
        }

        for (auto& worker : workers) { worker.join(); }

        stop.store(true);
        toggler.join();
    }
    registry.Register(nullptr);
    auto const output = testing::internal::GetCapturedStderr();

    auto const pattern =
        std::regex{"\\([0-9]+\\) thread ([0-9]+) line ([0-9]+) x{64}"};
    auto seen = std::set<std::pair<int, int>>{};
    auto stream = std::istringstream{output};
    auto line = std::string{};

    while (std::getline(stream, line)) {
        auto match = std::smatch{};
        ASSERT_TRUE(std::regex_match(line, match, pattern)) << line;
        EXPECT_TRUE(
            seen.emplace(std::stoi(match[1]), std::stoi(match[2])).second)
            << line;
    }

    EXPECT_EQ(seen.size(), static_cast<std::size_t>(threads_ * lines_));
}

TEST(LoggerThreads, exiting_threads_leave_the_registry)
{
    using log::backend::internal::registered_threads;
    auto& registry = log::backend::ZeroMQ::Get();
    auto owner = std::make_shared<int>(0);
    auto const context = log::backend::ZeroMQ::ContextPointer{
        owner,
        reinterpret_cast<network::zeromq::internal::Context const*>(
            owner.get())};

    registry.Register(context);
    EXPECT_EQ(registered_threads(), 0U);

    testing::internal::CaptureStderr();
    LogError()("main").Flush();
    EXPECT_EQ(registered_threads(), 1U);

    auto workers = std::vector<std::thread>{};

    for (auto t = 0; t < threads_; ++t) {
        workers.emplace_back([] { LogError()("worker").Flush(); });
    }

    for (auto& worker : workers) { worker.join(); }

    EXPECT_EQ(registered_threads(), 1U);

    // Unregistering drops every entry; lines go on to the console.
    registry.Register(nullptr);
    EXPECT_EQ(registered_threads(), 0U);
    LogError()("console").Flush();
    EXPECT_EQ(registered_threads(), 0U);
    auto const output = testing::internal::GetCapturedStderr();

    EXPECT_NE(output.find(") main\n"), std::string::npos);
    EXPECT_NE(output.find(") console\n"), std::string::npos);
    EXPECT_EQ(
        std::count(output.begin(), output.end(), '\n'),
        static_cast<std::ptrdiff_t>(threads_ + 2));
}
}  // namespace
}  // namespace lumvex::util
