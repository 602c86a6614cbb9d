#pragma once

#include <cstddef>
#include <memory_resource>
#include <span>
#include <string_view>
#include <unordered_set>

#include "lumvex/network/zeromq/Pipeline.hpp"
#include "lumvex/network/zeromq/socket/Socket.hpp"

namespace lumvex::util
{
class Logger;
}  // namespace lumvex::util

namespace lumvex::util::eventloop
{
class GuardedMessageQueues;
}  // namespace lumvex::util::eventloop

namespace lumvex::network::zeromq::internal
{
class Pipeline
{
public:
    virtual auto IsExternal(socket::ID id) const noexcept -> bool = 0;
    // Throws std::out_of_range "invalid extra socket index" past the end.
    // Use the socket on the pool thread only.
    virtual auto ExtraSocket(std::size_t index) noexcept(false)
        -> zeromq::Socket& = 0;
    virtual auto SetCallback(zeromq::Pipeline::Callback&& cb) const noexcept
        -> void = 0;
    virtual auto ExtraSocket(std::size_t index) const noexcept(false)
        -> const zeromq::Socket& = 0;
    // Pool thread only; the endpoint must be followed by a NUL in memory.
    virtual auto PullFromThread(std::string_view endpoint) noexcept -> bool = 0;
    // Pool thread only: sends the actor's queued messages, each list on the
    // socket at its position in Sockets() (0 subscribe, 1 pull, 2 dealer,
    // 3 internal push, 4 and up the extra sockets), external sockets as
    // such. True when nothing is left unsent; what is left goes back to the
    // front of its list. Defined in lumvex_network_zeromq_queue, beside the
    // actor routines it uses, so only its callers link them.
    auto Send(
        const util::Logger& log,
        std::string_view name,
        util::eventloop::GuardedMessageQueues& queues) noexcept -> bool;
    virtual auto SendFromThread(zeromq::Message&& message) noexcept -> bool = 0;
    // Pool thread only: every socket but the two internal pulls.
    virtual auto Sockets() noexcept -> std::span<zeromq::Socket> = 0;
    virtual auto SubscribeFromThread(std::string_view endpoint) noexcept
        -> bool = 0;

    virtual ~Pipeline() = default;

protected:
    // The identifiers of the sockets that face outside peers.
    virtual auto external() const noexcept
        -> const std::pmr::unordered_set<socket::ID>& = 0;
};
}  // namespace lumvex::network::zeromq::internal
