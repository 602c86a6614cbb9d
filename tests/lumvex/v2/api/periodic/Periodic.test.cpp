// The scheduler of repeating tasks: identifiers, the first delay, repeats,
// reschedule, cancel and shutdown. One interval second is a millisecond
// here, so nothing waits long; waits are bounded only to fail instead of
// hanging.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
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
}  // namespace
}  // namespace lumvex::api
