#include "lumvex/v2/display/model/UpdateManager.hpp"

#include <utility>

#include "lumvex/api/session/Client.hpp"
#include "lumvex/v2/display/model/updatemanager/EventLoop.hpp"

namespace lumvex::display::model
{
UpdateManager::UpdateManager(allocator_type alloc) noexcept(false)
    : util::pmr::Allocated(alloc)
    // The state takes the allocator as its trailing argument (it is
    // allocator-aware), so it lives on the same resource as its map.
    , shared_(std::allocate_shared<updatemanager::Shared>(
          std::pmr::polymorphic_allocator<updatemanager::Shared>{alloc}))
{
}

auto UpdateManager::Clear(const base::Identifier& widget) const noexcept -> void
{
    shared_->Clear(widget);
}

auto UpdateManager::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto UpdateManager::Register(
    const base::Identifier& widget,
    SimpleCallback callback) const noexcept -> void
{
    shared_->Register(widget, std::move(callback));
}

auto UpdateManager::Start(const api::session::Client& client) const noexcept
    -> void
{
    auto alloc =
        util::alloc::Strategy{util::alloc::System(), util::alloc::System()};
    const auto build =
        [shared = shared_](
            const api::session::Client&,
            util::alloc::Strategy& loop)
        -> std::shared_ptr<api::session::client::EventLoop> {
        // The loop takes its allocator as its trailing argument.
        return std::allocate_shared<updatemanager::EventLoop>(
            std::pmr::polymorphic_allocator<updatemanager::EventLoop>{
                loop.result},
            shared);
    };
    // The session's answer is not used: the callbacks stay registered
    // whether or not a loop runs them.
    (void)client.StartClientEventLoop(build, alloc);
}

UpdateManager::~UpdateManager() = default;
}  // namespace lumvex::display::model
