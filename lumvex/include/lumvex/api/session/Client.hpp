#pragma once

// A client session: one wallet instance inside the library context. The
// context starts client sessions 0, 2, 4 ... and keeps them until it shuts
// down; this handle stays valid until then.

#include <functional>
#include <memory>

#include "lumvex/api/Session.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::api::session
{
class Client;
class Network;
class Wallet;
}  // namespace lumvex::api::session

namespace lumvex::api::session::client
{
class Contacts;
}  // namespace lumvex::api::session::client

namespace lumvex::api::session::internal
{
class Client;
}  // namespace lumvex::api::session::internal

namespace lumvex::api::session::client
{
class EventLoop;

// Builds the event loop that StartClientEventLoop runs; the strategy's
// result allocator is the one the loop's objects should live on.
using EventLoopBuilder = std::function<std::shared_ptr<EventLoop>(
    const api::session::Client&,
    util::alloc::Strategy&)>;
}  // namespace lumvex::api::session::client

namespace lumvex::api::session
{
class Client final : public api::Session
{
public:
    // The session's contact book.
    [[nodiscard]] auto Contacts() const noexcept -> const client::Contacts&;
    // The session's network.
    [[nodiscard]] auto Network() const noexcept -> const session::Network&;
    // The session's wallet.
    [[nodiscard]] auto Wallet() const noexcept -> const session::Wallet&;
    // Once the session has started: runs the event loop that builder makes
    // on a ZeroMQ batch of its own until the session stops. The first form
    // allocates from the system allocator. False (after an error line) when
    // the loop was not started.
    auto StartClientEventLoop(
        const client::EventLoopBuilder& builder) const noexcept -> bool;
    auto StartClientEventLoop(
        const client::EventLoopBuilder& builder,
        util::alloc::Strategy& alloc) const noexcept -> bool;
    // The session behind the handle.
    [[nodiscard]] auto InternalClient() const noexcept
        -> const internal::Client&;

    // imp must not be null and must outlive the handle.
    explicit Client(const internal::Client* imp) noexcept;
    Client() = delete;
    Client(const Client&) = delete;
    Client(Client&&) = delete;
    auto operator=(const Client&) -> Client& = delete;
    auto operator=(Client&&) -> Client& = delete;

    ~Client() final;

private:
    const internal::Client* client_;
};
}  // namespace lumvex::api::session
