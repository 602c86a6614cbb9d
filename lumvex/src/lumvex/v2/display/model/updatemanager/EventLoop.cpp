#include "lumvex/v2/display/model/updatemanager/EventLoop.hpp"

#include <stdexcept>
#include <utility>

#include "lumvex/api/Factory.hpp"
#include "lumvex/network/zeromq/message/Frame.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"

namespace lumvex::display::model::updatemanager
{
EventLoop::EventLoop(
    std::shared_ptr<const Shared> shared,
    const api::Factory& factory,
    std::string_view inbound,
    std::string_view publish,
    allocator_type alloc) noexcept(false)
    : util::EventLoop(alloc)
    , shared_(std::move(shared))
    , factory_(factory)
    , inbound_(inbound, alloc)
    , publish_(publish, alloc)
{
    util::Expects(static_cast<bool>(shared_));
}

auto EventLoop::Description() const noexcept -> std::string_view
{
    return "display model callback handler";
}

auto EventLoop::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto EventLoop::RequestedInternalSockets() const noexcept -> SocketTypes
{
    using enum util::eventloop::socket::Type;

    return {Pull, Publish};
}

auto EventLoop::Run(
    util::eventloop::state::PreInit& state,
    util::eventloop::Socket&,
    Proxies internal,
    Proxies,
    util::alloc::Strategy& alloc) noexcept(false) -> bool
{
    if (2u != internal.size()) {
        throw std::runtime_error{"wrong number of internal sockets"};
    }

    internal[0].Bind(state, inbound_, alloc);
    internal[1].Bind(state, publish_, alloc);

    return true;
}

auto EventLoop::Run(
    util::eventloop::state::ProcessMessage& state,
    std::size_t,
    std::optional<util::WorkType> type,
    network::zeromq::Message&& message,
    util::alloc::Strategy& alloc) noexcept(false) -> bool
{
    util::Expects(type.has_value());

    if (update_widget_ == *type) {
        update_widget(state, std::move(message), alloc);

        return true;
    }

    util::LogAbort()(LVX_LOC)("received unhandled ")(util::print(*type))(
        " message")
        .Abort();
}

auto EventLoop::update_widget(
    util::eventloop::state::ProcessMessage& state,
    network::zeromq::Message&& message,
    util::alloc::Strategy& alloc) noexcept(false) -> void
{
    auto body = message.Payload();
    util::Expects(1u < body.size());
    const auto widget = factory_.IdentifierFromZMQ(body[1], alloc.work);

    if (false == shared_->Activate(widget)) { return; }

    auto out =
        network::zeromq::tagged_message(util::WorkType::UIModelUpdated, true);
    out.AddFrame(std::move(body[1]));
    get_socket(state, publish_index_).Send(state, std::move(out));
}

EventLoop::~EventLoop() = default;
}  // namespace lumvex::display::model::updatemanager
