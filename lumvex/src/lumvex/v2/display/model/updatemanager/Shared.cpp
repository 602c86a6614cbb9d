#include "lumvex/v2/display/model/updatemanager/Shared.hpp"

#include <exception>
#include <utility>

#include "lumvex/util/Logger.hpp"

namespace lumvex::display::model::updatemanager
{
namespace
{
// The state whose callbacks this thread is running, if any.
thread_local const Shared* running_{nullptr};
}  // namespace

Shared::Shared(allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
    , map_(alloc)
{
}

auto Shared::Activate(const base::Identifier& widget) const noexcept -> bool
{
    auto lock = std::lock_guard{lock_};
    const auto [first, last] = map_.equal_range(widget);
    const auto* outer = std::exchange(running_, this);

    for (auto i = first; i != last; ++i) {
        try {
            i->second();
        } catch (const std::exception& e) {
            util::LogError()(LVX_LOC)("callback failed: ")(e.what()).Flush();
        } catch (...) {
            util::LogError()(LVX_LOC)("callback failed").Flush();
        }
    }

    running_ = outer;

    return first != last;
}

auto Shared::Clear(const base::Identifier& widget) const noexcept -> void
{
    if (reentered("clear")) { return; }

    auto lock = std::lock_guard{lock_};
    map_.erase(widget);
}

auto Shared::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Shared::reentered(const char* operation) const noexcept -> bool
{
    if (this != running_) { return false; }

    util::LogError()(LVX_LOC)("a widget callback may not ")(
        operation)(" callbacks")
        .Flush();

    return true;
}

auto Shared::Register(const base::Identifier& widget, SimpleCallback callback)
    const noexcept -> void
{
    if (widget.empty()) {
        util::LogError()(LVX_LOC)("invalid widget").Flush();

        return;
    }

    if (false == static_cast<bool>(callback)) {
        util::LogError()(LVX_LOC)("invalid callback").Flush();

        return;
    }

    if (reentered("register")) { return; }

    try {
        auto lock = std::lock_guard{lock_};
        map_.emplace(widget, std::move(callback));
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }
}

Shared::~Shared() = default;
}  // namespace lumvex::display::model::updatemanager
