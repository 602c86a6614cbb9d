#pragma once

// A client session: one wallet instance inside the library context. The
// context starts client sessions 0, 2, 4 ... and keeps them until it shuts
// down; this handle stays valid until then.

#include "lumvex/api/Session.hpp"

namespace lumvex::api::session
{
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
