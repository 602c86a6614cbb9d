#include "lumvex/rpc/message/request/GetDisplayScales.hpp"

#include <utility>

#include "lumvex/v2/rpc/message/request/Private.hpp"

namespace lumvex::rpc::message::request
{
auto GetDisplayScales::DefaultVersion() noexcept -> VersionNumber
{
    return 5;
}

GetDisplayScales::GetDisplayScales(
    int session,
    std::string_view unit,
    VersionNumber version,
    allocator_type alloc) noexcept(false)
    : Request(
          make<GetDisplayScalesPrivate>(alloc, version, session, unit),
          alloc)
{
}

GetDisplayScales::GetDisplayScales(allocator_type alloc) noexcept(false)
    : Request(make<GetDisplayScalesPrivate>(alloc), alloc)
{
}

GetDisplayScales::GetDisplayScales(
    const GetDisplayScales& rhs,
    allocator_type alloc) noexcept(false)
    : Request(rhs, alloc)
{
}

GetDisplayScales::GetDisplayScales(GetDisplayScales&& rhs) noexcept(false)
    : Request(std::move(rhs))
{
}

GetDisplayScales::GetDisplayScales(
    GetDisplayScales&& rhs,
    allocator_type alloc) noexcept(false)
    : Request(std::move(rhs), alloc)
{
}

GetDisplayScales::GetDisplayScales(Borrow tag, internal::Request* imp) noexcept
    : Request(tag, imp)
{
}

auto GetDisplayScales::Unit() const noexcept -> std::string_view
{
    return imp_->Unit();
}

auto GetDisplayScales::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

GetDisplayScales::~GetDisplayScales() = default;
}  // namespace lumvex::rpc::message::request
