#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>

#include "lumvex/Instance.hpp"
#include "lumvex/api/Context.hpp"
#include "lumvex/api/Options.hpp"
#include "lumvex/network/zeromq/Context.hpp"
#include "lumvex/util/Signals.hpp"
#include "test/Entries.hpp"
#include "test/Home.hpp"
#include "network/zeromq/context/Context.internal.hpp"

namespace lumvex
{
namespace
{
using namespace std::literals;

TEST(Instance, StartStopAndStartAgain)
{
    // Stopping a library that never started does nothing.
    shutdown();
    const test::Home home{};
    const auto options = home.Options();

    for (auto round = 0; round < 2; ++round) {
        const auto& context = start(options);
        EXPECT_NE(static_cast<void*>(context.ZMQ().Internal()), nullptr);

        try {
            static_cast<void>(start(options));
            ADD_FAILURE() << "second start accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Context is already initialized");
        }

        shutdown();
    }
}

// Threads end a little after they are joined or detached: the count once
// it has not changed for a while (or after ten seconds).
auto settled(const char* folder) -> std::size_t
{
    auto last = test::CountEntries(folder);
    auto same = 0;

    for (auto i = 0; (i < 1000) && (same < 30); ++i) {
        std::this_thread::sleep_for(10ms);
        const auto now = test::CountEntries(folder);
        same = (now == last) ? same + 1 : 0;
        last = now;
    }

    return last;
}

// What the library and its first client session open and start, the
// library's stop closes and ends. The first start also makes what lives as
// long as the process (the instance thread, the console log's thread,
// process-wide objects); what counts is that no later cycle adds anything.
TEST(Instance, StopLeavesNoThreadOrDescriptor)
{
    const test::Home home{};
    const auto options = home.Options();
    // The library with client session 0.
    const auto cycle = [&] {
        const auto& context = start(options);
        static_cast<void>(context.StartClientSession(options, 0));
    };
    cycle();
    shutdown();
    const auto fds = settled("/proc/self/fd");
    const auto threads = settled("/proc/self/task");

    for (auto round = 0; round < 3; ++round) {
        cycle();
        EXPECT_GT(test::CountEntries("/proc/self/task"), threads);
        shutdown();

        EXPECT_EQ(settled("/proc/self/fd"), fds) << "round " << round;
        EXPECT_EQ(settled("/proc/self/task"), threads) << "round " << round;
    }
}

TEST(Instance, TerminateSignalStopsTheLibrary)
{
    // A fresh process: the instance thread of this one cannot be forked.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const test::Home home{};
    EXPECT_EXIT(
        {
            // The lines go to standard output; the check reads standard
            // error.
            ::dup2(STDERR_FILENO, STDOUT_FILENO);
            util::Signals::Block();
            // A stop that never finishes fails the test instead of hanging
            // it. Started after Block so that it inherits the mask.
            std::thread{[] {
                std::this_thread::sleep_for(20s);
                std::_Exit(3);
            }}.detach();
            const auto& context = start(home.Options());
            context.HandleSignals();
            ::kill(::getpid(), SIGTERM);
            auto code = 2;

            // The library has stopped once a new start succeeds.
            for (auto i = 0; i < 400; ++i) {
                try {
                    static_cast<void>(start(home.Options()));
                    shutdown();
                    code = 0;

                    break;
                } catch (...) {
                    std::this_thread::sleep_for(25ms);
                }
            }

            std::fflush(stdout);
            std::_Exit(code);
        },
        ::testing::ExitedWithCode(0),
        "shutting down lumvex due to terminate signal\n(.|\n)*lumvex cleanup "
        "complete\n");
}

TEST(Instance, TimeConversions)
{
    using util::Time;
    const auto before = Time{-1us};

    EXPECT_FALSE(util::seconds_since_epoch_unsigned(before).has_value());
    EXPECT_EQ(util::seconds_since_epoch(before), 0);
    EXPECT_EQ(util::seconds_since_epoch(Time{2500000us}), 2);
    EXPECT_EQ(
        util::seconds_since_epoch(std::int64_t{3})->time_since_epoch(), 3s);
    // Values that do not fit in microsecond ticks are refused, not wrapped.
    EXPECT_FALSE(
        util::seconds_since_epoch(std::numeric_limits<std::int64_t>::max())
            .has_value());
    EXPECT_FALSE(
        util::seconds_since_epoch(std::numeric_limits<std::int64_t>::min())
            .has_value());
    EXPECT_FALSE(
        util::seconds_since_epoch_unsigned(std::uint64_t{1} << 63).has_value());
    EXPECT_EQ(
        util::seconds_since_epoch_unsigned(std::uint64_t{7})
            ->time_since_epoch(),
        7s);
}

TEST(Instance, PageArithmetic)
{
    const auto page = PageSize();
    ASSERT_GT(page, 0u);

    EXPECT_EQ(AdvanceToNextPageBoundry(0), 0u);
    EXPECT_EQ(AdvanceToNextPageBoundry(1), page);
    EXPECT_EQ(AdvanceToNextPageBoundry(page), page);
    EXPECT_EQ(AdvanceToNextPageBoundry(page + 1u), 2u * page);
    EXPECT_TRUE(IsPageAligned(2u * page));
    EXPECT_FALSE(IsPageAligned(page - 1u));
}
}  // namespace
}  // namespace lumvex
