#pragma once

// The session's block-chain crypto service: the chain wallets, the account
// cache, subaccount creation and the key lookups. The client session's
// service derives from it and adds what touches stored transactions.

#include <map>
#include <memory>
#include <memory_resource>
#include <optional>
#include <shared_mutex>
#include <string>

#include "lumvex/api/session/crypto/Blockchain.hpp"
#include "lumvex/v2/api/session/crypto/Blockchain.internal.hpp"
#include "lumvex/v2/api/session/crypto/blockchain/AccountCache.hpp"

namespace lumvex::identity
{
class Nym;
}  // namespace lumvex::identity

namespace lumvex::api::session
{
class Client;
}  // namespace lumvex::api::session

namespace lumvex::blockchain::crypto
{
class Subaccount;
}  // namespace lumvex::blockchain::crypto

namespace lumvex::blockchain::crypto::internal
{
class Wallet;
}  // namespace lumvex::blockchain::crypto::internal

namespace lumvex::crypto::hd
{
enum class Algorithm : std::uint8_t;
}  // namespace lumvex::crypto::hd

namespace lumvex::api::session::crypto
{
class BlockchainPrivate : public internal::Blockchain
{
public:
    // The client session's service, which adds the stored transactions
    // and the notices (Enabled.hpp).
    class Enabled;

    [[nodiscard]] auto Account(const Nym& nym, Chain chain) const
        noexcept(false) -> lumvex::blockchain::crypto::Account override;
    [[nodiscard]] auto AccountList(const Nym& nym) const noexcept
        -> AccountSet override;
    [[nodiscard]] auto AccountList(Chain chain) const noexcept
        -> AccountSet override;
    [[nodiscard]] auto AccountList() const noexcept -> AccountSet override;
    [[nodiscard]] auto API() const noexcept -> const api::Crypto& override;
    auto AssignContact(
        const Nym& nym,
        const AccountID& subaccount,
        Subchain subchain,
        std::uint32_t index,
        const base::Identifier& contact) const noexcept -> bool override;
    auto AssignLabel(
        const Nym& nym,
        const AccountID& subaccount,
        Subchain subchain,
        std::uint32_t index,
        std::string_view label) const noexcept -> bool override;
    [[nodiscard]] auto BalanceOracleEndpoint() const noexcept
        -> std::string_view override;
    auto Confirm(const Key& key, const Txid& tx) const noexcept
        -> bool override;
    [[nodiscard]] auto Contacts() const noexcept
        -> const api::session::client::Contacts& override;
    [[nodiscard]] auto DecodeAddress(std::string_view encoded) const noexcept
        -> blockchain::DecodedAddress override;
    [[nodiscard]] auto EncodeAddress(
        lumvex::blockchain::crypto::AddressStyle style,
        Chain chain,
        std::string_view data) const noexcept -> std::string override;
    [[nodiscard]] auto EncodeAddress(
        lumvex::blockchain::crypto::AddressStyle style,
        Chain chain,
        const lumvex::crypto::asymmetric::key::EllipticCurve& key)
        const noexcept -> std::string override;
    [[nodiscard]] auto GetKey(const Key& key) const noexcept(false)
        -> lumvex::blockchain::crypto::Element override;
    [[nodiscard]] auto HDSubaccount(const Nym& nym, const AccountID& subaccount)
        const noexcept(false) -> lumvex::blockchain::crypto::HD override;
    [[nodiscard]] auto LoadOrCreateSubaccount(
        const Nym& nym,
        const base::PaymentCode& local,
        const base::PaymentCode& remote,
        Chain chain,
        std::int64_t birthHeight,
        const PasswordPrompt& reason) const noexcept
        -> lumvex::blockchain::crypto::PaymentCode override;
    [[nodiscard]] auto LoadOrCreateSubaccount(
        const identity::Nym& nym,
        const base::PaymentCode& local,
        const base::PaymentCode& remote,
        Chain chain,
        std::int64_t birthHeight,
        const PasswordPrompt& reason) const noexcept
        -> lumvex::blockchain::crypto::PaymentCode override;
    [[nodiscard]] auto LookupAccount(const AccountID& id) const noexcept
        -> blockchain::AccountData override;
    [[nodiscard]] auto NewEVMSubaccount(
        const Nym& nym,
        lumvex::blockchain::crypto::HDProtocol standard,
        Chain derivationChain,
        Chain targetChain,
        lumvex::crypto::asymmetric::Algorithm algorithm,
        const PasswordPrompt& reason) const noexcept -> AccountID override;
    [[nodiscard]] auto NewHDSubaccount(
        const Nym& nym,
        lumvex::blockchain::crypto::HDProtocol standard,
        Chain derivationChain,
        Chain targetChain,
        lumvex::crypto::asymmetric::Algorithm algorithm,
        const PasswordPrompt& reason) const noexcept -> AccountID override;
    auto NewNym(const Nym& id) const noexcept -> void override;
    [[nodiscard]] auto Owner(const AccountID& id) const noexcept
        -> const Nym& override;
    [[nodiscard]] auto Owner(const Key& key) const noexcept
        -> const Nym& override;
    [[nodiscard]] auto PaymentCodeSubaccount(
        const Nym& nym,
        const AccountID& subaccount) const noexcept(false)
        -> lumvex::blockchain::crypto::PaymentCode override;
    [[nodiscard]] auto PubkeyHash(Chain chain, std::string_view pubkey) const
        noexcept(false) -> base::ByteArray override;
    auto RegisterAccount(
        Chain chain,
        const Nym& owner,
        const AccountID& account) const noexcept -> bool override;
    auto RegisterSubaccount(
        SubaccountType type,
        Chain chain,
        const Nym& owner,
        const AccountID& account,
        const AccountID& subaccount) const noexcept -> bool override;
    auto Release(const Key& key) const noexcept -> bool override;
    [[nodiscard]] auto RecipientContact(const Key& key) const noexcept
        -> base::Identifier override;
    [[nodiscard]] auto SenderContact(const Key& key) const noexcept
        -> base::Identifier override;
    [[nodiscard]] auto SubaccountList(const Nym& nym, Chain chain)
        const noexcept -> AccountSet override;
    auto Unconfirm(
        const util::Logger& log,
        const Key& key,
        const Txid& tx,
        Time time,
        util::alloc::Strategy alloc) const noexcept -> bool override;
    [[nodiscard]] auto Wallet(Chain chain) const noexcept(false)
        -> lumvex::blockchain::crypto::Wallet override;

