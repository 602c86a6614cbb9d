// The scheduler of repeating tasks: identifiers, the first delay, repeats,
// reschedule, cancel and shutdown, and tasks that run outside the
// scheduler's lock. One interval second is a millisecond
// here, so nothing waits long; waits are bounded only to fail instead of
// hanging.

#include <gtest/gtest.h>

#include <chrono>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <future>
#include <iostream>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include "lumvex/v2/api/periodic/Periodic.hpp"
#include "util/asio/Context.hpp"

namespace lumvex::api
{
namespace
{
using namespace std::literals;

// Counts the runs of a task; Await blocks until there were at least n.
class Counter
{
public:
    auto operator()() -> void
    {
        auto lock = std::lock_guard{lock_};
        ++count_;
        cv_.notify_all();
    }
    auto Await(int n) -> bool
    {
        auto lock = std::unique_lock{lock_};

        return cv_.wait_for(lock, 30s, [&] { return count_ >= n; });
    }
    auto Count() -> int
    {
        auto lock = std::lock_guard{lock_};

        return count_;
    }

private:
    std::mutex lock_{};  // guards count_
    std::condition_variable cv_{};
    int count_{0};
};

class Scheduler : public ::testing::Test
{
protected:
    std::shared_ptr<network::asio::Context> asio_{[] {
        auto out = std::make_shared<network::asio::Context>("periodic test");
        out->Init(2);
        return out;
    }()};
    std::shared_ptr<PeriodicPrivate> periodic_{
        std::make_shared<PeriodicPrivate>(asio_, 1ms)};

    // Lets a second task run n times: anything due within that time has had
    // the chance to run.
    auto Witness(int n = 20) -> void
    {
        auto witness = std::make_shared<Counter>();
        const auto id = periodic_->Schedule(2s, [witness] { (*witness)(); });
        ASSERT_TRUE(witness->Await(n));
        EXPECT_TRUE(periodic_->Cancel(id));
    }

    ~Scheduler() override
    {
        periodic_.reset();
        asio_->Stop();
    }
};

// Identifiers are process-wide. The process's first one is checked in a
// fresh process (the child of a death test, which runs only this test)
// before anything else schedules; here, whatever other tests scheduled
// before, each identifier is one more than the last.
TEST_F(Scheduler, IdentifiersCountFromZeroAcrossSchedulers)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const auto id = periodic_->Schedule(1000s, [] {});
            std::cerr << "first identifier: " << id << std::endl;
            std::_Exit((0 == id) ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");

    auto other = PeriodicPrivate{asio_, 1ms};
    const auto first = periodic_->Schedule(1000s, [] {});
    EXPECT_EQ(other.Schedule(1000s, [] {}), first + 1);
    EXPECT_EQ(
        periodic_->Schedule(
            1000s, [] {}, 10s),
        first + 2);
    EXPECT_TRUE(other.Cancel(first + 1));
    // Another scheduler's task is not in this one.
    EXPECT_FALSE(periodic_->Cancel(first + 1));
    EXPECT_EQ(other.Schedule(1000s, [] {}), first + 3);
}

TEST_F(Scheduler, RunsRepeatedlyUntilCancelled)
{
    auto counter = std::make_shared<Counter>();
    const auto id = periodic_->Schedule(3s, [counter] { (*counter)(); });
    ASSERT_TRUE(counter->Await(5));

    EXPECT_TRUE(periodic_->Cancel(id));
    const auto after = counter->Count();
    Witness();
    EXPECT_EQ(counter->Count(), after);
    // Gone now: a second cancel and a reschedule find nothing.
    EXPECT_FALSE(periodic_->Cancel(id));
    EXPECT_FALSE(periodic_->Reschedule(id, 1s));
}

TEST_F(Scheduler, UnknownIdentifiersChangeNothing)
{
    auto counter = std::make_shared<Counter>();
    const auto id = periodic_->Schedule(2s, [counter] { (*counter)(); });

    for (const auto unknown : {id + 1000, Periodic::TaskID{-1}}) {
        EXPECT_FALSE(periodic_->Cancel(unknown));
        EXPECT_FALSE(periodic_->Reschedule(unknown, 1s));
    }

    const auto before = counter->Count();
    EXPECT_TRUE(counter->Await(before + 3));
    EXPECT_TRUE(periodic_->Cancel(id));
}

// An interval below one second would re-arm at once for ever: refused with
// an error line, taking no identifier; a refused reschedule keeps the task's
// interval.
TEST_F(Scheduler, IntervalsBelowOneSecondAreRefused)
{
    auto refused = std::make_shared<Counter>();
    auto kept = std::make_shared<Counter>();
    const auto before = periodic_->Schedule(100000s, [] {});
    const auto id = periodic_->Schedule(100000s, [kept] { (*kept)(); });
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();

    for (const auto interval : {0s, -1s, -100000s}) {
        EXPECT_EQ(
            periodic_->Schedule(interval, [refused] { (*refused)(); }), -1)
            << interval.count();
        EXPECT_EQ(
            periodic_->Schedule(
                interval, [refused] { (*refused)(); }, 0s),
            -1)
            << interval.count();
        EXPECT_FALSE(periodic_->Reschedule(id, interval)) << interval.count();
    }

    const auto log = testing::internal::GetCapturedStdout() +
                     testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("refused interval of 0 seconds"), std::string::npos)
        << log;
    EXPECT_NE(log.find("refused interval of -1 seconds"), std::string::npos)
        << log;
    // The next identifier follows the last task made.
    const auto next = periodic_->Schedule(100000s, [] {});
    EXPECT_EQ(id, before + 1);
    EXPECT_EQ(next, id + 1);
    Witness();
    EXPECT_EQ(refused->Count(), 0);
    EXPECT_EQ(kept->Count(), 0);

