#include "lumvex/v2/display/model/UpdateManager.hpp"

#include <utility>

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

UpdateManager::~UpdateManager() = default;
}  // namespace lumvex::display::model
