#pragma once

// A value that is set exactly once, possibly after the readers exist:
// every reader waits until it is set and then sees it. Setting it a second
// time ends the process.

#include <chrono>
#include <future>
#include <utility>

#include "lumvex/util/Logger.hpp"

namespace lumvex::util
{
template <typename T>
class DeferredConstruction
{
public:
    // Waits until the value is set.
    auto get() const noexcept -> const T& { return future_.get(); }
    // True once the value is set; never waits.
    auto is_set() const noexcept -> bool
    {
        return std::future_status::ready ==
               future_.wait_for(std::chrono::seconds{0});
    }

    template <typename... Args>
    auto set_value(Args&&... args) noexcept -> void
    {
        try {
            promise_.set_value(T{std::forward<Args>(args)...});
        } catch (...) {
            LogAbort()(LVX_LOC)("value already set").Abort();
        }
    }

    DeferredConstruction() noexcept
        : promise_()
        , future_(promise_.get_future())
    {
    }
    DeferredConstruction(const DeferredConstruction&) = delete;
    DeferredConstruction(DeferredConstruction&&) = delete;
    auto operator=(const DeferredConstruction&)
        -> DeferredConstruction& = delete;
    auto operator=(DeferredConstruction&&) -> DeferredConstruction& = delete;

    ~DeferredConstruction() = default;

private:
    std::promise<T> promise_;
    std::shared_future<T> future_;
};
}  // namespace lumvex::util
