#include "lumvex/rpc/message/request/ListContacts.hpp"

#include <utility>

#include "lumvex/v2/rpc/message/request/Private.hpp"

namespace lumvex::rpc::message::request
{
auto ListContacts::DefaultVersion() noexcept -> VersionNumber
{
    return 5;
}

ListContacts::ListContacts(
    int session,
    Identifiers nyms,
    VersionNumber version,
    allocator_type alloc) noexcept(false)
    : Request(make<ListContactsPrivate>(alloc, version, session, nyms), alloc)
{
}

ListContacts::ListContacts(allocator_type alloc) noexcept(false)
    : Request(make<ListContactsPrivate>(alloc), alloc)
{
}

ListContacts::ListContacts(
    const ListContacts& rhs,
    allocator_type alloc) noexcept(false)
    : Request(rhs, alloc)
{
}

ListContacts::ListContacts(ListContacts&& rhs) noexcept(false)
    : Request(std::move(rhs))
{
}

ListContacts::ListContacts(ListContacts&& rhs, allocator_type alloc) noexcept(
    false)
    : Request(std::move(rhs), alloc)
{
}

ListContacts::ListContacts(Borrow tag, internal::Request* imp) noexcept
    : Request(tag, imp)
{
}

auto ListContacts::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

ListContacts::~ListContacts() = default;
}  // namespace lumvex::rpc::message::request
