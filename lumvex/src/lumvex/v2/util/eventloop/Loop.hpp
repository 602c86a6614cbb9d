#pragma once

// The base of the library's event-loop definitions, and the processor that
// runs one.

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lumvex/network/zeromq/Types.hpp"
#include "lumvex/network/zeromq/message/Message.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/WorkType.hpp"
#include "lumvex/v2/util/eventloop/EventLoop.hpp"
#include "lumvex/v2/util/eventloop/State.hpp"

namespace lumvex::api::network::asio
{
class Context;
}  // namespace lumvex::api::network::asio

namespace lumvex::api::session
{
class Basic;
}  // namespace lumvex::api::session

namespace lumvex::network::zeromq::internal
{
class Context;
}  // namespace lumvex::network::zeromq::internal

namespace lumvex::util
{
namespace eventloop
{
class Processor;
}  // namespace eventloop

// An event loop only says which sockets and timers it wants and what to do
// in each phase; a processor runs it. Phases returning false stop the loop.
class EventLoop : public pmr::Allocated
{
public:
    using SocketTypes = std::vector<eventloop::socket::Type>;
    using Proxies = std::span<eventloop::Socket>;

    virtual auto Description() const noexcept -> std::string_view = 0;
    virtual auto RequestedInternalSockets() const noexcept -> SocketTypes
    {
        return {};
    }
    virtual auto RequestedExternalSockets() const noexcept -> SocketTypes
    {
        return {};
    }
    virtual auto RequestedTimerCount() const noexcept -> std::size_t
    {
        return 0;
    }

    // The phases. A loop overrides those it needs; the others do nothing and
    // keep the loop running.
    virtual auto Run(
        eventloop::state::PreInit& state,
        eventloop::Socket& shutdown,
        Proxies internal,
        Proxies external,
        alloc::Strategy& alloc) noexcept(false) -> bool;
    virtual auto Run(
        eventloop::state::Init& state,
        alloc::Strategy& alloc) noexcept(false) -> bool;
    virtual auto Run(
        eventloop::state::Prepare& state,
        alloc::Strategy& alloc) noexcept(false) -> bool;
    virtual auto Run(
        eventloop::state::ProcessMessage& state,
        std::size_t index,
        std::optional<WorkType> type,
        network::zeromq::Message&& message,
        alloc::Strategy& alloc) noexcept(false) -> bool;
    virtual auto Run(
        eventloop::state::Finish& state,
        alloc::Strategy& alloc) noexcept(false) -> bool;
    virtual auto Run(
        eventloop::state::Reset& state,
        alloc::Strategy& alloc) noexcept(false) -> bool;
    virtual auto Run(
        eventloop::state::Shutdown& state,
        alloc::Strategy& alloc) noexcept(false) -> void;

    EventLoop(const EventLoop&) = delete;
    EventLoop(EventLoop&&) = delete;
    auto operator=(const EventLoop&) -> EventLoop& = delete;
    auto operator=(EventLoop&&) -> EventLoop& = delete;

    ~EventLoop() override = default;

protected:
    // The processor's proxies; throw std::out_of_range for a bad index.
    static auto get_socket(
        eventloop::state::Base& state,
        std::size_t index) noexcept(false) -> eventloop::Socket&;
    static auto get_socket(
        eventloop::state::PreInit& state,
        std::size_t index) noexcept(false) -> eventloop::Socket&;
    static auto get_timer(
        eventloop::state::Base& state,
        std::size_t index) noexcept(false) -> const eventloop::Timer&;

    explicit EventLoop(allocator_type alloc) noexcept
        : pmr::Allocated(alloc)
    {
    }
};
}  // namespace lumvex::util

namespace lumvex::factory
{
// Runs the definition on a new processor: sockets and timers as it asks,
// stopped by a shutdown message on any of shutdown. Null (after logging why)
// when the loop could not start. owner, asio and zmq must outlive it.
auto EventLoopProcessor(
    const api::session::Basic& owner,
    std::shared_ptr<api::network::asio::Context> asio,
    const network::zeromq::internal::Context& zmq,
    std::shared_ptr<util::EventLoop> definition,
    std::span<const std::string> shutdown,
    network::zeromq::BatchID batch,
    util::alloc::Strategy alloc) noexcept
    -> std::shared_ptr<util::eventloop::Processor>;
}  // namespace lumvex::factory
