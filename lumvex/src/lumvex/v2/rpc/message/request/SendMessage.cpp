#include "lumvex/rpc/message/request/SendMessage.hpp"

#include <utility>

#include "lumvex/v2/rpc/message/request/Private.hpp"

namespace lumvex::rpc::message::request
{
SendMessage::SendMessage(
    int session,
    std::span<const HumanReadable> messages,
    Identifiers nyms,
    VersionNumber version,
    allocator_type alloc) noexcept(false)
    : Request(
          make<SendMessagePrivate>(alloc, version, session, messages, nyms),
          alloc)
{
}

SendMessage::SendMessage(allocator_type alloc) noexcept(false)
    : Request(make<SendMessagePrivate>(alloc), alloc)
{
}

SendMessage::SendMessage(const SendMessage& rhs, allocator_type alloc) noexcept(
    false)
    : Request(rhs, alloc)
{
}

SendMessage::SendMessage(SendMessage&& rhs) noexcept(false)
    : Request(std::move(rhs))
{
}

SendMessage::SendMessage(SendMessage&& rhs, allocator_type alloc) noexcept(
    false)
    : Request(std::move(rhs), alloc)
{
}

SendMessage::SendMessage(Borrow tag, internal::Request* imp) noexcept
    : Request(tag, imp)
{
}

auto SendMessage::Messages() const noexcept -> std::span<const HumanReadable>
{
    return imp_->Messages();
}

auto SendMessage::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

SendMessage::~SendMessage() = default;
}  // namespace lumvex::rpc::message::request
