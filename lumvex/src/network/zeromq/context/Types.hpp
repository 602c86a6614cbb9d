#pragma once

// Types shared by the context, the actor thread pool and its threads.

#include <functional>
#include <map>
#include <memory>
#include <memory_resource>
#include <span>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "lumvex/network/zeromq/ListenCallback.hpp"
#include "lumvex/network/zeromq/Types.hpp"
#include "lumvex/network/zeromq/message/Message.hpp"
#include "lumvex/network/zeromq/socket/Socket.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::network::zeromq
{
namespace internal
{
class Context;
}  // namespace internal

using ModifyCallback = std::function<void(Socket&)>;
using ModifyMap = std::map<socket::ID, std::vector<ModifyCallback>>;
using MessageCallback = std::function<void(Message&&)>;
using StartArgs = std::vector<std::tuple<socket::ID, Socket*, MessageCallback>>;
using ThreadStartArg = std::pair<Socket*, MessageCallback>;

// Runs and removes the socket's queued callbacks.
auto modify(Socket& socket, socket::ID id, ModifyMap& map) noexcept -> void;
// Runs the callbacks in order; exceptions are logged and the rest still run.
auto modify(Socket& socket, std::span<ModifyCallback> callbacks) noexcept
    -> void;

// The number of actor pool threads: max(1, hardware / 8), capped by a job
// limit when one is set (0 means none). libzmq takes hardware / 16.
auto actor_thread_allocation(unsigned int hardware, unsigned int limit) noexcept
    -> unsigned int;
auto libzmq_thread_allocation(
    unsigned int hardware,
    unsigned int limit) noexcept -> unsigned int;
auto actor_thread_allocation() noexcept -> unsigned int;
auto libzmq_thread_allocation() noexcept -> unsigned int;

// A pool thread as the rest of the system sees it.
class Thread
{
public:
    // The blank thread: system resource, default id.
    static auto Blank() noexcept -> Thread&;

    virtual auto Alloc() noexcept -> std::pmr::memory_resource*;
    // Waits until the thread has started.
    virtual auto ID() const noexcept -> std::thread::id;

    Thread() = default;
    Thread(const Thread&) = delete;
    Thread(Thread&&) = delete;
    auto operator=(const Thread&) -> Thread& = delete;
    auto operator=(Thread&&) -> Thread& = delete;

    virtual ~Thread() = default;
};

// The sockets of one owner, polled together by one pool thread. Positions
// never shift: a socket that could not be made is a blank one.
class Batch final : public util::pmr::Allocated
{
public:
    const BatchID id_;
    const std::pmr::string name_;
    std::pmr::vector<std::unique_ptr<ListenCallback>> listen_callbacks_;
    std::pmr::vector<Socket> sockets_;

    // Deactivates every listen callback; the sockets stay open.
    auto ClearCallbacks() noexcept -> void;

    auto get_deleter() noexcept -> util::alloc::Delete final
    {
        return util::pmr::Deleter::Factory(this);
    }

    Batch(
        BatchID id,
        const internal::Context& context,
        std::vector<socket::Type>&& types,
        std::string_view name,
        allocator_type alloc) noexcept;
    Batch(const Batch&) = delete;
    Batch(Batch&&) = delete;
    auto operator=(const Batch&) -> Batch& = delete;
    auto operator=(Batch&&) -> Batch& = delete;

    ~Batch() final;
};

// The owner's grip on a batch; destroying it retires the batch.
class Handle
{
public:
    Batch& batch_;

    // Deactivates the batch's callbacks; the batch stays polled.
    auto Release() noexcept -> void;

    Handle(
        std::shared_ptr<const internal::Context> context,
        std::shared_ptr<Batch> batch) noexcept;
    Handle(const Handle&) = delete;
    Handle(Handle&& rhs) noexcept;
    auto operator=(const Handle&) -> Handle& = delete;
    auto operator=(Handle&&) -> Handle& = delete;

    ~Handle();

private:
    std::shared_ptr<Batch> batch_pointer_;
    std::shared_ptr<const internal::Context> context_;
};
}  // namespace lumvex::network::zeromq
