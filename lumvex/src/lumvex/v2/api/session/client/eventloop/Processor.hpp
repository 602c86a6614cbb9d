#pragma once

// Runs a client session's event loop on the library's event-loop engine:
// every phase goes to the loop with the client session's public handle, the
// session's shutdown announcement stops it, and the session is kept alive
// until the engine releases it.

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "lumvex/v2/api/session/Client.internal.hpp"
#include "lumvex/v2/api/session/client/EventLoop.hpp"
#include "lumvex/v2/util/eventloop/Processor.hpp"

namespace lumvex::api::session::client::eventloop
{
class Processor final : public util::eventloop::Processor
{
public:
    // zmq and asio must outlive the processor; session and loop are not
    // null.
    Processor(
        std::shared_ptr<api::network::asio::Context> asio,
        const lumvex::network::zeromq::internal::Context& zmq,
        lumvex::network::zeromq::BatchID batch,
        util::alloc::Strategy& alloc,
        std::shared_ptr<const api::session::internal::Client> session,
        std::shared_ptr<client::EventLoop> loop) noexcept;
    Processor(const Processor&) = delete;
    Processor(Processor&&) = delete;
    auto operator=(const Processor&) -> Processor& = delete;
    auto operator=(Processor&&) -> Processor& = delete;

    ~Processor() final;

private:
    const std::string_view shutdown_;
    std::shared_ptr<const api::session::internal::Client> session_;
    std::shared_ptr<client::EventLoop> loop_;
    const api::session::Client& self_;

    auto description() const noexcept -> std::string_view final;
    auto shutdown_endpoints() const noexcept
        -> std::span<const std::string_view> final;
    auto release() noexcept -> void final;
    auto run(
        util::eventloop::state::PreInit& state,
        util::eventloop::Socket& shutdown,
        Proxies internal,
        Proxies external,
        util::alloc::Strategy& alloc) noexcept(false) -> bool final;
    auto run(
        util::eventloop::state::Init& state,
        util::alloc::Strategy& alloc) noexcept(false) -> bool final;
    auto run(
        util::eventloop::state::Prepare& state,
        util::alloc::Strategy& alloc) noexcept(false) -> bool final;
    auto run(
        util::eventloop::state::ProcessMessage& state,
        std::size_t index,
        std::optional<util::WorkType> type,
        lumvex::network::zeromq::Message&& message,
        util::alloc::Strategy& alloc) noexcept(false) -> bool final;
    auto run(
        util::eventloop::state::Finish& state,
        util::alloc::Strategy& alloc) noexcept(false) -> bool final;
    auto run(
        util::eventloop::state::Reset& state,
        util::alloc::Strategy& alloc) noexcept(false) -> bool final;
    auto run(
        util::eventloop::state::Shutdown& state,
        util::alloc::Strategy& alloc) noexcept(false) -> void final;
};
}  // namespace lumvex::api::session::client::eventloop
