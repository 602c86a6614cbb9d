#pragma once

#include <chrono>
#include <cstddef>
#include <memory>

#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Timer.hpp"

namespace lumvex::api::network::asio
{
class Context;
}  // namespace lumvex::api::network::asio

namespace lumvex
{
// The interface of a timer's implementation; this base itself is the null
// timer.
class Timer::Imp : public util::pmr::Allocated
{
public:
    using Time = std::chrono::
        time_point<std::chrono::system_clock, std::chrono::microseconds>;

    [[nodiscard]] virtual auto IsActive() const noexcept -> bool
    {
        return false;
    }
    virtual auto Cancel() noexcept -> std::size_t { return 0; }
    virtual auto SetAbsolute(const Time&) noexcept -> std::size_t { return 0; }
    virtual auto SetRelative(const std::chrono::microseconds&) noexcept
        -> std::size_t
    {
        return 0;
    }
    // The null timer calls handler at once, on this thread, with success.
    virtual auto Wait(Handler&& handler) noexcept -> void;
    // Blocks until the expiry.
    virtual auto Wait() noexcept -> void {}

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit Imp(allocator_type alloc) noexcept;
    Imp(const Imp&) = delete;
    Imp(Imp&&) = delete;
    auto operator=(const Imp&) -> Imp& = delete;
    auto operator=(Imp&&) -> Imp& = delete;
    ~Imp() override = default;
};
}  // namespace lumvex

namespace lumvex::factory
{
// A timer whose waits complete on the given I/O context; a null context is
// an assertion failure.
auto Timer(std::shared_ptr<api::network::asio::Context> asio) noexcept
    -> lumvex::Timer;
}  // namespace lumvex::factory
