#include "lumvex/rpc/message/response/GetAccountBalance.hpp"

#include <utility>

#include "lumvex/v2/rpc/message/response/Private.hpp"

namespace lumvex::rpc::message::response
{
GetAccountBalance::GetAccountBalance(
    std::unique_ptr<internal::Response, util::pmr::Deleter> imp,
    allocator_type alloc) noexcept(false)
    : Response(std::move(imp), alloc)
{
}

GetAccountBalance::GetAccountBalance(allocator_type alloc) noexcept(false)
    : Response(make<GetAccountBalancePrivate>(alloc), alloc)
{
}

GetAccountBalance::GetAccountBalance(
    const GetAccountBalance& rhs,
    allocator_type alloc) noexcept(false)
    : Response(rhs, alloc)
{
}

GetAccountBalance::GetAccountBalance(
    Borrow tag,
    internal::Response* imp) noexcept
    : Response(tag, imp)
{
}

auto GetAccountBalance::Balances() const noexcept
    -> std::span<const base::activity::AccountData>
{
    return imp_->AccountData();
}

auto GetAccountBalance::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

GetAccountBalance::~GetAccountBalance() = default;
}  // namespace lumvex::rpc::message::response
