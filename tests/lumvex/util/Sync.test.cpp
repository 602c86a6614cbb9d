#include <gtest/gtest.h>
#include <array>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "lumvex/util/Flag.hpp"
#include "lumvex/util/Gatekeeper.hpp"
#include "lumvex/util/JobCounter.hpp"
#include "lumvex/v2/util/AsyncInit.internal.hpp"
#include "lumvex/v2/util/Logger.internal.hpp"
#include "lumvex/v2/util/Singleton.internal.hpp"
#include "util/JobCounter.hpp"
#include "util/MaxJobs.hpp"

namespace
{
using namespace std::chrono_literals;

// Long enough that a thread which should be blocked would have finished.
constexpr auto settle_ = 50ms;

template <typename T>
auto is_ready(const std::future<T>& future) -> bool
{
    return std::future_status::ready == future.wait_for(0s);
}

TEST(Flag, SettersReportWhetherTheyChangedTheValue)
{
    struct Case
    {
        bool initial_;
        bool (*op_)(lumvex::Flag&);
        bool result_;
        bool after_;
    };
    const auto cases = std::vector<Case>{
        {true, [](lumvex::Flag& f) { return f.On(); }, false, true},
        {false, [](lumvex::Flag& f) { return f.On(); }, true, true},
        {false, [](lumvex::Flag& f) { return f.Off(); }, false, false},
        {true, [](lumvex::Flag& f) { return f.Off(); }, true, false},
        {false, [](lumvex::Flag& f) { return f.Set(true); }, false, true},
        {true, [](lumvex::Flag& f) { return f.Set(false); }, true, false},
        {true, [](lumvex::Flag& f) { return f.Toggle(); }, true, false},
        {false, [](lumvex::Flag& f) { return f.Toggle(); }, false, true},
    };

    for (auto i = 0u; i < cases.size(); ++i) {
        const auto& c = cases[i];
        auto flag = lumvex::Flag::Factory(c.initial_);
        EXPECT_EQ(c.op_(*flag), c.result_) << "case " << i;
        EXPECT_EQ(static_cast<bool>(*flag), c.after_) << "case " << i;
    }
}

TEST(Flag, CloneIsIndependent)
{
    auto flag = lumvex::Flag::Factory(true);
    auto copy = flag->clone();
    flag->Off();
    EXPECT_TRUE(static_cast<bool>(*copy));
}

TEST(Flag, ConcurrentTogglesAreNotLost)
{
    auto flag = lumvex::Flag::Factory(false);
    auto threads = std::vector<std::thread>{};

    // An even number of toggles in total brings the flag back.
    for (auto t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (auto i = 0; i < 1001; ++i) { flag->Toggle(); }
        });
    }

    for (auto& t : threads) { t.join(); }

    EXPECT_FALSE(static_cast<bool>(*flag));
}

TEST(Gatekeeper, TicketAfterShutdownIsClosed)
{
    auto gate = lumvex::Gatekeeper{};
    {
        auto ticket = gate.get();
        EXPECT_FALSE(ticket);
    }
    gate.Shutdown();
    auto ticket = gate.get();
    EXPECT_TRUE(ticket);
    auto moved = std::move(ticket);
    EXPECT_TRUE(moved);
    EXPECT_TRUE(
        ticket);  // NOLINT(bugprone-use-after-move): a moved-from ticket reads as closed
    gate.Shutdown();  // returns at once: already shut
}

TEST(Gatekeeper, ShutdownWaitsForAdmittedTickets)
{
    auto gate = lumvex::Gatekeeper{};
    auto first = std::make_unique<lumvex::Ticket>(gate.get());
    auto second = std::make_unique<lumvex::Ticket>(gate.get());
    ASSERT_FALSE(*first);
    ASSERT_FALSE(*second);

    auto shutdown = std::async(std::launch::async, [&] { gate.Shutdown(); });
    // The gate shuts at once even while the tickets drain.
    while (!gate.get()) { std::this_thread::yield(); }

    auto other = std::async(std::launch::async, [&] { gate.Shutdown(); });
    EXPECT_EQ(std::future_status::timeout, shutdown.wait_for(settle_));
    first.reset();
    EXPECT_EQ(std::future_status::timeout, shutdown.wait_for(settle_));
    EXPECT_FALSE(is_ready(other));
    second.reset();
    shutdown.get();
    other.get();
}

TEST(Gatekeeper, ConcurrentWorkDrainsBeforeShutdownReturns)
{
    constexpr auto threads = 4;
    constexpr auto rounds = 50;
    auto gate = lumvex::Gatekeeper{};
    auto inside = std::atomic<int>{0};
    auto admitted = std::array<std::atomic<int>, threads>{};
    auto refused = std::atomic<int>{0};
    auto workers = std::vector<std::thread>{};
    const auto total = [&] {
        auto out = 0;

        for (auto const& count : admitted) { out += count.load(); }

        return out;
    };

    for (auto t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            while (true) {
                auto ticket = gate.get();

                if (ticket) {
                    ++refused;

                    return;
                }

                ++admitted[t];
                ++inside;
                std::this_thread::yield();
                --inside;
            }
        });
    }

    // Shut while every worker is busy at the gate: each has been admitted
    // a number of times already.
    const auto busy = [&] {
        for (auto const& count : admitted) {
            if (count.load() < rounds) { return false; }
        }

        return true;
    };
    const auto limit = std::chrono::steady_clock::now() + 30s;

    while (!busy() && (std::chrono::steady_clock::now() < limit)) {
        std::this_thread::yield();
    }

    EXPECT_TRUE(busy());
    gate.Shutdown();
    EXPECT_EQ(inside.load(), 0);
    const auto at_shutdown = total();

    for (auto& w : workers) { w.join(); }

    // Nobody was admitted once Shutdown returned, and each worker was
    // turned away exactly once.
    EXPECT_EQ(total(), at_shutdown);
    EXPECT_EQ(refused.load(), threads);
}

