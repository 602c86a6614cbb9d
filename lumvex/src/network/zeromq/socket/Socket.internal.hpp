#pragma once

#include <chrono>
#include <cstdint>
#include <source_location>
#include <string_view>

#include "lumvex/network/zeromq/Types.hpp"
#include "lumvex/network/zeromq/message/Message.hpp"
#include "lumvex/network/zeromq/socket/Socket.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::network::zeromq::internal
{
class Context;

// The interface behind Socket. Its own bodies form the blank socket: every
// operation fails, Type is Error and Native is null.
class Socket : public util::pmr::Allocated
{
public:
    using Loc = std::source_location;

    static auto Blank(allocator_type alloc) noexcept
        -> util::pmr::unique_ptr<Socket>;

    auto ID() const noexcept -> socket::ID { return id_; }

    virtual auto CanReceive() const noexcept -> bool { return false; }
    virtual auto CanTransmit() const noexcept -> bool { return false; }
    virtual auto IsBound(std::string_view) const noexcept -> bool
    {
        return false;
    }
    virtual auto IsConnected(std::string_view) const noexcept -> bool
    {
        return false;
    }
    virtual auto IsValid() const noexcept -> bool { return false; }
    virtual auto Type() const noexcept -> socket::Type
    {
        return socket::Type::Error;
    }
    virtual auto Bind(const char*, const Loc&) noexcept -> bool
    {
        return false;
    }
    virtual auto ClearSubscriptions(const Loc&) noexcept -> bool
    {
        return false;
    }
    virtual auto Close(const Loc&) noexcept -> void {}
    virtual auto Connect(const char*, const Loc&) noexcept -> bool
    {
        return false;
    }
    // A new socket on alloc that takes over the native socket and the
    // endpoint tables; this one is left without a native socket.
    virtual auto DestructiveClone(allocator_type alloc) noexcept
        -> util::pmr::unique_ptr<Socket>;
    virtual auto Disconnect(std::string_view, const Loc&) noexcept -> bool
    {
        return false;
    }
    virtual auto DisconnectAll(const Loc&) noexcept -> bool { return false; }
    virtual auto EnableCurveClient(
        std::string_view,
        std::string_view,
        std::string_view,
        const Loc&) noexcept -> bool
    {
        return false;
    }
    virtual auto EnableCurveServer(std::string_view, const Loc&) noexcept
        -> bool
    {
        return false;
    }
    virtual auto Native() noexcept -> void* { return nullptr; }
    // Non-blocking. A failure with silent off is written to standard error
    // and returns false.
    virtual auto Send(zeromq::Message&&, bool, const Loc&) noexcept -> bool
    {
        return false;
    }
    // May wait up to the send time-out.
    virtual auto SendDeferred(zeromq::Message&&, bool, const Loc&) noexcept
        -> bool
    {
        return false;
    }
    virtual auto SendExternal(zeromq::Message&&, bool, const Loc&) noexcept
        -> bool
    {
        return false;
    }
    // High-water marks 1024 and at most 32 MiB per message.
    virtual auto SetExposedUntrusted(const Loc&) noexcept -> bool
    {
        return false;
    }
    virtual auto SetIdentity(std::string_view, const Loc&) noexcept -> bool
    {
        return false;
    }
    virtual auto SetIncomingHWM(int, const Loc&) noexcept -> bool
    {
        return false;
    }
    virtual auto SetLinger(std::chrono::milliseconds, const Loc&) noexcept
        -> bool
    {
        return false;
    }
    virtual auto SetMaxMessageSize(std::size_t, const Loc&) noexcept -> bool
    {
        return false;
    }
    virtual auto SetMonitor(const char*, int, const Loc&) noexcept -> bool
    {
        return false;
    }
    virtual auto SetOutgoingHWM(int, const Loc&) noexcept -> bool
    {
        return false;
    }
    virtual auto SetPrivateKey(std::string_view, const Loc&) noexcept -> bool
    {
        return false;
    }
    virtual auto SetRouterHandover(bool, const Loc&) noexcept -> bool
    {
        return false;
    }
    virtual auto SetRoutingID(std::string_view, const Loc&) noexcept -> bool
    {
        return false;
    }
    virtual auto SetSendTimeout(std::chrono::milliseconds, const Loc&) noexcept
        -> bool
    {
        return false;
    }
    virtual auto SetZAPDomain(std::string_view, const Loc&) noexcept -> bool
    {
        return false;
    }
    virtual auto Stop(const Loc&) noexcept -> void {}
    virtual auto Unbind(std::string_view, const Loc&) noexcept -> bool
    {
        return false;
    }
    virtual auto UnbindAll(const Loc&) noexcept -> bool { return false; }
    // Polls for "ready to send" for at most one second.
    virtual auto WaitForSend(const Loc&) noexcept -> bool { return false; }

    auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit Socket(allocator_type alloc) noexcept;
    Socket(const Socket&) = delete;
    Socket(Socket&&) = delete;
    auto operator=(const Socket&) -> Socket& = delete;
    auto operator=(Socket&&) -> Socket& = delete;

    ~Socket() override = default;

private:
    const socket::ID id_;
};
}  // namespace lumvex::network::zeromq::internal

namespace lumvex::factory
{
// Always a socket: a blank one (IsValid false) when libzmq refused it.
auto ZMQSocket(
    const network::zeromq::internal::Context& context,
    network::zeromq::socket::Type type,
    util::alloc::Strategy alloc) noexcept
    -> util::pmr::unique_ptr<network::zeromq::internal::Socket>;
}  // namespace lumvex::factory
