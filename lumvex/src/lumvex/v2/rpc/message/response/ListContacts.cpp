#include "lumvex/rpc/message/response/ListContacts.hpp"

#include <utility>

#include "lumvex/v2/rpc/message/response/Private.hpp"

namespace lumvex::rpc::message::response
{
ListContacts::ListContacts(
    std::unique_ptr<internal::Response, util::pmr::Deleter> imp,
    allocator_type alloc) noexcept(false)
    : Response(std::move(imp), alloc)
{
}

ListContacts::ListContacts(allocator_type alloc) noexcept(false)
    : Response(make<ListContactsPrivate>(alloc), alloc)
{
}

ListContacts::ListContacts(
    const ListContacts& rhs,
    allocator_type alloc) noexcept(false)
    : Response(rhs, alloc)
{
}

ListContacts::ListContacts(Borrow tag, internal::Response* imp) noexcept
    : Response(tag, imp)
{
}

auto ListContacts::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

ListContacts::~ListContacts() = default;
}  // namespace lumvex::rpc::message::response
