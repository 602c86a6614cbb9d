#include "lumvex/v2/util/eventloop/EventLoop.hpp"

namespace lumvex::util::eventloop::socket
{
auto translate(Type type) noexcept -> network::zeromq::socket::Type
{
    using Out = network::zeromq::socket::Type;

    switch (type) {
    case Type::Request:
        return Out::Request;
    case Type::Reply:
        return Out::Reply;
    case Type::Publish:
        return Out::Publish;
    case Type::Subscribe:
        return Out::Subscribe;
    case Type::Push:
        return Out::Push;
    case Type::Pull:
        return Out::Pull;
    case Type::Pair:
        return Out::Pair;
    case Type::Dealer:
        return Out::Dealer;
    case Type::Router:
        return Out::Router;
    }

    return Out::Error;
}
}  // namespace lumvex::util::eventloop::socket

namespace lumvex::util::eventloop
{
namespace
{
auto work_type(const network::zeromq::Message& message) noexcept
    -> std::optional<std::uint16_t>
{
    const auto body = message.Payload();

    if (body.empty() || (2u != body.front().size())) { return std::nullopt; }

    return body.front().As<std::uint16_t>();
}
}  // namespace

ParsedMessage::ParsedMessage(
    std::size_t index,
    network::zeromq::Message&& message) noexcept
    : message_(std::move(message))
    , index_(index)
    , work_type_(work_type(message_))
    , is_init_(work_type_ == init_)
    , is_shutdown_(work_type_ == std::uint16_t{0})
    , is_task_complete_(work_type_ == task_complete_)
{
}

auto Queue::Factory(const alloc::Strategy& alloc) noexcept
    -> std::shared_ptr<Queue>
{
    return std::make_shared<Queue>(alloc.result);
}

auto Queue::Blank() const noexcept -> std::shared_ptr<Queue>
{
    return std::make_shared<Queue>(messages_.get_allocator());
}

auto Queue::Add(ParsedMessage&& message) noexcept -> void
{
    messages_.emplace_back(std::move(message));
}
}  // namespace lumvex::util::eventloop
