#include "lumvex/rpc/message/response/AddContact.hpp"

#include <utility>

#include "lumvex/v2/rpc/message/response/Private.hpp"

namespace lumvex::rpc::message::response
{
AddContact::AddContact(
    std::unique_ptr<internal::Response, util::pmr::Deleter> imp,
    allocator_type alloc) noexcept(false)
    : Response(std::move(imp), alloc)
{
}

AddContact::AddContact(allocator_type alloc) noexcept(false)
    : Response(make<AddContactPrivate>(alloc), alloc)
{
}

AddContact::AddContact(const AddContact& rhs, allocator_type alloc) noexcept(
    false)
    : Response(rhs, alloc)
{
}

AddContact::AddContact(Borrow tag, internal::Response* imp) noexcept
    : Response(tag, imp)
{
}

auto AddContact::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

AddContact::~AddContact() = default;
}  // namespace lumvex::rpc::message::response
