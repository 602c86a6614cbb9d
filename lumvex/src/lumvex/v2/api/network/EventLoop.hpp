#pragma once

// Long-lived workers of the library context (the ZAP dispatcher, the RPC
// loop, ...) are written as context event loops: like any event loop they
// only say which sockets and timers they need and what to do in each phase,
// and every phase also receives the context. The context runs each one on
// a processor of its own through StartContextEventLoop.

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "lumvex/network/zeromq/Types.hpp"
#include "lumvex/network/zeromq/message/Message.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/WorkType.hpp"
#include "lumvex/v2/util/eventloop/Telling.hpp"
#include "lumvex/v2/util/eventloop/Forwarding.hpp"
#include "lumvex/v2/util/eventloop/State.hpp"

namespace lumvex::api
{
class Context;
}  // namespace lumvex::api

namespace lumvex::api::network::internal
{
class Asio;
}  // namespace lumvex::api::network::internal

namespace lumvex::network::zeromq::internal
{
class Context;
}  // namespace lumvex::network::zeromq::internal

namespace lumvex::api
{
class EventLoop : public util::eventloop::Telling<api::Context>
{
public:
    EventLoop(const EventLoop&) = delete;
    EventLoop(EventLoop&&) = delete;
    auto operator=(const EventLoop&) -> EventLoop& = delete;
    auto operator=(EventLoop&&) -> EventLoop& = delete;

    ~EventLoop() override = default;

protected:
    explicit EventLoop(allocator_type alloc) noexcept
        : Telling(alloc)
    {
    }
};
}  // namespace lumvex::api

namespace lumvex::api::eventloop
{
// Runs one context event loop: every phase is handed to the loop together
// with the context, and the context's shutdown broadcast stops it. Holds
// the context until the loop ends.
class Processor final
    : public util::eventloop::Forwarding<api::EventLoop, api::Context>
{
public:
    // asio and zmq must outlive the processor; the broadcast at shutdown
    // (the context's) stops it.
    Processor(
        const api::network::internal::Asio& asio,
        const lumvex::network::zeromq::internal::Context& zmq,
        lumvex::network::zeromq::BatchID batch,
        util::alloc::Strategy& alloc,
        std::shared_ptr<const api::Context> context,
        std::shared_ptr<api::EventLoop> loop,
        std::string_view shutdown) noexcept;
    Processor(const Processor&) = delete;
    Processor(Processor&&) = delete;
    auto operator=(const Processor&) -> Processor& = delete;
    auto operator=(Processor&&) -> Processor& = delete;

    ~Processor() final;

private:
    std::shared_ptr<const api::Context> context_;
    std::shared_ptr<api::EventLoop> loop_;
    const std::pmr::string shutdown_;
    const std::string_view shutdown_view_;

    auto shutdown_endpoints() const noexcept
        -> std::span<const std::string_view> final;
    auto release() noexcept -> void final;
};
}  // namespace lumvex::api::eventloop

namespace lumvex::factory
{
// Builds the processor on the batch's allocator and starts it, stopped by a
// shutdown message on the shutdown endpoint; null (after logging why) when it
// could not start.
auto ContextEventLoopProcessor(
    const api::network::internal::Asio& asio,
    const lumvex::network::zeromq::internal::Context& zmq,
    lumvex::network::zeromq::BatchID batch,
    util::alloc::Strategy alloc,
    std::shared_ptr<const api::Context> context,
    std::shared_ptr<api::EventLoop> loop,
    std::string_view shutdown) noexcept
    -> std::shared_ptr<api::eventloop::Processor>;
}  // namespace lumvex::factory
