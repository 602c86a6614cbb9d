#pragma once

// The older socket family: each object owns one native socket; receiving
// kinds run a receiver thread of their own that hands messages to a listen
// callback and runs the changes other threads queue for it.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "lumvex/network/zeromq/Types.hpp"
#include "lumvex/network/zeromq/message/Message.hpp"

#include "lumvex/base/Secret.hpp"

namespace lumvex::contract::lvx
{
class Notary;
}  // namespace lumvex::contract::lvx

namespace lumvex::network::zeromq
{
class ListenCallback;

namespace internal
{
class Context;
}  // namespace internal
}  // namespace lumvex::network::zeromq

namespace lumvex::network::zeromq::socket
{
class SocketObsolete
{
public:
    enum class SendResult : std::int8_t
    {
        Timeout = -1,
        Error = 0,
        ValidReply = 2
    };

    virtual operator void*() const noexcept = 0;
    // Stops the socket; true when a native socket existed.
    virtual auto Close() const noexcept -> bool = 0;
    virtual auto Context() const noexcept -> const internal::Context& = 0;
    virtual auto ID() const noexcept -> socket::ID = 0;
    virtual auto SetIdentity(std::string_view identity) const noexcept
        -> bool = 0;
    virtual auto SetTimeouts(
        std::chrono::milliseconds linger,
        std::chrono::milliseconds send,
        std::chrono::milliseconds receive) const noexcept -> bool = 0;
    virtual auto SetZAPDomain(std::string_view domain) const noexcept
        -> bool = 0;
    // Binds or connects, by the socket's direction; waits for the result.
    virtual auto Start(std::string_view endpoint) const noexcept -> bool = 0;
    // Queues the endpoint for the receiver thread and returns at once.
    virtual auto StartAsync(std::string_view endpoint) const noexcept
        -> void = 0;
    virtual auto Type() const noexcept -> socket::Type = 0;

    SocketObsolete() = default;
    SocketObsolete(const SocketObsolete&) = delete;
    SocketObsolete(SocketObsolete&&) = delete;
    auto operator=(const SocketObsolete&) -> SocketObsolete& = delete;
    auto operator=(SocketObsolete&&) -> SocketObsolete& = delete;

    virtual ~SocketObsolete() = default;
};

class Sender : virtual public SocketObsolete
{
public:
    virtual auto Send(Message&& message) const noexcept -> bool = 0;
};
}  // namespace lumvex::network::zeromq::socket

namespace lumvex::network::zeromq::curve
{
class Client : virtual public socket::SocketObsolete
{
public:
    // A fresh pair of Z85 texts, each 40 characters and a NUL: the secret
    // key (in wiped, locked memory) and the public key. Empty on failure.
    static auto RandomKeypair() noexcept
        -> std::pair<base::Secret, std::string>;

    virtual auto SetKeysZ85(
        std::string_view serverPublic,
        std::string_view clientSecret,
        std::string_view clientPublic) const noexcept -> bool = 0;
    // The contract's transport key (exactly 32 bytes) as the server key,
    // and a fresh client key pair.
    virtual auto SetServerPubkey(
        const contract::lvx::Notary& contract) const noexcept -> bool = 0;
    // The server key and a fresh client key pair.
    virtual auto SetServerPubkey(const base::Data& key) const noexcept
        -> bool = 0;
};

class Server : virtual public socket::SocketObsolete
{
public:
    virtual auto SetDomain(std::string_view domain) const noexcept -> bool = 0;
    // Exactly 32 bytes.
    virtual auto SetPrivateKey(const base::Secret& key) const noexcept
        -> bool = 0;
    // At least 40 Z85 characters; only the first 40 are read.
    virtual auto SetPrivateKey(std::string_view z85) const noexcept -> bool = 0;
};
}  // namespace lumvex::network::zeromq::curve

namespace lumvex::network::zeromq::socket
{
// clone(): a new, independent socket of the same kind, with the same
// context, direction and callback and none of the endpoints; it is what
// copying an owning handle does.
class Dealer
    : virtual public curve::Client
    , virtual public Sender
{
public:
    virtual auto SetSocksProxy(std::string_view proxy) const noexcept
        -> bool = 0;
    // Thread name "Dealer dealer".
    virtual auto clone() const noexcept -> Dealer* = 0;
};

class Publish
    : virtual public curve::Server
    , virtual public Sender
{
public:
    virtual auto clone() const noexcept -> Publish* = 0;
};

class Pull : virtual public curve::Server
{
public:
    // Always with a receiver thread, named "Pull".
    virtual auto clone() const noexcept -> Pull* = 0;
};

class Push
    : virtual public curve::Client
    , virtual public Sender
{
public:
    virtual auto clone() const noexcept -> Push* = 0;
};

class Request : virtual public curve::Client
{
public:
    // Sends and waits for the reply up to the receive time-out.
    virtual auto Send(Message&& message) const noexcept
        -> std::pair<SendResult, Message> = 0;
    virtual auto SetSocksProxy(std::string_view proxy) const noexcept
        -> bool = 0;
    virtual auto clone() const noexcept -> Request* = 0;
};

class Subscribe : virtual public curve::Client
{
public:
    virtual auto SetSocksProxy(std::string_view proxy) const noexcept
        -> bool = 0;
    // Thread name "Subscribe subscribe".
    virtual auto clone() const noexcept -> Subscribe* = 0;
};
}  // namespace lumvex::network::zeromq::socket

namespace lumvex::factory
{
namespace zmq = network::zeromq;

// connect: true connects, false binds. A callback must outlive the socket.
auto DealerSocket(
    const zmq::internal::Context& context,
    bool connect,
    const zmq::ListenCallback& callback,
    std::string_view threadName = {}) noexcept
    -> std::unique_ptr<zmq::socket::Dealer>;
auto PublishSocket(const zmq::internal::Context& context) noexcept
    -> std::unique_ptr<zmq::socket::Publish>;
// Without a callback: no receiver thread; what arrives is never read.
auto PullSocket(
    const zmq::internal::Context& context,
    bool connect,
    std::string_view threadName = {}) noexcept
    -> std::unique_ptr<zmq::socket::Pull>;
auto PullSocket(
    const zmq::internal::Context& context,
    bool connect,
    const zmq::ListenCallback& callback,
    std::string_view threadName = {}) noexcept
    -> std::unique_ptr<zmq::socket::Pull>;
auto PushSocket(const zmq::internal::Context& context, bool connect) noexcept
    -> std::unique_ptr<zmq::socket::Push>;
auto RequestSocket(const zmq::internal::Context& context) noexcept
    -> std::unique_ptr<zmq::socket::Request>;
auto SubscribeSocket(
    const zmq::internal::Context& context,
    const zmq::ListenCallback& callback,
    std::string_view threadName = {}) noexcept
    -> std::unique_ptr<zmq::socket::Subscribe>;
}  // namespace lumvex::factory
