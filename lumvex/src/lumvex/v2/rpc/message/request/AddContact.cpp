#include "lumvex/rpc/message/request/AddContact.hpp"

#include <utility>

#include "lumvex/v2/rpc/message/request/Private.hpp"

namespace lumvex::rpc::message::request
{
auto AddContact::DefaultVersion() noexcept -> VersionNumber
{
    return 5;
}

AddContact::AddContact(
    int session,
    std::string_view label,
    std::string_view paymentCode,
    std::string_view nymID,
    VersionNumber version,
    allocator_type alloc) noexcept(false)
    : Request(
          make<AddContactPrivate>(
              alloc,
              version,
              session,
              label,
              paymentCode,
              nymID),
          alloc)
{
}

AddContact::AddContact(allocator_type alloc) noexcept(false)
    : Request(make<AddContactPrivate>(alloc), alloc)
{
}

AddContact::AddContact(const AddContact& rhs, allocator_type alloc) noexcept(
    false)
    : Request(rhs, alloc)
{
}

AddContact::AddContact(AddContact&& rhs) noexcept(false)
    : Request(std::move(rhs))
{
}

AddContact::AddContact(AddContact&& rhs, allocator_type alloc) noexcept(false)
    : Request(std::move(rhs), alloc)
{
}

AddContact::AddContact(Borrow tag, internal::Request* imp) noexcept
    : Request(tag, imp)
{
}

auto AddContact::Label() const noexcept -> std::string_view
{
    return imp_->Label();
}

auto AddContact::Paymentcode() const noexcept -> std::string_view
{
    return imp_->Paymentcode();
}

auto AddContact::Nymid() const noexcept -> std::string_view
{
    return imp_->Nymid();
}

auto AddContact::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

AddContact::~AddContact() = default;
}  // namespace lumvex::rpc::message::request
