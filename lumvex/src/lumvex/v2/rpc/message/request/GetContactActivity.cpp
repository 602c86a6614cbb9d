#include "lumvex/rpc/message/request/GetContactActivity.hpp"

#include <utility>

#include "lumvex/v2/rpc/message/request/Private.hpp"

namespace lumvex::rpc::message::request
{
auto GetContactActivity::DefaultVersion() noexcept -> VersionNumber
{
    return 5;
}

GetContactActivity::GetContactActivity(
    int session,
    Identifiers contacts,
    Identifiers nyms,
    VersionNumber version,
    allocator_type alloc) noexcept(false)
    : Request(
          make<GetContactActivityPrivate>(
              alloc,
              version,
              session,
              contacts,
              nyms),
          alloc)
{
}

GetContactActivity::GetContactActivity(allocator_type alloc) noexcept(false)
    : Request(make<GetContactActivityPrivate>(alloc), alloc)
{
}

GetContactActivity::GetContactActivity(
    const GetContactActivity& rhs,
    allocator_type alloc) noexcept(false)
    : Request(rhs, alloc)
{
}

GetContactActivity::GetContactActivity(GetContactActivity&& rhs) noexcept(false)
    : Request(std::move(rhs))
{
}

GetContactActivity::GetContactActivity(
    GetContactActivity&& rhs,
    allocator_type alloc) noexcept(false)
    : Request(std::move(rhs), alloc)
{
}

GetContactActivity::GetContactActivity(
    Borrow tag,
    internal::Request* imp) noexcept
    : Request(tag, imp)
{
}

auto GetContactActivity::Contacts() const noexcept -> Identifiers
{
    return imp_->Identifiers();
}

auto GetContactActivity::Nyms() const noexcept -> Identifiers
{
    return imp_->AssociatedNyms();
}

auto GetContactActivity::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

GetContactActivity::~GetContactActivity() = default;
}  // namespace lumvex::rpc::message::request
