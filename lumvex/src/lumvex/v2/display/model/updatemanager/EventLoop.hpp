#pragma once

// The event loop of an update manager, run by its client session: a pull
// socket on the session's internal endpoint DisplayModelUpdateManager, on
// which interface models report changed widgets, and a publish socket on its
// public endpoint WidgetUpdate, on which the changes go out.

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

#include "lumvex/network/zeromq/message/Message.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/WorkType.hpp"
#include "lumvex/v2/api/session/client/EventLoop.hpp"
#include "lumvex/v2/display/model/updatemanager/Shared.hpp"

namespace lumvex::display::model::updatemanager
{
class EventLoop final : public api::session::client::EventLoop
{
public:
    // The work type of a widget's change report.
    static constexpr auto update_widget_ = util::WorkType{0x8000};

    auto Description() const noexcept -> std::string_view final;
    // A pull socket, then a publish socket.
    auto RequestedInternalSockets() const noexcept -> SocketTypes final;

    using api::session::client::EventLoop::Run;
    // Binds the pull socket to the session's DisplayModelUpdateManager
    // endpoint and the publish socket to its WidgetUpdate endpoint. Throws
    // std::runtime_error "wrong number of internal sockets" unless exactly
    // two are given.
    auto Run(
        const api::session::Client& client,
        util::eventloop::state::PreInit& state,
        util::eventloop::Socket& shutdown,
        Proxies internal,
        Proxies external,
        util::alloc::Strategy& alloc) noexcept(false) -> bool final;
    // Handles a change report. A message without a work type, a report with
    // fewer than two body frames and any other work type are impossible
    // states: they end the process.
    auto Run(
        const api::session::Client& client,
        util::eventloop::state::ProcessMessage& state,
        std::size_t index,
        std::optional<util::WorkType> type,
        network::zeromq::Message&& message,
        util::alloc::Strategy& alloc) noexcept(false) -> bool final;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    // shared must not be null (the process ends otherwise).
    EventLoop(
        std::shared_ptr<const Shared> shared,
        allocator_type alloc) noexcept;
    EventLoop() = delete;
    EventLoop(const EventLoop&) = delete;
    EventLoop(EventLoop&&) = delete;
    auto operator=(const EventLoop&) -> EventLoop& = delete;
    auto operator=(EventLoop&&) -> EventLoop& = delete;

    ~EventLoop() final;

private:
    // Sockets 0 to 3 are the processor's own; then the pull and publish
    // sockets requested here.
    static constexpr auto publish_index_ = std::size_t{5};

    const std::shared_ptr<const Shared> shared_;

    auto update_widget(
        const api::session::Client& client,
        util::eventloop::state::ProcessMessage& state,
        network::zeromq::Message&& message,
        util::alloc::Strategy& alloc) noexcept(false) -> void;
};
}  // namespace lumvex::display::model::updatemanager
