#include "util/StateMachine.hpp"

#include <utility>

namespace lumvex::internal
{
StateMachine::StateMachine(Work work) noexcept
    : work_(std::move(work))
{
}

auto StateMachine::Trigger() noexcept -> bool
{
    auto lock = std::unique_lock{lock_};

    if (stopping_) { return false; }

    if (running_) { return true; }

    running_ = true;

    // The previous run has left the loop (running_ was clear) and will not
    // take the mutex again, so joining here cannot deadlock.
    if (thread_.has_value() && thread_->joinable()) { thread_->join(); }

    wait_promise_ = {};
    wait_ = wait_promise_.get_future().share();
    thread_.emplace(&StateMachine::run, this);

    return true;
}

auto StateMachine::run() noexcept -> void
{
    while ((!stopping_) && work_()) {}

    auto lock = std::unique_lock{lock_};
    running_ = false;
    wait_promise_.set_value();

    if (stopping_ && (!stopped_)) {
        shutdown_promise_.set_value();
        stopped_ = true;
    }
}

auto StateMachine::Stop() noexcept -> std::shared_future<void>
{
    auto lock = std::unique_lock{lock_};

    if (!stopped_) {
        stopping_ = true;

        if (!running_) {
            shutdown_promise_.set_value();
            stopped_ = true;
        }
    }

    return shutdown_;
}

auto StateMachine::Wait() const noexcept -> std::shared_future<void>
{
    auto lock = std::unique_lock{lock_};

    if (running_) { return wait_; }

    auto done = std::promise<void>{};
    done.set_value();

    return done.get_future().share();
}

StateMachine::~StateMachine()
{
    if (!stopped_) { Stop(); }

    if (thread_.has_value() && thread_->joinable()) { thread_->join(); }
}
}  // namespace lumvex::internal
