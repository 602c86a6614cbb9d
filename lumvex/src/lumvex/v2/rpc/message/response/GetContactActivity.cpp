#include "lumvex/rpc/message/response/GetContactActivity.hpp"

#include <utility>

#include "lumvex/v2/rpc/message/response/Private.hpp"

namespace lumvex::rpc::message::response
{
GetContactActivity::GetContactActivity(
    std::unique_ptr<internal::Response, util::pmr::Deleter> imp,
    allocator_type alloc) noexcept(false)
    : Response(std::move(imp), alloc)
{
}

GetContactActivity::GetContactActivity(allocator_type alloc) noexcept(false)
    : Response(make<GetContactActivityPrivate>(alloc), alloc)
{
}

GetContactActivity::GetContactActivity(
    const GetContactActivity& rhs,
    allocator_type alloc) noexcept(false)
    : Response(rhs, alloc)
{
}

GetContactActivity::GetContactActivity(
    Borrow tag,
    internal::Response* imp) noexcept
    : Response(tag, imp)
{
}

auto GetContactActivity::ContactEvents() const noexcept
    -> std::span<const base::activity::ContactEvent>
{
    return imp_->ContactEvents();
}

auto GetContactActivity::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

GetContactActivity::~GetContactActivity() = default;
}  // namespace lumvex::rpc::message::response