TEST(JobCounter, LimitFollowsTargetAndMaxJobs)
{
    const auto max = static_cast<int>(lumvex::MaxJobs());
    auto counter = lumvex::JobCounter{};
    struct Case
    {
        int target_;
        int limit_;
    };
    const auto cases = std::vector<Case>{
        {0, max},   {-3, max},      {2, (2 < max) ? 2 : max},
        {max, max}, {max + 1, max},
    };

    for (const auto& c : cases) {
        auto group = counter.Allocate(c.target_);
        EXPECT_EQ(group.Internal().limit_, c.limit_) << "target " << c.target_;
    }
}

TEST(JobCounter, FullAtTheLimit)
{
    auto counter = lumvex::JobCounter{};
    auto group = counter.Allocate(1);

    if (1 >= lumvex::MaxJobs()) { GTEST_SKIP() << "one hardware thread"; }

    ASSERT_EQ(group.Internal().limit_, 1);
    EXPECT_FALSE(group.Internal().is_full());
    ++group;
    EXPECT_TRUE(group.Internal().is_full());
    --group;
    EXPECT_FALSE(group.Internal().is_full());
}

TEST(JobCounter, DestructionWaitsUntilTheCountIsZero)
{
    auto counter = lumvex::JobCounter{};
    auto group = std::make_unique<lumvex::Outstanding>(counter.Allocate(0));
    ++*group;
    ++*group;
    --*group;
    auto* raw = group.get();
    auto done = std::async(std::launch::async, [&] { group.reset(); });
    EXPECT_EQ(std::future_status::timeout, done.wait_for(settle_));
    --*raw;
    done.get();
}

TEST(JobCounter, GroupsAreIndependent)
{
    auto counter = lumvex::JobCounter{};
    auto a = counter.Allocate(0);
    {
        auto b = counter.Allocate(0);
        ++a;
        ++b;
        --b;
        EXPECT_EQ(a.Internal().count(), 1);
        EXPECT_EQ(b.Internal().count(), 0);
    }
    --a;
}

TEST(Singleton, SecondLockWaitsForTheFirstHandle)
{
    auto singleton = lumvex::util::Singleton::Factory();
    auto handle =
        std::make_unique<lumvex::util::Singleton::Handle>(singleton->Lock());
    auto acquired = std::atomic<bool>{false};
    auto second = std::thread{[&] {
        auto h = singleton->Lock();
        acquired = true;
    }};
    std::this_thread::sleep_for(settle_);
    EXPECT_FALSE(acquired.load());
    handle.reset();
    second.join();
    EXPECT_TRUE(acquired.load());
}

TEST(Singleton, HandlesSerialiseManyThreads)
{
    auto singleton = lumvex::util::Singleton::Factory();
    auto inside = 0;  // guarded by the singleton itself
    auto overlap = std::atomic<bool>{false};
    auto threads = std::vector<std::thread>{};

    for (auto t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (auto i = 0; i < 200; ++i) {
                auto handle = singleton->Lock();

                if (0 != inside++) { overlap = true; }

                --inside;
            }
        });
    }

    for (auto& t : threads) { t.join(); }

    EXPECT_FALSE(overlap.load());
}

class Initialised : public lumvex::util::AsyncInit
{
public:
    auto finish() noexcept -> void { init_is_finished(); }
    auto wait() const noexcept -> void { wait_for_init(); }
};

TEST(AsyncInit, WaitersBlockUntilInitIsFinished)
{
    auto object = Initialised{};
    auto waiters = std::vector<std::future<void>>{};

    for (auto i = 0; i < 3; ++i) {
        waiters.emplace_back(
            std::async(std::launch::async, [&] { object.wait(); }));
    }

    for (auto& w : waiters) {
        EXPECT_EQ(std::future_status::timeout, w.wait_for(settle_ / 3));
    }

    object.finish();

    for (auto& w : waiters) { w.get(); }

    object.wait();  // at once from now on
}

TEST(AsyncInitDeathTest, SecondFinishEndsTheProcess)
{
    lumvex::util::log::internal::set_fatal_delay({});
    EXPECT_DEATH(
        {
            auto object = Initialised{};
            object.finish();
            object.finish();
        },
        "initialization already performed");
}

TEST(AsyncMonitor, WaitReturnsWhenNotStartedOrOnceStopped)
{
    auto monitor = lumvex::util::AsyncMonitor{};
    monitor.Wait();
    monitor.Start();
    auto done = std::async(std::launch::async, [&] { monitor.Wait(); });
    EXPECT_EQ(std::future_status::timeout, done.wait_for(settle_));
    monitor.Stop();
    done.get();
}
}  // namespace
