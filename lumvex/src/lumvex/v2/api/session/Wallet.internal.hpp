#pragma once

#include <chrono>
#include <memory>
#include <string_view>

#include "lumvex/api/session/Wallet.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex
{
class NymData;
class PasswordPrompt;
}  // namespace lumvex

namespace lumvex::api
{
class Session;
}  // namespace lumvex::api

namespace lumvex::base
{
class Identifier;
}  // namespace lumvex::base

namespace lumvex::base::identifier
{
class Nym;
}  // namespace lumvex::base::identifier

namespace lumvex::identity
{
class Nym;
}  // namespace lumvex::identity

namespace lumvex::protobuf
{
class Credential;
class Nym;
}  // namespace lumvex::protobuf

namespace lumvex::api::session
{
class Client;
class Notary;
}  // namespace lumvex::api::session

namespace lumvex::api::session::wallet
{
// What a session's wallet holds and decides, one object per session.
class Shared
{
public:
    // The stored credential record of id; false (nothing logged) when the
    // session's storage holds none.
    [[nodiscard]] auto LoadCredential(
        const api::Session& api,
        const base::Identifier& id,
        protobuf::Credential& output) const noexcept -> bool;
    // An editor of a local nym's claims that holds the nym's lock until it
    // is released, and then saves and announces the nym. Defined with the
    // nym implementation (identity/nym).
    [[nodiscard]] auto MutableNym(
        const api::Session& api,
        const base::identifier::Nym& id,
        const PasswordPrompt& reason) const noexcept(false) -> NymData;
    // The nym of id, from the wallet's nyms or the session's storage; the
    // blank nym when it is not found within timeout (0: never waits).
    // Defined with the nym implementation (identity/nym).
    [[nodiscard]] auto Nym(
        const api::Session& api,
        const base::identifier::Nym& id,
        std::chrono::milliseconds timeout) const noexcept -> identity::Nym;
    // Adds a nym from its record, or updates the wallet's nym when the
    // record is a verified later revision of it. Defined with the nym
    // implementation (identity/nym).
    [[nodiscard]] auto Nym(const api::Session& api, const protobuf::Nym& record)
        const noexcept -> identity::Nym;
    // Stores a credential record in the session's storage; false when
    // storage refuses it.
    [[nodiscard]] auto SaveCredential(
        const api::Session& api,
        const protobuf::Credential& credential) const noexcept -> bool;
    // Files alias for the stored nym id; false when storage refuses it.
    [[nodiscard]] auto SetNymAlias(
        const api::Session& api,
        const base::identifier::Nym& id,
        std::string_view alias) const noexcept -> bool;

    // Once, while a notary session starts.
    virtual auto Init(const api::session::Notary& notary) noexcept -> void;

    Shared() = default;
    Shared(const Shared&) = delete;
    Shared(Shared&&) = delete;
    auto operator=(const Shared&) -> Shared& = delete;
    auto operator=(Shared&&) -> Shared& = delete;

    virtual ~Shared() = default;
};
}  // namespace lumvex::api::session::wallet

namespace lumvex::api::session::internal
{
// The interface behind the wallet facade. Init and Start do nothing here.
class Wallet : public util::pmr::Allocated
{
public:
    // Once, while a notary session starts.
    virtual auto Init(const api::session::Notary& notary) noexcept -> void;
    // Once, while a client session starts.
    virtual auto Start() noexcept -> void;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit Wallet(allocator_type alloc) noexcept
        : util::pmr::Allocated(alloc)
    {
    }
    Wallet(const Wallet&) = delete;
    Wallet(Wallet&&) = delete;
    auto operator=(const Wallet&) -> Wallet& = delete;
    auto operator=(Wallet&&) -> Wallet& = delete;

    ~Wallet() override = default;
};
}  // namespace lumvex::api::session::internal

namespace lumvex::api::session
{
// Binds the session (and, in a client session, the client session) to every
// call on the shared state.
class WalletPrivate : public internal::Wallet
{
public:
    auto Init(const api::session::Notary& notary) noexcept -> void override;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    // shared must not be null and must live on alloc's resource; client is
    // null in a notary session.
    WalletPrivate(
        const api::Session& api,
        const api::session::Client* client,
        std::shared_ptr<wallet::Shared> shared,
        allocator_type alloc) noexcept;
    WalletPrivate(const WalletPrivate&) = delete;
    WalletPrivate(WalletPrivate&&) = delete;
    auto operator=(const WalletPrivate&) -> WalletPrivate& = delete;
    auto operator=(WalletPrivate&&) -> WalletPrivate& = delete;

    ~WalletPrivate() override;

protected:
    const api::Session& api_;
    const api::session::Client* const client_;
    const std::shared_ptr<wallet::Shared> shared_;
};
}  // namespace lumvex::api::session

namespace lumvex::factory
{
// The wallet of a client session, over a shared state of its own.
auto WalletAPI(
    const api::session::Client& client,
    util::alloc::Strategy alloc) noexcept
    -> util::pmr::unique_ptr<api::session::internal::Wallet>;
// The wallet of a notary session, over a shared state of its own.
auto WalletAPI(
    const api::session::Notary& notary,
    util::alloc::Strategy alloc) noexcept
    -> util::pmr::unique_ptr<api::session::internal::Wallet>;
}  // namespace lumvex::factory
