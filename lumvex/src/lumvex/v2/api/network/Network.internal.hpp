#pragma once

#include <memory>

#include "lumvex/api/Network.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::api
{
class Context;
class Options;
}  // namespace lumvex::api

namespace lumvex::api::network
{
class Asio;
class ZeroMQ;
}  // namespace lumvex::api::network

namespace lumvex::api::session::internal
{
class Network;
}  // namespace lumvex::api::session::internal

namespace lumvex::util
{
class AsyncMonitor;
}  // namespace lumvex::util

namespace lumvex::api::internal
{
// The interface of the process network; a session's network extends it.
// These bodies are the blank network: null services and steps that do
// nothing.
class Network : public util::pmr::Allocated
{
public:
    static auto Blank(allocator_type alloc) noexcept
        -> util::pmr::unique_ptr<Network>;

    virtual auto Asio() const noexcept -> const network::Asio&;
    virtual auto clone(allocator_type alloc) const noexcept
        -> util::pmr::unique_ptr<Network>;
    // The session-level interface; the null session network here.
    virtual auto Session() const noexcept -> const session::internal::Network&;
    virtual auto ZeroMQ() const noexcept -> const network::ZeroMQ&;
    // The last step of the context's initialisation: binds the
    // asynchronous-I/O service to the context.
    virtual auto Init(std::shared_ptr<const api::Context> context) noexcept
        -> void;
    virtual auto Session() noexcept -> session::internal::Network&;
    // After the context has shut down: the ZeroMQ service first, then the
    // asynchronous-I/O service.
    virtual auto Shutdown() noexcept -> void;
    // Right after the context's initialisation: starts the ZeroMQ service.
    virtual auto Start(std::shared_ptr<const api::Context> context) noexcept
        -> void;
    // Once the context is gone: releases the ZeroMQ service's parts.
    virtual auto Stop() noexcept -> void;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit Network(allocator_type alloc) noexcept
        : util::pmr::Allocated(alloc)
    {
    }
    Network(const Network&) = delete;
    Network(Network&&) = delete;
    auto operator=(const Network&) -> Network& = delete;
    auto operator=(Network&&) -> Network& = delete;

    ~Network() override = default;
};

// The null session network. The session library, which defines it, installs
// this when the program starts; until then asking a blank network for its
// session network ends the process.
using NullSessionNetwork = auto(*)() noexcept -> session::internal::Network&;
extern NullSessionNetwork null_session_network_;
}  // namespace lumvex::api::internal

namespace lumvex::factory
{
// The running network on the strategy's allocator. zmq and asio track the
// work of the two services; both belong to the caller and outlive it.
auto NetworkAPI(
    const api::Options& options,
    util::AsyncMonitor& zmq,
    util::AsyncMonitor& asio,
    util::alloc::Strategy alloc) noexcept
    -> util::pmr::unique_ptr<api::internal::Network>;
}  // namespace lumvex::factory
