#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace lumvex::api
{
// Repeating tasks shared by the whole library: a task runs every interval
// until it is cancelled. Intervals are whole seconds, at least one: a
// shorter one is refused with an error line (Schedule gives -1, never a
// task's identifier; Reschedule gives false and the task keeps its
// interval).
class Periodic
{
public:
    using TaskID = std::int64_t;
    using SimpleCallback = std::function<void()>;

    // True when the task existed and is now removed; a pending run of it
    // does nothing.
    virtual auto Cancel(TaskID task) const noexcept -> bool = 0;
    // True when the task exists; it then runs every interval, counted from
    // now.
    virtual auto Reschedule(TaskID task, std::chrono::seconds interval)
        const noexcept -> bool = 0;
    // The new task's identifier; the first run is one interval from now.
    virtual auto Schedule(
        std::chrono::seconds interval,
        const SimpleCallback& task) const noexcept -> TaskID = 0;
    // last says how much of the first interval has already passed: the first
    // run is after interval - last, or a full interval when last is greater
    // than the interval.
    virtual auto Schedule(
        std::chrono::seconds interval,
        const SimpleCallback& task,
        std::chrono::seconds last) const noexcept -> TaskID = 0;

    Periodic(const Periodic&) = delete;
    Periodic(Periodic&&) = delete;
    auto operator=(const Periodic&) -> Periodic& = delete;
    auto operator=(Periodic&&) -> Periodic& = delete;

    virtual ~Periodic() = default;

protected:
    Periodic() = default;
};
}  // namespace lumvex::api
