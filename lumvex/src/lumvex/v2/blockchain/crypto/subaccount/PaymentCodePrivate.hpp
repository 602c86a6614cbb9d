#pragma once

// A BIP-47 channel between one of the nym's payment codes (local) and a
// contact's (remote): Incoming keys the remote side pays to, whose private
// keys the wallet holds, Outgoing keys the wallet pays to, and the
// notification transactions that opened the channel each way. Every key
// handed out on a channel is attributed to the remote side's contact.

#include <memory>
#include <optional>
#include <set>

#include "lumvex/base/PaymentCode.hpp"
#include "lumvex/blockchain/crypto/PaymentCode.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/v2/blockchain/crypto/PaymentCode.internal.hpp"
#include "lumvex/v2/blockchain/crypto/subaccount/DeterministicPrivate.hpp"

namespace lumvex::api::session::client
{
class Contacts;
}  // namespace lumvex::api::session::client

namespace lumvex::protobuf
{
class Bip47Channel;
}  // namespace lumvex::protobuf

namespace lumvex::blockchain::crypto
{
class PaymentCodePrivate final
    : public internal::PaymentCode
    , public DeterministicPrivate
{
public:
    using SerializedType = protobuf::Bip47Channel;
    using Txids = std::set<transaction::Hash>;

    // The channel id: the target's bytes, then the local and the remote
    // code's nym id hashes.
    static auto GetID(
        const api::Session& api,
        const crypto::Target& target,
        const base::PaymentCode& local,
        const base::PaymentCode& remote) noexcept -> base::identifier::Account;

    auto AddIncomingNotification(const transaction::Hash& tx) const noexcept
        -> bool final;
    auto AddNotification(const transaction::Hash& tx) const noexcept
        -> bool final;
    [[nodiscard]] auto AsDeterministicPublic() const noexcept
        -> const crypto::Deterministic& final;
    [[nodiscard]] auto AsPaymentCode() const noexcept
        -> const internal::PaymentCode& final
    {
        return *this;
    }
    [[nodiscard]] auto AsPaymentCodePublic() const noexcept
        -> const crypto::PaymentCode& final;
    [[nodiscard]] auto IncomingNotificationCount() const noexcept
        -> std::size_t final;
    [[nodiscard]] auto Local() const noexcept -> const base::PaymentCode& final
    {
        return local_;
    }
    [[nodiscard]] auto NotificationCount() const noexcept -> std::size_t final;
    [[nodiscard]] auto OutgoingNotificationCount() const noexcept
        -> std::size_t final;
    [[nodiscard]] auto Remote() const noexcept -> const base::PaymentCode& final
    {
        return remote_;
    }
    auto ReorgNotification(const transaction::Hash& tx) const noexcept
        -> bool final;
    using DeterministicPrivate::Reserve;
    auto Reserve(
        crypto::Subchain type,
        std::size_t batch,
        const base::Identifier& contact,
        const PasswordPrompt& reason,
        std::string_view label,
        Time time) const noexcept -> Batch final;
    [[nodiscard]] auto Self() const noexcept -> const crypto::Subaccount& final;
    [[nodiscard]] auto AsDeterministicPublic() noexcept
        -> crypto::Deterministic& final;
    [[nodiscard]] auto AsPaymentCode() noexcept -> internal::PaymentCode& final
    {
        return *this;
    }
    [[nodiscard]] auto AsPaymentCodePublic() noexcept
        -> crypto::PaymentCode& final;
    auto InitSelf(std::shared_ptr<internal::Subaccount> self) noexcept
        -> void final;
    [[nodiscard]] auto Self() noexcept -> crypto::Subaccount& final;

    PaymentCodePrivate(
        const api::Session& api,
        const crypto::Account& parent,
        const base::identifier::Account& id,
        const lumvex::crypto::hd::Seed& seed,
        const base::PaymentCode& local,
        const base::PaymentCode& remote,
        const base::Identifier& contact,
        Height birth) noexcept(false);
    PaymentCodePrivate(
        const api::Session& api,
        const crypto::Account& parent,
        const base::identifier::Account& id,
        const lumvex::crypto::hd::Seed& seed,
        const base::PaymentCode& local,
        const base::PaymentCode& remote,
        const base::Identifier& contact,
        const SerializedType& serialized) noexcept(false);
    PaymentCodePrivate(const PaymentCodePrivate&) = delete;
    PaymentCodePrivate(PaymentCodePrivate&&) = delete;
    auto operator=(const PaymentCodePrivate&) -> PaymentCodePrivate& = delete;
    auto operator=(PaymentCodePrivate&&) -> PaymentCodePrivate& = delete;

    ~PaymentCodePrivate() final;

private:
    const VersionNumber version_;
    // Both guarded by the subaccount's recursive lock.
    mutable Txids outgoing_;
    mutable Txids incoming_;
    const base::PaymentCode local_;
    const base::PaymentCode remote_;
    const base::Identifier contact_;
    std::optional<crypto::PaymentCode> self_;

    [[nodiscard]] auto account_already_exists(const rLock& lock) const noexcept
        -> bool final;
    [[nodiscard]] auto get_contact() const noexcept
        -> const base::Identifier& final
    {
        return contact_;
    }
    using DeterministicPrivate::PrivateKey;
    [[nodiscard]] auto PrivateKey(
        crypto::Subchain type,
        Index index,
        const PasswordPrompt& reason) const noexcept -> EC final;
    [[nodiscard]] auto save(const rLock& lock) const noexcept -> bool final;
};
}  // namespace lumvex::blockchain::crypto

namespace lumvex::factory
{
// A new channel; blank (not valid, logged) on failure.
auto BlockchainPCSubaccount(
    const api::Session& api,
    const api::session::client::Contacts& contacts,
    const blockchain::crypto::Account& parent,
    const base::identifier::Account& id,
    const base::PaymentCode& local,
    const base::PaymentCode& remote,
    std::int64_t birth,
    const PasswordPrompt& reason) noexcept
    -> std::shared_ptr<blockchain::crypto::internal::Subaccount>;
// A stored channel; blank (not valid, logged) on failure.
auto BlockchainPCSubaccount(
    const api::Session& api,
    const api::session::client::Contacts& contacts,
    const blockchain::crypto::Account& parent,
    const base::identifier::Account& id,
    const protobuf::Bip47Channel& serialized,
    const PasswordPrompt& reason) noexcept
    -> std::shared_ptr<blockchain::crypto::internal::Subaccount>;
}  // namespace lumvex::factory
