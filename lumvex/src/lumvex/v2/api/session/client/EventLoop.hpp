#pragma once

// An event loop that runs inside a client session: every phase is told the
// client session's public handle. A loop overrides the phases it needs; the
// others keep the loop running and do nothing.

#include <cstddef>
#include <optional>

#include "lumvex/api/session/Client.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/WorkType.hpp"
#include "lumvex/v2/util/eventloop/Loop.hpp"

namespace lumvex::api::session::client
{
class EventLoop : public util::EventLoop
{
public:
    using util::EventLoop::Run;

    virtual auto Run(
        const api::session::Client& client,
        util::eventloop::state::PreInit& state,
        util::eventloop::Socket& shutdown,
        Proxies internal,
        Proxies external,
        util::alloc::Strategy& alloc) noexcept(false) -> bool = 0;
    virtual auto Run(
        const api::session::Client& client,
        util::eventloop::state::Init& state,
        util::alloc::Strategy& alloc) noexcept(false) -> bool;
    virtual auto Run(
        const api::session::Client& client,
        util::eventloop::state::Prepare& state,
        util::alloc::Strategy& alloc) noexcept(false) -> bool;
    virtual auto Run(
        const api::session::Client& client,
        util::eventloop::state::ProcessMessage& state,
        std::size_t index,
        std::optional<util::WorkType> type,
        lumvex::network::zeromq::Message&& message,
        util::alloc::Strategy& alloc) noexcept(false) -> bool = 0;
    virtual auto Run(
        const api::session::Client& client,
        util::eventloop::state::Finish& state,
        util::alloc::Strategy& alloc) noexcept(false) -> bool;
    virtual auto Run(
        const api::session::Client& client,
        util::eventloop::state::Reset& state,
        util::alloc::Strategy& alloc) noexcept(false) -> bool;
    virtual auto Run(
        const api::session::Client& client,
        util::eventloop::state::Shutdown& state,
        util::alloc::Strategy& alloc) noexcept(false) -> void;

    EventLoop(const EventLoop&) = delete;
    EventLoop(EventLoop&&) = delete;
    auto operator=(const EventLoop&) -> EventLoop& = delete;
    auto operator=(EventLoop&&) -> EventLoop& = delete;

    ~EventLoop() override = default;

protected:
    explicit EventLoop(allocator_type alloc) noexcept
        : util::EventLoop(alloc)
    {
    }
};
}  // namespace lumvex::api::session::client
