#include "lumvex/rpc/message/request/GetAccountActivity.hpp"

#include <utility>

#include "lumvex/v2/rpc/message/request/Private.hpp"

namespace lumvex::rpc::message::request
{
auto GetAccountActivity::DefaultVersion() noexcept -> VersionNumber
{
    return 5;
}

GetAccountActivity::GetAccountActivity(
    int session,
    Identifiers accounts,
    Identifiers nyms,
    VersionNumber version,
    allocator_type alloc) noexcept(false)
    : Request(
          make<GetAccountActivityPrivate>(
              alloc,
              version,
              session,
              accounts,
              nyms),
          alloc)
{
}

GetAccountActivity::GetAccountActivity(allocator_type alloc) noexcept(false)
    : Request(make<GetAccountActivityPrivate>(alloc), alloc)
{
}

GetAccountActivity::GetAccountActivity(
    const GetAccountActivity& rhs,
    allocator_type alloc) noexcept(false)
    : Request(rhs, alloc)
{
}

GetAccountActivity::GetAccountActivity(GetAccountActivity&& rhs) noexcept(false)
    : Request(std::move(rhs))
{
}

GetAccountActivity::GetAccountActivity(
    GetAccountActivity&& rhs,
    allocator_type alloc) noexcept(false)
    : Request(std::move(rhs), alloc)
{
}

GetAccountActivity::GetAccountActivity(
    Borrow tag,
    internal::Request* imp) noexcept
    : Request(tag, imp)
{
}

auto GetAccountActivity::Accounts() const noexcept -> Identifiers
{
    return imp_->Identifiers();
}

auto GetAccountActivity::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

GetAccountActivity::~GetAccountActivity() = default;
}  // namespace lumvex::rpc::message::request