    auto Init() noexcept -> void override;
    auto InitSelf(std::shared_ptr<internal::Blockchain> self) noexcept
        -> void override;
    auto Shutdown() noexcept -> void override;
    auto Start(std::shared_ptr<const api::internal::Session> api) noexcept
        -> void override;

    // The HD algorithm of subaccounts of the key algorithm: bip32 or
    // kestrio. Throws std::invalid_argument when neither serves the key.
    static auto get_hd_algorithm(
        lumvex::crypto::asymmetric::Algorithm key) noexcept(false)
        -> lumvex::crypto::hd::Algorithm;

    // The account cache announces on zmq; session, contacts and zmq must
    // outlive the service.
    BlockchainPrivate(
        const api::session::Client& session,
        const api::session::client::Contacts& contacts,
        const lumvex::network::zeromq::Context& zmq) noexcept;
    BlockchainPrivate() = delete;
    BlockchainPrivate(const BlockchainPrivate&) = delete;
    BlockchainPrivate(BlockchainPrivate&&) = delete;
    auto operator=(const BlockchainPrivate&) -> BlockchainPrivate& = delete;
    auto operator=(BlockchainPrivate&&) -> BlockchainPrivate& = delete;

    ~BlockchainPrivate() override;

protected:
    const api::session::Client& api_;
    const api::session::client::Contacts& contacts_;

    auto self() const noexcept -> const crypto::Blockchain&;

private:
    using WalletMap = std::map<
        Chain,
        std::shared_ptr<lumvex::blockchain::crypto::internal::Wallet>>;

    const std::string balance_oracle_endpoint_;
    // Guards accounts_; held for one cache operation, never across a call
    // out of the service. Taken after wallet_lock_, never before it.
    mutable std::shared_mutex account_lock_;
    mutable blockchain::AccountCache accounts_;
    // Guards wallets_; taken exclusively for every find-or-create.
    mutable std::shared_mutex wallet_lock_;
    mutable WalletMap wallets_;
    std::optional<crypto::Blockchain> self_;

    auto load_nym(const Nym& id) const noexcept -> identity::Nym;
    auto new_subaccount(
        bool evm,
        const Nym& nym,
        lumvex::blockchain::crypto::HDProtocol standard,
        Chain derivationChain,
        Chain targetChain,
        lumvex::crypto::asymmetric::Algorithm algorithm,
        const PasswordPrompt& reason) const noexcept -> AccountID;
    auto contact_of(const Key& key, bool sender) const noexcept
        -> base::Identifier;
    auto get_node(const AccountID& subaccount) const noexcept(false)
        -> lumvex::blockchain::crypto::Subaccount;
    auto subaccount(Chain chain, const Nym& nym, const AccountID& id) const
        noexcept(false) -> lumvex::blockchain::crypto::Subaccount;
    auto validate_nym(const Nym& nym) const noexcept -> bool;
    auto wallet(Chain chain) const noexcept(false)
        -> lumvex::blockchain::crypto::Wallet;
};
}  // namespace lumvex::api::session::crypto
