#pragma once

#include <boost/json/fwd.hpp>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string_view>

#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"
#include "lumvex/util/Job.hpp"
#include "lumvex/util/Timer.hpp"
#include "lumvex/util/WorkType.hpp"

namespace boost::asio
{
class io_context;
}  // namespace boost::asio

namespace lumvex::api
{
class Context;
}  // namespace lumvex::api

namespace lumvex::base
{
class ByteArray;
}  // namespace lumvex::base

namespace lumvex::network::asio
{
class Endpoint;
class Socket;
class SocketPrivate;
}  // namespace lumvex::network::asio

namespace lumvex::network::zeromq
{
class Context;
class Envelope;
}  // namespace lumvex::network::zeromq

namespace lumvex::util
{
class AsyncMonitor;
}  // namespace lumvex::util

namespace lumvex::api::network::asio
{
class Context;
}  // namespace lumvex::api::network::asio

namespace lumvex::api::network::internal
{
// The interface of the asynchronous-I/O service. These bodies are the null
// service: every call answers without effect.
class Asio : public util::pmr::Allocated
{
public:
    using AcceptCallback = std::function<void(lumvex::network::asio::Socket&&)>;
    using SocketImp = std::shared_ptr<lumvex::network::asio::SocketPrivate>;

    static auto Blank(allocator_type alloc) noexcept
        -> util::pmr::unique_ptr<Asio>;

    // Thread counts of the two pools for a machine of hardware threads with
    // a job limit of max (0: none): "asio_bg" and "task_scheduler".
    static auto BackgroundThreads(
        unsigned int hardware,
        unsigned int max) noexcept -> unsigned int;
    static auto JobThreads(unsigned int hardware, unsigned int max) noexcept
        -> unsigned int;

    virtual auto Accept(
        const lumvex::network::asio::Endpoint& endpoint,
        AcceptCallback&& callback) const noexcept -> bool;
    // The "asio_bg" pool, on which timers and event loops wait; null once
    // the service has shut down, and for the null service.
    virtual auto BackgroundPool() const noexcept
        -> std::shared_ptr<network::asio::Context>;
    virtual auto clone(allocator_type alloc) const noexcept
        -> util::pmr::unique_ptr<Asio>;
    virtual auto Close(
        const lumvex::network::asio::Endpoint& endpoint) const noexcept -> bool;
    virtual auto Connect(
        const lumvex::network::zeromq::Envelope& envelope,
        SocketImp socket) const noexcept -> bool;
    virtual auto FetchJson(
        std::string_view host,
        std::string_view path,
        bool https,
        std::string_view notify) const noexcept
        -> std::future<boost::json::value>;
    virtual auto GetPublicAddress4() const noexcept
        -> std::shared_future<base::ByteArray>;
    virtual auto GetPublicAddress6() const noexcept
        -> std::shared_future<base::ByteArray>;
    // A timer whose waits complete on "asio_bg"; a null timer once the
    // service has shut down.
    virtual auto GetTimer() const noexcept -> Timer;
    // The "asio_bg" io_context; ends the process when there is none.
    virtual auto IOContext() const noexcept -> boost::asio::io_context&;
    virtual auto NotificationEndpoint() const noexcept -> std::string_view;
    virtual auto Receive(
        const lumvex::network::zeromq::Envelope& envelope,
        const util::WorkType type,
        const std::size_t bytes,
        SocketImp socket) const noexcept -> bool;
    // Never runs job on the calling thread: on "task_scheduler" while the
    // service runs, on a detached thread of its own once it has shut down.
    virtual auto RunJob(util::Job&& job, allocator_type alloc) const noexcept
        -> void;
    virtual auto Transmit(
        const lumvex::network::zeromq::Envelope& envelope,
        const ReadView bytes,
        SocketImp socket) const noexcept -> bool;

    // Starts both pools.
    virtual auto Init(std::shared_ptr<const api::Context> context) noexcept
        -> void;
    // Lets go of the pools: they stop once nothing else holds them.
    virtual auto Shutdown() noexcept -> void;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit Asio(allocator_type alloc) noexcept
        : util::pmr::Allocated(alloc)
    {
    }
    Asio(const Asio&) = delete;
    Asio(Asio&&) = delete;
    auto operator=(const Asio&) -> Asio& = delete;
    auto operator=(Asio&&) -> Asio& = delete;

    ~Asio() override = default;
};
}  // namespace lumvex::api::network::internal

namespace lumvex::factory
{
// The running service's implementation: both pools built, without threads
// until Init. test: the options' test mode.
auto AsioAPI(
    util::AsyncMonitor& monitor,
    const lumvex::network::zeromq::Context& zmq,
    bool test,
    util::alloc::Strategy alloc) noexcept
    -> util::pmr::unique_ptr<api::network::internal::Asio>;
}  // namespace lumvex::factory
