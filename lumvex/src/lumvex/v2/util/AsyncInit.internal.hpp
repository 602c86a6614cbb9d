#pragma once

#include <condition_variable>
#include <future>
#include <mutex>

namespace lumvex::util
{
// Base of classes that finish their set-up on another thread: they call
// init_is_finished() once set-up is complete and wait_for_init() first thing
// in every public operation.
class AsyncInit
{
public:
    AsyncInit() noexcept;
    AsyncInit(const AsyncInit&) = delete;
    AsyncInit(AsyncInit&&) = delete;
    auto operator=(const AsyncInit&) -> AsyncInit& = delete;
    auto operator=(AsyncInit&&) -> AsyncInit& = delete;
    virtual ~AsyncInit() = default;

protected:
    // Marks set-up as complete; a second call ends the process.
    auto init_is_finished() noexcept -> void;
    // Blocks until init_is_finished() has been called; returns at once
    // afterwards.
    auto wait_for_init() const noexcept -> void;

private:
    mutable std::once_flag once_{};
    std::promise<void> promise_{};
    std::future<void> future_{promise_.get_future()};
};

// Lets one thread wait until another object has finished its life: the
// object calls Start() when built and Stop() once destroyed.
class AsyncMonitor
{
public:
    auto Start() noexcept -> void;
    auto Stop() noexcept -> void;
    // Returns at once unless the monitor is active.
    auto Wait() noexcept -> void;

    AsyncMonitor() noexcept = default;
    AsyncMonitor(const AsyncMonitor&) = delete;
    AsyncMonitor(AsyncMonitor&&) = delete;
    auto operator=(const AsyncMonitor&) -> AsyncMonitor& = delete;
    auto operator=(AsyncMonitor&&) -> AsyncMonitor& = delete;
    ~AsyncMonitor() = default;

private:
    std::mutex lock_{};  // guards active_
    bool active_{false};
    std::condition_variable cv_{};
};
}  // namespace lumvex::util
