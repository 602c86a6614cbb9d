#include "lumvex/v2/util/AsyncInit.internal.hpp"

#include "lumvex/util/Logger.hpp"

namespace lumvex::util
{
AsyncInit::AsyncInit() noexcept = default;

auto AsyncInit::init_is_finished() noexcept -> void
{
    try {
        promise_.set_value();
    } catch (...) {
        LogAbort()(LVX_LOC)("initialization already performed").Abort();
    }
}

auto AsyncInit::wait_for_init() const noexcept -> void
{
    // std::future::wait is not safe to call from several threads at once;
    // call_once lets one thread wait while the others wait for it.
    std::call_once(once_, [this] { future_.wait(); });
}

auto AsyncMonitor::Start() noexcept -> void
{
    auto lock = std::unique_lock{lock_};
    active_ = true;
}

auto AsyncMonitor::Stop() noexcept -> void
{
    auto lock = std::unique_lock{lock_};
    active_ = false;
    // Under the lock: a waiter may destroy the monitor as soon as it wakes.
    // Every waiter is woken, not one, so no second waiter is left behind.
    cv_.notify_all();
}

auto AsyncMonitor::Wait() noexcept -> void
{
    auto lock = std::unique_lock{lock_};
    cv_.wait(lock, [this] { return !active_; });
}
}  // namespace lumvex::util
