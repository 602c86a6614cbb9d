#include "lumvex/rpc/message/request/SendPayment.hpp"

#include <utility>

#include "lumvex/v2/rpc/message/request/Private.hpp"

namespace lumvex::rpc::message::request
{
auto SendPayment::DefaultVersion() noexcept -> VersionNumber
{
    return 5;
}

SendPayment::SendPayment(
    int session,
    std::string_view sourceAccount,
    std::string_view destinationAccount,
    base::Amount amount,
    std::string_view recipientContact,
    std::string_view memo,
    Identifiers nyms,
    VersionNumber version,
    allocator_type alloc) noexcept(false)
    : Request(
          make<SendPaymentPrivate>(
              alloc,
              version,
              session,
              sourceAccount,
              destinationAccount,
              std::move(amount),
              recipientContact,
              memo,
              nyms),
          alloc)
{
}

SendPayment::SendPayment(allocator_type alloc) noexcept(false)
    : Request(make<SendPaymentPrivate>(alloc), alloc)
{
}

SendPayment::SendPayment(const SendPayment& rhs, allocator_type alloc) noexcept(
    false)
    : Request(rhs, alloc)
{
}

SendPayment::SendPayment(SendPayment&& rhs) noexcept(false)
    : Request(std::move(rhs))
{
}

SendPayment::SendPayment(SendPayment&& rhs, allocator_type alloc) noexcept(
    false)
    : Request(std::move(rhs), alloc)
{
}

SendPayment::SendPayment(Borrow tag, internal::Request* imp) noexcept
    : Request(tag, imp)
{
}

auto SendPayment::Amount() const noexcept -> const base::Amount&
{
    return imp_->Amount();
}

auto SendPayment::DestinationAccount() const noexcept -> std::string_view
{
    return imp_->DestinationAccount();
}

auto SendPayment::Memo() const noexcept -> std::string_view
{
    return imp_->Memo();
}

auto SendPayment::PaymentType() const noexcept -> base::activity::PaymentType
{
    return imp_->PaymentType();
}

auto SendPayment::RecipientContact() const noexcept -> std::string_view
{
    return imp_->RecipientContact();
}

auto SendPayment::SourceAccount() const noexcept -> std::string_view
{
    return imp_->SourceAccount();
}

auto SendPayment::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

SendPayment::~SendPayment() = default;
}  // namespace lumvex::rpc::message::request
