#include "lumvex/v2/api/network/Blockchain.internal.hpp"

#include <utility>

#include "lumvex/v2/api/network/Adopt.hpp"

namespace lumvex::api::network::internal
{
auto LVDHT::Blank(allocator_type alloc) noexcept -> util::pmr::unique_ptr<LVDHT>
{
    return util::pmr::unique_ptr<LVDHT>{
        util::pmr::construct<LVDHT>(alloc, alloc)};
}

auto LVDHT::clone(allocator_type alloc) const noexcept
    -> util::pmr::unique_ptr<LVDHT>
{
    return Blank(alloc);
}

auto LVDHT::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto LVDHT::Start(std::shared_ptr<const api::internal::Session>) noexcept
    -> void
{
}
}  // namespace lumvex::api::network::internal

namespace lumvex::api::network
{
LVDHT::LVDHT(
    util::pmr::unique_ptr<internal::LVDHT> imp,
    allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
    , imp_(adopt(std::move(imp), alloc))
{
}

auto LVDHT::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto LVDHT::Internal() const noexcept -> const internal::LVDHT&
{
    return *imp_;
}

auto LVDHT::Internal() noexcept -> internal::LVDHT&
{
    return *imp_;
}

auto LVDHT::Null() noexcept -> const LVDHT&
{
    static const auto* const null = new LVDHT{
        internal::LVDHT::Blank(util::alloc::System()), util::alloc::System()};

    return *null;
}

LVDHT::~LVDHT() = default;
}  // namespace lumvex::api::network
