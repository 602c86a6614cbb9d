#include "lumvex/rpc/message/request/GetContact.hpp"

#include <utility>

#include "lumvex/v2/rpc/message/request/Private.hpp"

namespace lumvex::rpc::message::request
{
auto GetContact::DefaultVersion() noexcept -> VersionNumber
{
    return 5;
}

GetContact::GetContact(
    int session,
    Identifiers contacts,
    Identifiers nyms,
    VersionNumber version,
    allocator_type alloc) noexcept(false)
    : Request(
          make<GetContactPrivate>(alloc, version, session, contacts, nyms),
          alloc)
{
}

GetContact::GetContact(allocator_type alloc) noexcept(false)
    : Request(make<GetContactPrivate>(alloc), alloc)
{
}

GetContact::GetContact(const GetContact& rhs, allocator_type alloc) noexcept(
    false)
    : Request(rhs, alloc)
{
}

GetContact::GetContact(GetContact&& rhs) noexcept(false)
    : Request(std::move(rhs))
{
}

GetContact::GetContact(GetContact&& rhs, allocator_type alloc) noexcept(false)
    : Request(std::move(rhs), alloc)
{
}

GetContact::GetContact(Borrow tag, internal::Request* imp) noexcept
    : Request(tag, imp)
{
}

auto GetContact::Contacts() const noexcept -> Identifiers
{
    return imp_->Identifiers();
}

auto GetContact::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

GetContact::~GetContact() = default;
}  // namespace lumvex::rpc::message::request
