#pragma once

// The widget callbacks of an update manager, shared between the manager and
// its event loop so that whichever goes last frees them.

#include <functional>
#include <map>
#include <memory_resource>
#include <mutex>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::display::model
{
using SimpleCallback = std::function<void()>;
}  // namespace lumvex::display::model

namespace lumvex::display::model::updatemanager
{
class Shared final : public util::pmr::Allocated
{
public:
    // Adds callback under widget, after those already there. An empty
    // widget or callback is logged ("invalid widget", "invalid callback")
    // and dropped.
    auto Register(const base::Identifier& widget, SimpleCallback callback)
        const noexcept -> void;
    // Removes every callback of widget. Once it returns, none of them is
    // running or will run again.
    auto Clear(const base::Identifier& widget) const noexcept -> void;
    // Runs the callbacks of widget in the order they were registered; true
    // when there was at least one.
    //
    // The callbacks run under the lock that Register and Clear take, so a
    // registration waits for them. A callback that registers or clears
    // callbacks of this manager itself is refused with an error line
    // instead of waiting on itself.
    auto Activate(const base::Identifier& widget) const noexcept -> bool;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    explicit Shared(allocator_type alloc) noexcept;
    Shared(const Shared&) = delete;
    Shared(Shared&&) = delete;
    auto operator=(const Shared&) -> Shared& = delete;
    auto operator=(Shared&&) -> Shared& = delete;

    ~Shared() final;

private:
    using Map = std::pmr::multimap<base::Identifier, SimpleCallback>;

    mutable std::mutex lock_{};  // guards map_
    mutable Map map_;

    auto reentered(const char* operation) const noexcept -> bool;
};
}  // namespace lumvex::display::model::updatemanager
