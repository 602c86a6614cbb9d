#include "lumvex/v2/api/periodic/Periodic.hpp"

#include <boost/system/error_code.hpp>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory_resource>
#include <mutex>
#include <source_location>
#include <thread>
#include <utility>

#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Timer.hpp"
#include "util/Timer.hpp"
#include "util/asio/Error.hpp"

namespace lumvex::api
{
namespace
{
// What a refused Schedule gives: the counter starts above it.
constexpr auto no_task_ = Periodic::TaskID{-1};

// An interval of no time would re-arm at once for ever.
auto valid_interval(
    std::chrono::seconds interval,
    const std::source_location& loc = std::source_location::current()) noexcept
    -> bool
{
    if (std::chrono::seconds{1} <= interval) { return true; }

    util::LogError()(loc)("refused interval of ")(interval.count())(
        " seconds: a task repeats at least one second apart")
        .Flush();

    return false;
}

// Process-wide, so identifiers are unique across schedulers.
auto next_task_id() noexcept -> Periodic::TaskID
{
    static auto counter = std::atomic<std::int32_t>{-1};

    return Periodic::TaskID{++counter};
}
}  // namespace

struct PeriodicPrivate::Shared
{
    struct Task
    {
        lumvex::Timer timer_;
        // Shared, so that a run keeps its function when the task is
        // cancelled from inside it.
        std::shared_ptr<const SimpleCallback> task_;
        std::chrono::microseconds interval_;
        // Counts the arms of timer_; a wake-up of an earlier arm, already on
        // its way when the task was rescheduled, is ignored.
        std::uint64_t armed_{0};
        // The thread running the task now; none between runs.
        std::thread::id running_{};
    };

    const std::shared_ptr<api::network::asio::Context> asio_;
    const std::chrono::microseconds unit_;
    std::mutex lock_{};  // guards tasks_
    // Signalled whenever a run ends.
    std::condition_variable run_ended_{};
    std::pmr::map<TaskID, Task> tasks_{std::pmr::get_default_resource()};

    // lock_ is held. True while task id runs on a thread other than this
    // one; a task that cancels itself does not wait for itself.
    auto running_elsewhere(TaskID id) const noexcept -> bool
    {
        const auto i = tasks_.find(id);

        if (tasks_.end() == i) { return false; }

        const auto running = i->second.running_;

        return (std::thread::id{} != running) &&
               (std::this_thread::get_id() != running);
    }
    // lock_ is held. No further run of task id starts: a wake-up already
    // on its way, and the end of a run in progress, find a newer arm count
    // and neither run nor re-arm the task.
    auto stop(TaskID id) noexcept -> void
    {
        const auto i = tasks_.find(id);

        if (tasks_.end() == i) { return; }

        ++i->second.armed_;
        i->second.timer_.Cancel();
    }
    // lock_ is held. The handler never runs on this thread while it arms.
    static auto arm(
        const std::weak_ptr<Shared>& self,
        TaskID id,
        Task& task,
        std::chrono::microseconds delay) noexcept -> void
    {
        const auto armed = ++task.armed_;
        task.timer_.SetRelative(delay);
        task.timer_.Wait(
            [self, id, armed](const boost::system::error_code& error) {
                wake(self, id, armed, error);
            });
    }

    static auto wake(
        const std::weak_ptr<Shared>& weak,
        TaskID id,
        std::uint64_t armed,
        const boost::system::error_code& error) noexcept -> void
    {
        if (error) {
            if (util::asio::unexpected_error(error)) {
                util::LogError()(LVX_LOC)("received asio error (")(
                    error.value())(") :")(error.message())
                    .Flush();
            }

            return;
        }

        const auto self = weak.lock();

        if (!self) { return; }

        self->run(weak, id, armed);
    }