    for (const auto task : {before, id, next}) {
        EXPECT_TRUE(periodic_->Cancel(task));
    }
}

TEST_F(Scheduler, FirstDelayFollowsLast)
{
    struct Case
    {
        const char* name_;
        std::chrono::seconds interval_;
        std::chrono::seconds last_;
        bool runs_soon_;
    };
    // Long intervals are 100 s of test time: far beyond the witness.
    for (const auto& c : {
             Case{"nothing passed: a full interval", 100000s, 0s, false},
             Case{"all passed: at once", 100000s, 100000s, true},
             Case{"most passed: the rest", 100000s, 99998s, true},
             Case{
                 "more than an interval: a full interval", 100000s, 200000s,
                 false},
         }) {
        auto counter = std::make_shared<Counter>();
        const auto id = periodic_->Schedule(
            c.interval_, [counter] { (*counter)(); }, c.last_);

        if (c.runs_soon_) {
            EXPECT_TRUE(counter->Await(1)) << c.name_;
        } else {
            Witness();
            EXPECT_EQ(counter->Count(), 0) << c.name_;
        }

        EXPECT_TRUE(periodic_->Cancel(id)) << c.name_;
        // Ran once at most: the next run is a full interval away.
        EXPECT_LE(counter->Count(), 1) << c.name_;
    }
}

TEST_F(Scheduler, RescheduleCountsFromNow)
{
    auto fast = std::make_shared<Counter>();
    const auto id = periodic_->Schedule(100000s, [fast] { (*fast)(); });
    EXPECT_TRUE(periodic_->Reschedule(id, 2s));
    ASSERT_TRUE(fast->Await(3));

    // And back to a long interval: no further run.
    EXPECT_TRUE(periodic_->Reschedule(id, 100000s));
    const auto after = fast->Count();
    Witness();
    EXPECT_EQ(fast->Count(), after);
    EXPECT_TRUE(periodic_->Cancel(id));
}

TEST_F(Scheduler, FailingTasksKeepTheirSchedule)
{
    auto counter = std::make_shared<Counter>();
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const auto throws = periodic_->Schedule(2s, [counter] {
        (*counter)();
        throw std::runtime_error{"periodic task failed on purpose"};
    });
    const auto empty = periodic_->Schedule(2s, Periodic::SimpleCallback{});
    const auto ran = counter->Await(3);
    Witness(3);
    EXPECT_TRUE(periodic_->Cancel(throws));
    EXPECT_TRUE(periodic_->Cancel(empty));
    const auto log = testing::internal::GetCapturedStdout() +
                     testing::internal::GetCapturedStderr();

    EXPECT_TRUE(ran);
    EXPECT_NE(log.find("periodic task failed on purpose"), std::string::npos)
        << log;
    EXPECT_NE(log.find("bad_function_call"), std::string::npos) << log;
}

TEST_F(Scheduler, NothingRunsAfterShutdown)
{
    auto counter = std::make_shared<Counter>();
    const auto id = periodic_->Schedule(2s, [counter] { (*counter)(); });
    ASSERT_TRUE(counter->Await(2));
    periodic_->Shutdown();
    const auto after = counter->Count();

    EXPECT_FALSE(periodic_->Cancel(id));
    EXPECT_FALSE(periodic_->Reschedule(id, 1s));
    Witness();
    EXPECT_EQ(counter->Count(), after);
}

TEST_F(Scheduler, DestroyedWithPendingWakeUps)
{
    auto counter = std::make_shared<Counter>();
    for (auto i = 0; i < 8; ++i) {
        periodic_->Schedule(1s, [counter] { (*counter)(); });
    }
    ASSERT_TRUE(counter->Await(8));
    // Wake-ups in flight find the scheduler gone and do nothing.
    periodic_.reset();
}

// A gate a task waits at until the test opens it; Entered reports that the
// task has reached it.
class Gate
{
public:
    auto Pass() -> void
    {
        auto lock = std::unique_lock{lock_};
        entered_ = true;
        cv_.notify_all();
        cv_.wait(lock, [&] { return open_; });
    }
    auto Entered() -> bool
    {
        auto lock = std::unique_lock{lock_};

        return cv_.wait_for(lock, 30s, [&] { return entered_; });
    }
    auto Open() -> void
    {
        auto lock = std::lock_guard{lock_};
        open_ = true;
        cv_.notify_all();
    }

private:
    std::mutex lock_{};  // guards entered_, open_
    std::condition_variable cv_{};
    bool entered_{false};
    bool open_{false};
};

TEST_F(Scheduler, ASlowTaskDoesNotHoldUpTheOthers)
{
    auto gate = std::make_shared<Gate>();
    const auto slow = periodic_->Schedule(1s, [gate] { gate->Pass(); });
    ASSERT_TRUE(gate->Entered());

    // While the slow task is stuck, another keeps its schedule, and the
    // scheduler answers.
    auto counter = std::make_shared<Counter>();
    const auto fast = periodic_->Schedule(2s, [counter] { (*counter)(); });
    EXPECT_TRUE(counter->Await(5));
    EXPECT_TRUE(periodic_->Reschedule(fast, 3s));
    EXPECT_TRUE(periodic_->Cancel(fast));

    gate->Open();
    EXPECT_TRUE(periodic_->Cancel(slow));
}

TEST_F(Scheduler, ATaskMayUseItsScheduler)
{
    // The first run schedules a child and reschedules itself far away; the
    // child cancels itself on its third run.
    auto child = std::make_shared<Counter>();
    auto parent = std::make_shared<Counter>();
    auto periodic = periodic_;
    auto ids =
        std::make_shared<std::pair<Periodic::TaskID, Periodic::TaskID>>(-1, -1);
    auto ids_lock = std::make_shared<std::mutex>();
    // Held until the parent's identifier is known to its first run.
    auto main_lock = std::unique_lock{*ids_lock};
    const auto parent_id = periodic_->Schedule(2s, [=] {
        auto lock = std::lock_guard{*ids_lock};

        if (0 < parent->Count()) { return; }

        (*parent)();
        ids->second = periodic->Schedule(1s, [=] {
            (*child)();

            if (3 == child->Count()) {
                auto inner = std::lock_guard{*ids_lock};
                EXPECT_TRUE(periodic->Cancel(ids->second));
            }
        });
        EXPECT_TRUE(periodic->Reschedule(ids->first, 100000s));
    });
    ids->first = parent_id;
    main_lock.unlock();

    ASSERT_TRUE(child->Await(3));
    Witness();
    EXPECT_EQ(child->Count(), 3);
    EXPECT_EQ(parent->Count(), 1);
    const auto child_id = [&] {
        auto lock = std::lock_guard{*ids_lock};

        return ids->second;
    }();
    EXPECT_EQ(child_id, parent_id + 1);
    EXPECT_FALSE(periodic_->Cancel(child_id));
    EXPECT_TRUE(periodic_->Cancel(parent_id));
}

TEST_F(Scheduler, RemovingATaskWaitsForItsRun)
{
    struct Case
    {
        const char* name_;
        std::function<bool(PeriodicPrivate&, Periodic::TaskID)> remove_;
    };

    for (const auto& c : {
             Case{
                 "cancel",
                 [](auto&periodic, auto id) { return periodic.Cancel(id); }},
             Case{
                 "shutdown",
                 [](auto&periodic, auto) {
                     periodic.Shutdown();
                     return true;
                 }},
         }) {
        auto gate = std::make_shared<Gate>();
        auto finished = std::make_shared<std::atomic<int>>(0);
        const auto id = periodic_->Schedule(1s, [gate, finished] {
            gate->Pass();
            ++(*finished);
        });
        ASSERT_TRUE(gate->Entered()) << c.name_;

        auto removed = std::promise<int>{};
        auto result = removed.get_future();
        auto remover = std::thread{[&] {
            const auto out = c.remove_(*periodic_, id);
            // What the run had done when the removal returned.
            removed.set_value(out ? finished->load() : -1);
        }};

        EXPECT_EQ(result.wait_for(50ms), std::future_status::timeout)
            << c.name_ << ": returned while the task was running";
        gate->Open();
        EXPECT_EQ(result.get(), 1) << c.name_;
        remover.join();

        // Nothing of the task runs again.
        Witness();
        EXPECT_EQ(finished->load(), 1) << c.name_;
        EXPECT_FALSE(periodic_->Cancel(id)) << c.name_;
    }
}

TEST_F(Scheduler, RescheduledWhileRunning)
{
    // A reschedule from inside the run sets the next run; the run's end does
    // not arm a second one.
    auto counter = std::make_shared<Counter>();
    auto periodic = periodic_;
    auto id = std::make_shared<std::atomic<Periodic::TaskID>>(-1);
    auto gate = std::make_shared<Gate>();
    const auto task = periodic_->Schedule(2s, [=] {
        gate->Pass();
        (*counter)();
        EXPECT_TRUE(periodic->Reschedule(id->load(), 100000s));
    });
    id->store(task);
    gate->Open();

    ASSERT_TRUE(counter->Await(1));
    Witness();
    EXPECT_EQ(counter->Count(), 1);
    EXPECT_TRUE(periodic_->Cancel(task));
}
}  // namespace
}  // namespace lumvex::api
