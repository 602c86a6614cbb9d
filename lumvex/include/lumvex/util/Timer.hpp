#pragma once

#include <chrono>
#include <cstddef>
#include <functional>

#include "lumvex/util/Allocator.hpp"

namespace boost::system
{
class error_code;
}  // namespace boost::system

namespace lumvex
{
// A one-shot timer on the library's asynchronous-I/O service. A default
// timer does nothing: its Wait(handler) calls the handler at once with
// success.
class Timer
{
public:
    class Imp;

    // Success when the time elapsed; operation-aborted when the wait was
    // cancelled or replaced. Runs on a thread of the I/O service.
    using Handler = std::function<void(const boost::system::error_code&)>;

    // Cancels every pending wait; returns how many there were.
    auto Cancel() noexcept -> std::size_t;
    // Expires duration from now, cancelling pending waits; returns how many
    // were cancelled.
    auto SetRelative(std::chrono::microseconds duration) noexcept
        -> std::size_t;
    // Starts an asynchronous wait for the expiry.
    auto Wait(Handler&& handler) noexcept -> void;

    Timer() noexcept;
    explicit Timer(util::pmr::unique_ptr<Imp> imp) noexcept;
    Timer(const Timer&) = delete;
    // Leaves a default timer behind.
    Timer(Timer&& rhs) noexcept;
    auto operator=(const Timer&) -> Timer& = delete;
    auto operator=(Timer&& rhs) noexcept -> Timer&;
    ~Timer();

private:
    util::pmr::unique_ptr<Imp> imp_;
};
}  // namespace lumvex
