#include "lumvex/rpc/message/response/SendMessage.hpp"

#include <utility>

#include "lumvex/v2/rpc/message/response/Private.hpp"

namespace lumvex::rpc::message::response
{
SendMessage::SendMessage(
    std::unique_ptr<internal::Response, util::pmr::Deleter> imp,
    allocator_type alloc) noexcept(false)
    : Response(std::move(imp), alloc)
{
}

SendMessage::SendMessage(allocator_type alloc) noexcept(false)
    : Response(make<SendMessagePrivate>(alloc), alloc)
{
}

SendMessage::SendMessage(const SendMessage& rhs, allocator_type alloc) noexcept(
    false)
    : Response(rhs, alloc)
{
}

SendMessage::SendMessage(Borrow tag, internal::Response* imp) noexcept
    : Response(tag, imp)
{
}

auto SendMessage::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

SendMessage::~SendMessage() = default;
}  // namespace lumvex::rpc::message::response
