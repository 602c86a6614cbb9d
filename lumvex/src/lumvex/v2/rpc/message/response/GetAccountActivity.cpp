#include "lumvex/rpc/message/response/GetAccountActivity.hpp"

#include <utility>

#include "lumvex/v2/rpc/message/response/Private.hpp"

namespace lumvex::rpc::message::response
{
GetAccountActivity::GetAccountActivity(
    std::unique_ptr<internal::Response, util::pmr::Deleter> imp,
    allocator_type alloc) noexcept(false)
    : Response(std::move(imp), alloc)
{
}

GetAccountActivity::GetAccountActivity(allocator_type alloc) noexcept(false)
    : Response(make<GetAccountActivityPrivate>(alloc), alloc)
{
}

GetAccountActivity::GetAccountActivity(
    const GetAccountActivity& rhs,
    allocator_type alloc) noexcept(false)
    : Response(rhs, alloc)
{
}

GetAccountActivity::GetAccountActivity(
    Borrow tag,
    internal::Response* imp) noexcept
    : Response(tag, imp)
{
}

auto GetAccountActivity::AccountEvents() const noexcept
    -> std::span<const base::activity::AccountEvent>
{
    return imp_->AccountEvents();
}

auto GetAccountActivity::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

GetAccountActivity::~GetAccountActivity() = default;
}  // namespace lumvex::rpc::message::response
