#pragma once

#include <atomic>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <thread>

namespace lumvex::internal
{
// Runs a work function on a thread of its own, again and again while it
// returns true. Classes deriving from it must call Stop() and wait for the
// returned future in their own destructor, before the members the work
// function uses are gone.
class StateMachine
{
public:
    // Work: returns true to be called again.
    using Work = std::function<bool()>;

    // Starts a run unless one is active; false once Stop() was called.
    auto Trigger() noexcept -> bool;
    // No new run starts after this. The future is ready when the active run
    // (if any) has ended.
    auto Stop() noexcept -> std::shared_future<void>;
    // Ready when the active run ends, or at once when none is active.
    auto Wait() const noexcept -> std::shared_future<void>;

    explicit StateMachine(Work work) noexcept;
    StateMachine(const StateMachine&) = delete;
    StateMachine(StateMachine&&) = delete;
    auto operator=(const StateMachine&) -> StateMachine& = delete;
    auto operator=(StateMachine&&) -> StateMachine& = delete;
    virtual ~StateMachine();

private:
    // guards thread_ and the promises; the flags are atomic so that the
    // running loop reads stopping_ without it
    mutable std::mutex lock_{};
    Work work_;
    std::atomic<bool> stopped_{false};
    std::atomic<bool> stopping_{false};
    std::atomic<bool> running_{false};
    std::optional<std::thread> thread_{};
    std::promise<void> shutdown_promise_{};
    std::shared_future<void> shutdown_{shutdown_promise_.get_future().share()};
    std::promise<void> wait_promise_{};
    std::shared_future<void> wait_{wait_promise_.get_future().share()};

    auto run() noexcept -> void;
};
}  // namespace lumvex::internal