    // The task runs without lock_, so that a slow task does not stall the
    // others and a task may use its scheduler.
    auto run(
        const std::weak_ptr<Shared>& self,
        TaskID id,
        std::uint64_t armed) noexcept -> void
    {
        auto lock = std::unique_lock{lock_};
        auto i = tasks_.find(id);

        // Cancelled, shut down, or superseded by a reschedule.
        if ((tasks_.end() == i) || (armed != i->second.armed_)) { return; }

        const auto task = i->second.task_;
        i->second.running_ = std::this_thread::get_id();
        lock.unlock();

        try {
            // An empty task throws std::bad_function_call, logged below.
            (*task)();
        } catch (const std::exception& e) {
            util::LogError()(LVX_LOC)(e.what()).Flush();
        } catch (...) {
            util::LogAbort()(LVX_LOC)("unknown exception from a periodic task")
                .Abort();
        }

        lock.lock();
        i = tasks_.find(id);

        if (tasks_.end() != i) {
            auto& entry = i->second;
            entry.running_ = {};

            // A reschedule during the run has armed the timer already.
            if (armed == entry.armed_) {
                arm(self, id, entry, entry.interval_);
            }
        }

        run_ended_.notify_all();
    }

    Shared(
        std::shared_ptr<api::network::asio::Context> asio,
        std::chrono::microseconds unit) noexcept
        : asio_(std::move(asio))
        , unit_(unit)
    {
    }
};

PeriodicPrivate::PeriodicPrivate(
    std::shared_ptr<api::network::asio::Context> asio,
    std::chrono::microseconds unit) noexcept
    : shared_(std::make_shared<Shared>(std::move(asio), unit))
{
}

auto PeriodicPrivate::Cancel(TaskID task) const noexcept -> bool
{
    auto& shared = *shared_;
    auto lock = std::unique_lock{shared.lock_};
    shared.stop(task);
    // A run in progress ends first.
    shared.run_ended_.wait(
        lock, [&] { return !shared.running_elsewhere(task); });

    // Destroying the timer cancels its pending wait.
    return 0u < shared.tasks_.erase(task);
}

auto PeriodicPrivate::Reschedule(TaskID task, std::chrono::seconds interval)
    const noexcept -> bool
{
    if (false == valid_interval(interval)) { return false; }

    auto& shared = *shared_;
    auto lock = std::lock_guard{shared.lock_};
    const auto i = shared.tasks_.find(task);

    if (shared.tasks_.end() == i) { return false; }

    auto& entry = i->second;
    // The old wait then ends with the cancellation code, silently.
    entry.timer_.Cancel();
    entry.interval_ = interval.count() * shared.unit_;
    Shared::arm(shared_, task, entry, entry.interval_);

    return true;
}

auto PeriodicPrivate::Schedule(
    std::chrono::seconds interval,
    const SimpleCallback& task) const noexcept -> TaskID
{
    return Schedule(interval, task, std::chrono::seconds{0});
}

auto PeriodicPrivate::Schedule(
    std::chrono::seconds interval,
    const SimpleCallback& task,
    std::chrono::seconds last) const noexcept -> TaskID
{
    if (false == valid_interval(interval)) { return no_task_; }

    auto& shared = *shared_;
    auto lock = std::lock_guard{shared.lock_};
    const auto id = next_task_id();
    const auto [i, added] = shared.tasks_.try_emplace(
        id, Shared::Task{
                factory::Timer(shared.asio_),
                std::make_shared<const SimpleCallback>(task),
                interval.count() * shared.unit_});

    util::Expects(added);

    const auto first = (last <= interval) ? (interval - last) : interval;
    Shared::arm(shared_, id, i->second, first.count() * shared.unit_);

    return id;
}

auto PeriodicPrivate::Shutdown() noexcept -> void
{
    auto& shared = *shared_;
    auto lock = std::unique_lock{shared.lock_};
    auto& tasks = shared.tasks_;

    for (const auto& entry : tasks) { shared.stop(entry.first); }

    // Tasks between runs go at once; runs in progress end first.
    while (true) {
        std::erase_if(tasks, [&](const auto& entry) {
            return !shared.running_elsewhere(entry.first);
        });

        if (tasks.empty()) { break; }

        shared.run_ended_.wait(lock);
    }
}

PeriodicPrivate::~PeriodicPrivate()
{
    Shutdown();
}
}  // namespace lumvex::api
