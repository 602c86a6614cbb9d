#include "lumvex/rpc/message/response/GetContact.hpp"

#include <utility>

#include "lumvex/v2/rpc/message/ContactClaims.hpp"
#include "lumvex/v2/rpc/message/response/GetContactPrivate.hpp"

namespace lumvex::rpc::message::internal
{
std::atomic<ContactClaims> contact_claims_{nullptr};
}  // namespace lumvex::rpc::message::internal

namespace lumvex::rpc::message::response
{
GetContact::GetContact(
    std::unique_ptr<internal::Response, util::pmr::Deleter> imp,
    allocator_type alloc) noexcept(false)
    : Response(std::move(imp), alloc)
{
}

GetContact::GetContact(allocator_type alloc) noexcept(false)
    : Response(make<GetContactPrivate>(alloc), alloc)
{
}

GetContact::GetContact(const GetContact& rhs, allocator_type alloc) noexcept(
    false)
    : Response(rhs, alloc)
{
}

GetContact::GetContact(Borrow tag, internal::Response* imp) noexcept
    : Response(tag, imp)
{
}

auto GetContact::ContactJson() const noexcept
    -> std::span<const std::string_view>
{
    return imp_->ContactJson();
}

auto GetContact::Contacts(const api::Session& api) const noexcept
    -> std::span<const base::web_of_trust::claim::Data>
{
    return imp_->Contacts(api);
}

auto GetContact::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

GetContact::~GetContact() = default;
}  // namespace lumvex::rpc::message::response
