#include "lumvex/v2/display/model/updatemanager/EventLoop.hpp"

#include <stdexcept>
#include <utility>

#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Client.hpp"
#include "lumvex/api/session/Factory.hpp"
#include "lumvex/network/zeromq/message/Frame.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/session/Endpoints.internal.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"

namespace lumvex::display::model::updatemanager
{
EventLoop::EventLoop(
    std::shared_ptr<const Shared> shared,
    allocator_type alloc) noexcept
    : api::session::client::EventLoop(alloc)
    , shared_(std::move(shared))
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
    const api::session::Client& client,
    util::eventloop::state::PreInit& state,
    util::eventloop::Socket&,
    Proxies internal,
    Proxies,
    util::alloc::Strategy& alloc) noexcept(false) -> bool
{
    if (2u != internal.size()) {
        throw std::runtime_error{"wrong number of internal sockets"};
    }

    const auto& endpoints = client.Internal().Endpoints();
    internal[0].Bind(state, endpoints.DisplayModelUpdateManager(), alloc);
    internal[1].Bind(state, endpoints.WidgetUpdate(), alloc);

    return true;
}

auto EventLoop::Run(
    const api::session::Client& client,
    util::eventloop::state::ProcessMessage& state,
    std::size_t,
    std::optional<util::WorkType> type,
    network::zeromq::Message&& message,
    util::alloc::Strategy& alloc) noexcept(false) -> bool
{
    util::Expects(type.has_value());

    if (update_widget_ == *type) {
        update_widget(client, state, std::move(message), alloc);

        return true;
    }

    util::LogAbort()(LVX_LOC)("received unhandled ")(util::print(*type))(
        " message")
        .Abort();
}

auto EventLoop::update_widget(
    const api::session::Client& client,
    util::eventloop::state::ProcessMessage& state,
    network::zeromq::Message&& message,
    util::alloc::Strategy& alloc) noexcept(false) -> void
{
    auto body = message.Payload();
    util::Expects(1u < body.size());
    const auto widget =
        client.Factory().IdentifierFromZMQ(body[1], alloc.work);

    if (false == shared_->Activate(widget)) { return; }

    auto out =
        network::zeromq::tagged_message(util::WorkType::UIModelUpdated, true);
    out.AddFrame(std::move(body[1]));
    get_socket(state, publish_index_).Send(state, std::move(out));
}

EventLoop::~EventLoop() = default;
}  // namespace lumvex::display::model::updatemanager
