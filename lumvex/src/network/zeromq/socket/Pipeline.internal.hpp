#pragma once

#include <cstddef>
#include <span>
#include <string_view>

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
    virtual auto ExtraSocket(std::size_t index) noexcept(false) -> zeromq::Socket& = 0;
    virtual auto SetCallback(zeromq::Pipeline::Callback&& cb) const noexcept
        -> void = 0;
    virtual auto ExtraSocket(std::size_t index) const noexcept(false)
        -> const zeromq::Socket& = 0;
    // Pool thread only; the endpoint must be followed by a NUL in memory.
    virtual auto PullFromThread(std::string_view endpoint) noexcept -> bool = 0;
    virtual auto SendFromThread(zeromq::Message&& message) noexcept -> bool = 0;
    // Pool thread only: every socket but the two internal pulls.
    virtual auto Sockets() noexcept -> std::span<zeromq::Socket> = 0;
    virtual auto SubscribeFromThread(std::string_view endpoint) noexcept
        -> bool = 0;

    virtual ~Pipeline() = default;
};
}  // namespace lumvex::network::zeromq::internal
