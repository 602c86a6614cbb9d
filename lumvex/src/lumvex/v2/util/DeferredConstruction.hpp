#pragma once

// A value that is set exactly once, possibly after the readers exist:
// every reader waits until it is set and then sees it. Setting it a second
// time ends the process. A copy holds a copy of the value when the original
// has one at that moment, and otherwise starts unset, on its own: setting
// either later never sets the other.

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

    // The stored value.
    template <typename... Args>
    auto set_value(Args&&... args) noexcept -> const T&
    {
        try {
            promise_.set_value(T{std::forward<Args>(args)...});
        } catch (...) {
            LogAbort()(LVX_LOC)("value already set").Abort();
        }

        return future_.get();
    }

    DeferredConstruction() noexcept
        : promise_()
        , future_(promise_.get_future())
    {
    }
    DeferredConstruction(const DeferredConstruction& rhs) noexcept
        : DeferredConstruction()
    {
        if (rhs.is_set()) { set_value(rhs.get()); }
    }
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
