#pragma once

// An event loop that a chain node runs: every phase is told the client
// session and the node's handle. A loop overrides the phases it needs; the
// others keep the loop running and do nothing.

#include <cstddef>
#include <optional>

#include "lumvex/blockchain/Node.hpp"
#include "lumvex/network/zeromq/message/Message.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/WorkType.hpp"
#include "lumvex/v2/util/eventloop/Loop.hpp"

namespace lumvex::api::session
{
class Client;
}  // namespace lumvex::api::session

namespace lumvex::util
{
class Logger;
}  // namespace lumvex::util

namespace lumvex::blockchain
{
class EventLoop : public util::EventLoop
{
public:
    using util::EventLoop::Run;

    virtual auto Run(
        const api::session::Client& api,
        const Node& node,
        util::eventloop::state::PreInit& state,
        util::eventloop::Socket& shutdown,
        Proxies internal,
        Proxies external,
        util::alloc::Strategy& alloc) noexcept(false) -> bool = 0;
    virtual auto Run(
        const api::session::Client& api,
        const Node& node,
        util::eventloop::state::Init& state,
        util::alloc::Strategy& alloc) noexcept(false) -> bool;
    virtual auto Run(
        const api::session::Client& api,
        const Node& node,
        util::eventloop::state::Prepare& state,
        util::alloc::Strategy& alloc) noexcept(false) -> bool;
    virtual auto Run(
        const api::session::Client& api,
        const Node& node,
        util::eventloop::state::ProcessMessage& state,
        std::size_t index,
        std::optional<util::WorkType> type,
        network::zeromq::Message&& message,
        util::alloc::Strategy& alloc) noexcept(false) -> bool = 0;
    virtual auto Run(
        const api::session::Client& api,
        const Node& node,
        util::eventloop::state::Finish& state,
        util::alloc::Strategy& alloc) noexcept(false) -> bool;
    virtual auto Run(
        const api::session::Client& api,
        const Node& node,
        util::eventloop::state::Reset& state,
        util::alloc::Strategy& alloc) noexcept(false) -> bool;
    virtual auto Run(
        const api::session::Client& api,
        const Node& node,
        util::eventloop::state::Shutdown& state,
        util::alloc::Strategy& alloc) noexcept(false) -> void;
    // Writes the loop's state to log.
    virtual auto get_status(const util::Logger& log) const noexcept -> void = 0;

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
}  // namespace lumvex::blockchain
