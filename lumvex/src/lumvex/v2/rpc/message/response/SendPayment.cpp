#include "lumvex/rpc/message/response/SendPayment.hpp"

#include <utility>

#include "lumvex/v2/rpc/message/response/Private.hpp"

namespace lumvex::rpc::message::response
{
SendPayment::SendPayment(
    std::unique_ptr<internal::Response, util::pmr::Deleter> imp,
    allocator_type alloc) noexcept(false)
    : Response(std::move(imp), alloc)
{
}

SendPayment::SendPayment(allocator_type alloc) noexcept(false)
    : Response(make<SendPaymentPrivate>(alloc), alloc)
{
}

SendPayment::SendPayment(const SendPayment& rhs, allocator_type alloc) noexcept(
    false)
    : Response(rhs, alloc)
{
}

SendPayment::SendPayment(Borrow tag, internal::Response* imp) noexcept
    : Response(tag, imp)
{
}

auto SendPayment::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

SendPayment::~SendPayment() = default;
}  // namespace lumvex::rpc::message::response
