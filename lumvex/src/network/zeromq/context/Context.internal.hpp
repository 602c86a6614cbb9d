#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "lumvex/network/zeromq/Types.hpp"
#include "lumvex/network/zeromq/socket/Socket.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Pimpl.hpp"
#include "network/zeromq/context/Types.hpp"

namespace lumvex::api
{
class Options;
}  // namespace lumvex::api

namespace lumvex::network::zeromq
{
class Context;
class ListenCallback;
class Pipeline;
}  // namespace lumvex::network::zeromq

namespace lumvex::network::zeromq::socket
{
class Dealer;
class Publish;
class Pull;
class Push;
class Request;
class Subscribe;
}  // namespace lumvex::network::zeromq::socket

namespace lumvex::network::zeromq::internal
{
// The interface behind Context. Its own bodies are the blank context:
// neutral answers, and the factories of batches and pipelines end the
// process.
class Context : public util::pmr::Allocated
{
public:
    using Callback = std::function<void(zeromq::Message&&)>;

    static auto Blank(allocator_type alloc) noexcept
        -> std::shared_ptr<Context>;
    // Registers the handle's implementation with the ZeroMQ log back end.
    static auto register_logger(zeromq::Context& context) noexcept -> void;

    // The libzmq context handle.
    virtual operator void*() const noexcept { return nullptr; }
    // "no batches", or "batches:\n" and one "ID: n, Name: x\n" line each.
    virtual auto ActiveBatches(allocator_type alloc) const noexcept
        -> std::pmr::string;
    virtual auto Alloc(BatchID id) const noexcept -> std::pmr::memory_resource*;
    virtual auto BelongsToThreadPool(const std::thread::id id) const noexcept
        -> bool;
    // The older socket family (socket/Legacy.hpp). These are defined in
    // lumvex_network_zeromq_legacy, so only their callers link it; on the
    // blank context they end the process. A listen callback must outlive
    // the socket.
    auto DealerSocket(
        const ListenCallback& callback,
        const socket::Direction direction,
        const std::string_view threadName) const noexcept
        -> util::Pimpl<socket::Dealer>;
    virtual auto MakeBatch(
        std::vector<socket::Type>&& types,
        std::string_view name) const noexcept -> Handle;
    virtual auto MakeBatch(
        const BatchID id,
        std::vector<socket::Type>&& types,
        std::string_view name) const noexcept -> Handle;
    virtual auto MakeSocket(socket::Type type, util::alloc::Strategy alloc)
        const noexcept -> zeromq::Socket;
    // Runs the callback on the thread that polls the socket.
    virtual auto Modify(socket::ID id, ModifyCallback callback) const noexcept
        -> void;
    virtual auto Pipeline(
        Callback&& callback,
        const std::string_view name,
        socket::EndpointRequests::span subscribe,
        socket::EndpointRequests::span pull,
        socket::EndpointRequests::span dealer,
        socket::SocketRequests::span extra,
        socket::CurveClientRequests::span curveClient,
        socket::CurveServerRequests::span curveServer,
        const std::optional<BatchID>& preallocated,
        allocator_type alloc) const noexcept -> zeromq::Pipeline;
    virtual auto PreallocateBatch() const noexcept -> BatchID;
    // Once the data folder is locked: readies the allocation log folder
    // (emptied when allocations are debugged).
    virtual auto PrepareAllocationLogs() const noexcept -> void;
    auto PublishSocket() const noexcept -> util::Pimpl<socket::Publish>;
    // Without a callback: no receiver thread; what arrives is never read.
    auto PullSocket(
        const socket::Direction direction,
        const std::string_view threadName) const noexcept
        -> util::Pimpl<socket::Pull>;
    auto PullSocket(
        const ListenCallback& callback,
        const socket::Direction direction,
        const std::string_view threadName) const noexcept
        -> util::Pimpl<socket::Pull>;
    auto PushSocket(const socket::Direction direction) const noexcept
        -> util::Pimpl<socket::Push>;
    // One-way send from any thread over a cached push socket; false only
    // when the endpoint cannot be connected.
    virtual auto PushToEndpoint(
        std::string_view endpoint,
        zeromq::Message&& message) const noexcept -> bool;
    auto RequestSocket() const noexcept -> util::Pimpl<socket::Request>;
    virtual auto Start(BatchID id, StartArgs&& args) const noexcept
        -> zeromq::Thread*;
    auto SubscribeSocket(
        const ListenCallback& callback,
        const std::string_view threadName) const noexcept
        -> util::Pimpl<socket::Subscribe>;
    virtual auto Thread(BatchID id) const noexcept -> zeromq::Thread*;
    virtual auto ThreadID(BatchID id) const noexcept -> std::thread::id;
    virtual auto Init(
        const api::Options& options,
        std::shared_ptr<const Context> self) noexcept -> void;
    virtual auto Start(zeromq::Context& handle) noexcept -> void;
    virtual auto Stop() noexcept -> void;
    virtual auto stop(BatchID id) const noexcept -> void;

    auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit Context(allocator_type alloc) noexcept
        : util::pmr::Allocated(alloc)
    {
    }
    Context(const Context&) = delete;
    Context(Context&&) = delete;
    auto operator=(const Context&) -> Context& = delete;
    auto operator=(Context&&) -> Context& = delete;

    ~Context() override = default;
};
}  // namespace lumvex::network::zeromq::internal

namespace lumvex::util
{
class AsyncMonitor;
}  // namespace lumvex::util

namespace lumvex::factory
{
auto ZMQContext(
    const api::Options& options,
    util::AsyncMonitor* monitor,
    util::alloc::Strategy alloc) noexcept
    -> std::shared_ptr<network::zeromq::internal::Context>;
}  // namespace lumvex::factory
