#pragma once

#include <boost/asio/system_timer.hpp>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>

#include "util/Timer.hpp"

namespace lumvex::api::network::asio
{
class Context;
}  // namespace lumvex::api::network::asio

namespace lumvex::implementation
{
// The timer made by factory::Timer: a system-clock timer on the I/O context
// of the asynchronous-I/O service. Errors are logged and swallowed.
class DeadlineTimer final : public lumvex::Timer::Imp
{
public:
    [[nodiscard]] auto IsActive() const noexcept -> bool final;
    auto Cancel() noexcept -> std::size_t final;
    auto SetAbsolute(const Time& time) noexcept -> std::size_t final;
    auto SetRelative(const std::chrono::microseconds& duration) noexcept
        -> std::size_t final;
    // The completion clears the active flag before it calls handler.
    auto Wait(lumvex::Timer::Handler&& handler) noexcept -> void final;
    auto Wait() noexcept -> void final;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    DeadlineTimer(
        std::shared_ptr<api::network::asio::Context> asio,
        allocator_type alloc) noexcept;
    DeadlineTimer(const DeadlineTimer&) = delete;
    DeadlineTimer(DeadlineTimer&&) = delete;
    auto operator=(const DeadlineTimer&) -> DeadlineTimer& = delete;
    auto operator=(DeadlineTimer&&) -> DeadlineTimer& = delete;
    // The asio timer cancels its pending waits as it goes.
    ~DeadlineTimer() final;

private:
    std::shared_ptr<api::network::asio::Context> asio_;
    boost::asio::system_timer timer_;
    // Shared with pending completions, which may run after this is gone.
    std::shared_ptr<std::atomic<bool>> active_{
        std::make_shared<std::atomic<bool>>(false)};
};
}  // namespace lumvex::implementation
