#pragma once

#include <chrono>
#include <memory>

#include "lumvex/api/Periodic.hpp"

namespace lumvex::api::network::asio
{
class Context;
}  // namespace lumvex::api::network::asio

namespace lumvex::api
{
// The scheduler behind api::Periodic. Each task has its own timer on the
// asynchronous-I/O service; wake-ups arrive on that service's threads.
//
// Tasks run outside the scheduler's lock: a slow task does not hold up the
// others, and a task may schedule, reschedule or cancel tasks, itself
// included. One task never overlaps with itself: its next run is one
// interval after the last one returned. Cancel and Shutdown wait for a run in
// progress (unless called from that very run), so nothing of a removed task
// runs once they return.
//
// Task identifiers come from one process-wide counter: the first task of the
// process is 0, the next 1, whichever scheduler asks.
class PeriodicPrivate final : public Periodic
{
public:
    auto Cancel(TaskID task) const noexcept -> bool final;
    auto Reschedule(TaskID task, std::chrono::seconds interval) const noexcept
        -> bool final;
    auto Schedule(std::chrono::seconds interval, const SimpleCallback& task)
        const noexcept -> TaskID final;
    auto Schedule(
        std::chrono::seconds interval,
        const SimpleCallback& task,
        std::chrono::seconds last) const noexcept -> TaskID final;

    // Removes every task; none runs again.
    auto Shutdown() noexcept -> void;

    // asio must be running from now until Shutdown. unit is the length of one
    // interval second; tests shorten it.
    explicit PeriodicPrivate(
        std::shared_ptr<api::network::asio::Context> asio,
        std::chrono::microseconds unit = std::chrono::seconds{1}) noexcept;
    PeriodicPrivate(const PeriodicPrivate&) = delete;
    PeriodicPrivate(PeriodicPrivate&&) = delete;
    auto operator=(const PeriodicPrivate&) -> PeriodicPrivate& = delete;
    auto operator=(PeriodicPrivate&&) -> PeriodicPrivate& = delete;

    // As Shutdown.
    ~PeriodicPrivate() final;

    struct Shared;

private:
    // Wake-ups hold it weakly, so one that arrives after the scheduler is
    // gone finds nothing to run.
    std::shared_ptr<Shared> shared_;
};
}  // namespace lumvex::api
