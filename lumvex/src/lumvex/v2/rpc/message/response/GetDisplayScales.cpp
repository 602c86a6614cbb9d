#include "lumvex/rpc/message/response/GetDisplayScales.hpp"

#include <utility>

#include "lumvex/v2/rpc/message/response/GetDisplayScalesPrivate.hpp"

namespace lumvex::rpc::message::response
{
GetDisplayScales::GetDisplayScales(
    std::unique_ptr<internal::Response, util::pmr::Deleter> imp,
    allocator_type alloc) noexcept(false)
    : Response(std::move(imp), alloc)
{
}

GetDisplayScales::GetDisplayScales(allocator_type alloc) noexcept(false)
    : Response(make<GetDisplayScalesPrivate>(alloc), alloc)
{
}

GetDisplayScales::GetDisplayScales(
    const GetDisplayScales& rhs,
    allocator_type alloc) noexcept(false)
    : Response(rhs, alloc)
{
}

GetDisplayScales::GetDisplayScales(Borrow tag, internal::Response* imp) noexcept
    : Response(tag, imp)
{
}

auto GetDisplayScales::AtomicScale() const noexcept -> std::uint32_t
{
    return imp_->AtomicScale();
}

auto GetDisplayScales::DefaultScale() const noexcept -> std::uint32_t
{
    return imp_->DefaultScale();
}

auto GetDisplayScales::DisplayDefinition() const noexcept
    -> const display::Definition&
{
    return imp_->DisplayDefinition();
}

auto GetDisplayScales::DisplayScales() const noexcept
    -> std::span<const DisplayScale>
{
    return imp_->DisplayScales();
}

auto GetDisplayScales::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

GetDisplayScales::~GetDisplayScales() = default;
}  // namespace lumvex::rpc::message::response
