#include <gtest/gtest.h>
#include <pthread.h>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <future>
#include <memory_resource>
#include <mutex>
#include <string>
#include <thread>

#include "lumvex/util/Job.hpp"
#include "util/StateMachine.hpp"

namespace
{
using namespace std::chrono_literals;

constexpr auto settle_ = 50ms;

// Counts what reaches the system resource through it.
class Counting final : public std::pmr::memory_resource
{
public:
    std::atomic<std::ptrdiff_t> outstanding_{0};
    std::atomic<std::size_t> calls_{0};

private:
    auto do_allocate(std::size_t bytes, std::size_t align) -> void* final
    {
        outstanding_ += static_cast<std::ptrdiff_t>(bytes);
        ++calls_;

        return std::pmr::new_delete_resource()->allocate(bytes, align);
    }
    auto do_deallocate(void* p, std::size_t bytes, std::size_t align)
        -> void final
    {
        outstanding_ -= static_cast<std::ptrdiff_t>(bytes);
        std::pmr::new_delete_resource()->deallocate(p, bytes, align);
    }
    auto do_is_equal(const std::pmr::memory_resource& other) const noexcept
        -> bool final
    {
        return this == &other;
    }
};

TEST(RunJobDetached, ScratchComesFromTheArenaAndResultsFromTheCaller)
{
    auto upstream = Counting{};
    auto done = std::promise<void>{};
    auto name = std::string{};
    auto caller = std::this_thread::get_id();
    auto other_thread = false;
    auto result_is_callers = false;
    auto small_scratch_upstream = std::size_t{};
    auto stack = std::size_t{};
    void* kept{nullptr};

    lumvex::util::run_job_detached(
        [&](lumvex::util::alloc::Strategy alloc) {
            other_thread = (std::this_thread::get_id() != caller);
            char buf[16]{};
            ::pthread_getname_np(::pthread_self(), buf, sizeof(buf));
            name = buf;
            auto attr = pthread_attr_t{};

            if (0 == ::pthread_getattr_np(::pthread_self(), &attr)) {
                ::pthread_attr_getstacksize(&attr, &stack);
                ::pthread_attr_destroy(&attr);
            }

            result_is_callers = (alloc.result.resource() == &upstream);
            auto* scratch = alloc.work.resource();
            (void)scratch->allocate(1 << 20, 8);  // fits the 7 MiB arena
            small_scratch_upstream = upstream.calls_.load();
            (void)scratch->allocate(8 << 20, 8);  // does not: goes upstream
            kept = alloc.result.resource()->allocate(64, 8);
            done.set_value();
        },
        lumvex::util::alloc::Default{&upstream});

    done.get_future().get();
    lumvex::util::wait_for_detached_jobs();
    EXPECT_TRUE(other_thread);
    EXPECT_EQ(name, "lv_background");
    EXPECT_GE(stack, std::size_t{8388608});
    EXPECT_TRUE(result_is_callers);
    EXPECT_EQ(small_scratch_upstream, 0u);
    // The arena gave its overflow back; only the result is still held.
    EXPECT_EQ(upstream.outstanding_.load(), 64);
    upstream.deallocate(kept, 64, 8);
}

TEST(RunJobDetached, JobsAreCountedUntilTheyFinish)
{
    const auto before = lumvex::util::detached_jobs();
    auto release = std::promise<void>{};
    auto gate = release.get_future().share();
    auto started = std::atomic<int>{0};

    for (auto i = 0; i < 3; ++i) {
        lumvex::util::run_job_detached(
            [&started, gate](auto) {
                ++started;
                gate.wait();
            },
            {});
    }

    lumvex::util::run_job_detached({}, {});  // an empty job only counts
    EXPECT_GE(lumvex::util::detached_jobs(), before + 3);
    EXPECT_FALSE(lumvex::util::wait_for_detached_jobs(5ms));
    release.set_value();
    EXPECT_TRUE(lumvex::util::wait_for_detached_jobs(10s));
    EXPECT_EQ(lumvex::util::detached_jobs(), 0u);
    EXPECT_EQ(started.load(), 3);
}

// Work whose steps are released one at a time by the test.
struct Steps
{
    std::mutex lock_{};  // guards remaining_
    int remaining_{0};
    std::atomic<int> calls_{0};
    std::promise<void> entered_{};
    std::promise<void> leave_{};
    bool block_{false};

    auto operator()() -> bool
    {
        ++calls_;

        if (block_) {
            block_ = false;
            entered_.set_value();
            leave_.get_future().wait();
        }

        auto lock = std::unique_lock{lock_};

        return 0 < --remaining_;
    }
};

TEST(StateMachine, RepeatsWhileWorkRemains)
{
    auto steps = Steps{};
    steps.remaining_ = 5;
    auto machine = lumvex::internal::StateMachine{[&] { return steps(); }};
    EXPECT_TRUE(machine.Trigger());
    machine.Wait().get();
    EXPECT_EQ(steps.calls_.load(), 5);
    // Once idle, a new trigger starts a new run.
    steps.remaining_ = 1;
    EXPECT_TRUE(machine.Trigger());
    machine.Wait().get();
    EXPECT_EQ(steps.calls_.load(), 6);
    EXPECT_EQ(std::future_status::ready, machine.Stop().wait_for(0s));
}

TEST(StateMachine, TriggerAfterStopNeverRuns)
{
    auto calls = std::atomic<int>{0};
    auto machine = lumvex::internal::StateMachine{[&] {
        ++calls;

        return false;
    }};
    auto stopped = machine.Stop();
    EXPECT_EQ(std::future_status::ready, stopped.wait_for(0s));
    EXPECT_EQ(std::future_status::ready, machine.Wait().wait_for(0s));
    EXPECT_FALSE(machine.Trigger());
    EXPECT_EQ(calls.load(), 0);
}

TEST(StateMachine, StopAndWaitDuringARunBecomeReadyWhenItEnds)
{
    auto steps = Steps{};
    steps.remaining_ = 100;
    steps.block_ = true;
    auto machine = lumvex::internal::StateMachine{[&] { return steps(); }};
    ASSERT_TRUE(machine.Trigger());
    steps.entered_.get_future().wait();

    // A second trigger during the run starts nothing new.
    EXPECT_TRUE(machine.Trigger());
    auto wait = machine.Wait();
    auto stop = machine.Stop();
    EXPECT_EQ(std::future_status::timeout, stop.wait_for(settle_));
    EXPECT_EQ(std::future_status::timeout, wait.wait_for(0s));
    steps.leave_.set_value();
    stop.get();
    wait.get();
    // Stopping ends the loop after the step in progress.
    EXPECT_EQ(steps.calls_.load(), 1);
    EXPECT_FALSE(machine.Trigger());
}
}  // namespace
