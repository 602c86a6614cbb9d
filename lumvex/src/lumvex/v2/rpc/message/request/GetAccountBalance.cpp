#include "lumvex/rpc/message/request/GetAccountBalance.hpp"

#include <utility>

#include "lumvex/v2/rpc/message/request/Private.hpp"

namespace lumvex::rpc::message::request
{
auto GetAccountBalance::DefaultVersion() noexcept -> VersionNumber
{
    return 5;
}

GetAccountBalance::GetAccountBalance(
    int session,
    Identifiers accounts,
    Identifiers nyms,
    VersionNumber version,
    allocator_type alloc) noexcept(false)
    : Request(
          make<GetAccountBalancePrivate>(
              alloc,
              version,
              session,
              accounts,
              nyms),
          alloc)
{
}

GetAccountBalance::GetAccountBalance(allocator_type alloc) noexcept(false)
    : Request(make<GetAccountBalancePrivate>(alloc), alloc)
{
}

GetAccountBalance::GetAccountBalance(
    const GetAccountBalance& rhs,
    allocator_type alloc) noexcept(false)
    : Request(rhs, alloc)
{
}

GetAccountBalance::GetAccountBalance(GetAccountBalance&& rhs) noexcept(false)
    : Request(std::move(rhs))
{
}

GetAccountBalance::GetAccountBalance(
    GetAccountBalance&& rhs,
    allocator_type alloc) noexcept(false)
    : Request(std::move(rhs), alloc)
{
}

GetAccountBalance::GetAccountBalance(
    Borrow tag,
    internal::Request* imp) noexcept
    : Request(tag, imp)
{
}

auto GetAccountBalance::Accounts() const noexcept -> Identifiers
{
    return imp_->Identifiers();
}

auto GetAccountBalance::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

GetAccountBalance::~GetAccountBalance() = default;
}  // namespace lumvex::rpc::message::request
