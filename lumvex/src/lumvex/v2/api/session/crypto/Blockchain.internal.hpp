#pragma once

// The session's block-chain crypto service behind its public handle. The
// bodies here are the blank service's answers: empty sets, blank ids,
// false, empty text, or an exception with an empty text from the lookups
// that return objects. A handle points at the blank service before it is
// attached and after the session has shut it down.

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <memory_resource>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lumvex/api/session/crypto/blockchain/Types.hpp"
#include "lumvex/base/ByteArray.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/crypto/Account.hpp"
#include "lumvex/blockchain/crypto/Element.hpp"
#include "lumvex/blockchain/crypto/HD.hpp"
#include "lumvex/blockchain/crypto/Key.hpp"
#include "lumvex/blockchain/crypto/Notifications.hpp"
#include "lumvex/blockchain/crypto/PaymentCode.hpp"
#include "lumvex/blockchain/crypto/Types.hpp"
#include "lumvex/blockchain/crypto/Wallet.hpp"
#include "lumvex/crypto/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex
{
class PasswordPrompt;
}  // namespace lumvex

namespace lumvex::base
{
class Contact;
}  // namespace lumvex::base

namespace lumvex
{
using base::Contact;
}  // namespace lumvex

namespace lumvex::api
{
class Crypto;
}  // namespace lumvex::api

namespace lumvex::api::internal
{
class Session;
}  // namespace lumvex::api::internal

namespace lumvex::api::session::client
{
class Contacts;
}  // namespace lumvex::api::session::client

namespace lumvex::api::session::crypto
{
class Blockchain;
}  // namespace lumvex::api::session::crypto

namespace lumvex::base
{
class PaymentCode;
}  // namespace lumvex::base

namespace lumvex::blockchain
{
class Transaction;
}  // namespace lumvex::blockchain

namespace lumvex::blockchain::block
{
class Position;
}  // namespace lumvex::blockchain::block

namespace lumvex::blockchain::transaction
{
class Hash;
}  // namespace lumvex::blockchain::transaction

namespace lumvex::crypto::asymmetric::key
{
class EllipticCurve;
}  // namespace lumvex::crypto::asymmetric::key

namespace lumvex::identity
{
class Nym;
}  // namespace lumvex::identity

namespace lumvex::util
{
class Logger;
}  // namespace lumvex::util

namespace lumvex::api::session::crypto::internal
{
class Blockchain
{
public:
    using AccountID = base::identifier::Account;
    using Chain = lumvex::blockchain::Type;
    using Key = lumvex::blockchain::crypto::Key;
    using Nym = base::identifier::Nym;
    using Subchain = lumvex::blockchain::crypto::Subchain;
    using SubaccountType = lumvex::blockchain::crypto::SubaccountType;
    using Time = std::chrono::
        time_point<std::chrono::system_clock, std::chrono::microseconds>;
    using Txid = lumvex::blockchain::transaction::Hash;
    using AccountSet = std::set<AccountID>;
    using ContactSet = std::pmr::set<base::Identifier>;
    using NotificationMap =
        std::pmr::map<Chain, lumvex::blockchain::crypto::Notifications>;

    // The shared blank service.
    static auto Null() noexcept -> std::shared_ptr<Blockchain>;
    // Points target at the service source points at.
    static auto Init(
        crypto::Blockchain& target,
        const crypto::Blockchain& source) noexcept -> void;
    // Points the handle at the blank service, then shuts down the service
    // it held.
    static auto Shutdown(crypto::Blockchain& handle) noexcept -> void;
    // The same without shutting the old service down.
    static auto shutdown(crypto::Blockchain& handle) noexcept -> void;

    [[nodiscard]] virtual auto Account(const Nym& nym, Chain chain) const
        noexcept(false) -> lumvex::blockchain::crypto::Account;
    [[nodiscard]] virtual auto AccountList(const Nym& nym) const noexcept
        -> AccountSet;
    [[nodiscard]] virtual auto AccountList(Chain chain) const noexcept
        -> AccountSet;
    [[nodiscard]] virtual auto AccountList() const noexcept -> AccountSet;
    [[nodiscard]] virtual auto ActivityDescription(
        const Nym& nym,
        const base::Identifier& thread,
        std::string_view itemID,
        util::alloc::Strategy alloc) const noexcept -> std::pmr::string;
    [[nodiscard]] virtual auto ActivityDescription(
        const Nym& nym,
        Chain chain,
        const lumvex::blockchain::Transaction& transaction) const noexcept
        -> std::string;
    [[nodiscard]] virtual auto API() const noexcept -> const api::Crypto&;
    virtual auto AssignContact(
        const Nym& nym,
        const AccountID& subaccount,
        Subchain subchain,
        std::uint32_t index,
        const base::Identifier& contact) const noexcept -> bool;
    virtual auto AssignLabel(
        const Nym& nym,
        const AccountID& subaccount,
        Subchain subchain,
        std::uint32_t index,
        std::string_view label) const noexcept -> bool;
    virtual auto AssignTransactionMemo(
        const util::Logger& log,
        const Txid& id,
        std::string_view memo,
        util::alloc::Strategy alloc) const noexcept -> bool;
    [[nodiscard]] virtual auto BalanceOracleEndpoint() const noexcept
        -> std::string_view;
    virtual auto Confirm(const Key& key, const Txid& tx) const noexcept -> bool;
    [[nodiscard]] virtual auto Contacts() const noexcept
        -> const api::session::client::Contacts&;
    [[nodiscard]] virtual auto DecodeAddress(
        std::string_view encoded) const noexcept -> blockchain::DecodedAddress;
    [[nodiscard]] virtual auto EncodeAddress(
        lumvex::blockchain::crypto::AddressStyle style,
        Chain chain,
        std::string_view data) const noexcept -> std::string;
    [[nodiscard]] virtual auto EncodeAddress(
        lumvex::blockchain::crypto::AddressStyle style,
        Chain chain,
        const lumvex::crypto::asymmetric::key::EllipticCurve& key)
        const noexcept -> std::string;
    [[nodiscard]] virtual auto GetKey(const Key& key) const noexcept(false)
        -> lumvex::blockchain::crypto::Element;
    [[nodiscard]] virtual auto GetNotificationStatus(
        const Nym& nym,
        util::alloc::Strategy alloc) const noexcept -> NotificationMap;
    [[nodiscard]] virtual auto KeyEndpoint() const noexcept -> std::string_view;
    virtual auto KeyGenerated(
        const lumvex::blockchain::crypto::Target& target,
        const Nym& nym,
        const AccountID& subaccount,
        SubaccountType type,
        Subchain subchain) const noexcept -> void;
    [[nodiscard]] virtual auto HDSubaccount(
        const Nym& nym,
        const AccountID& subaccount) const noexcept(false)
        -> lumvex::blockchain::crypto::HD;
    // The wallet's 64-bit index value of an element's bytes.
    [[nodiscard]] virtual auto IndexItem(std::string_view bytes) const noexcept
        -> std::uint64_t;
    [[nodiscard]] virtual auto LoadOrCreateSubaccount(
        const Nym& nym,
        const base::PaymentCode& local,
        const base::PaymentCode& remote,
        Chain chain,
        std::int64_t birthHeight,
        const PasswordPrompt& reason) const noexcept
        -> lumvex::blockchain::crypto::PaymentCode;
    [[nodiscard]] virtual auto LoadOrCreateSubaccount(
        const identity::Nym& nym,
        const base::PaymentCode& local,
        const base::PaymentCode& remote,
        Chain chain,
        std::int64_t birthHeight,
        const PasswordPrompt& reason) const noexcept
        -> lumvex::blockchain::crypto::PaymentCode;
    [[nodiscard]] virtual auto LoadTransaction(
        const Txid& id,
        util::alloc::Strategy alloc) const noexcept
        -> lumvex::blockchain::Transaction;
    [[nodiscard]] virtual auto LookupAccount(const AccountID& id) const noexcept
        -> blockchain::AccountData;
    [[nodiscard]] virtual auto LookupContacts(
        std::string_view pubkeyHash,
        util::alloc::Strategy alloc) const noexcept -> ContactSet;
    [[nodiscard]] virtual auto NewEVMSubaccount(
        const Nym& nym,
        lumvex::blockchain::crypto::HDProtocol standard,
        Chain derivationChain,
        Chain targetChain,
        lumvex::crypto::asymmetric::Algorithm algorithm,
        const PasswordPrompt& reason) const noexcept -> AccountID;
    [[nodiscard]] virtual auto NewHDSubaccount(
        const Nym& nym,
        lumvex::blockchain::crypto::HDProtocol standard,
        Chain derivationChain,
        Chain targetChain,
        lumvex::crypto::asymmetric::Algorithm algorithm,
        const PasswordPrompt& reason) const noexcept -> AccountID;
    virtual auto NewNym(const Nym& id) const noexcept -> void;
    [[nodiscard]] virtual auto Owner(const AccountID& id) const noexcept
        -> const Nym&;
    [[nodiscard]] virtual auto Owner(const Key& key) const noexcept
        -> const Nym&;
    [[nodiscard]] virtual auto PaymentCodeSubaccount(
        const Nym& nym,
        const AccountID& subaccount) const noexcept(false)
        -> lumvex::blockchain::crypto::PaymentCode;
    virtual auto ProcessContact(
        const Contact& contact,
        util::alloc::Strategy alloc) const noexcept -> bool;
    virtual auto ProcessMergedContact(
        const Contact& parent,
        const Contact& child,
        util::alloc::Strategy alloc) const noexcept -> bool;
    virtual auto ProcessTransactions(
        const util::Logger& log,
        Chain chain,
        std::vector<lumvex::blockchain::Transaction>&& transactions,
        const PasswordPrompt& reason,
        util::alloc::Strategy alloc) const noexcept -> bool;
    // The chain's hash of a 33-byte public key.
    [[nodiscard]] virtual auto PubkeyHash(Chain chain, std::string_view pubkey)
        const noexcept(false) -> base::ByteArray;
    [[nodiscard]] virtual auto RecipientContact(const Key& key) const noexcept
        -> base::Identifier;
    virtual auto RegisterAccount(
        Chain chain,
        const Nym& owner,
        const AccountID& account) const noexcept -> bool;
    virtual auto RegisterSubaccount(
        SubaccountType type,
        Chain chain,
        const Nym& owner,
        const AccountID& account,
        const AccountID& subaccount) const noexcept -> bool;
    virtual auto Release(const Key& key) const noexcept -> bool;
    virtual auto ReportScan(
        Chain chain,
        const Nym& owner,
        SubaccountType type,
        const AccountID& subaccount,
        Subchain subchain,
        const lumvex::blockchain::block::Position& progress,
        std::int64_t target) const noexcept -> void;
    [[nodiscard]] virtual auto SenderContact(const Key& key) const noexcept
        -> base::Identifier;
    [[nodiscard]] virtual auto SubaccountList(const Nym& nym, Chain chain)
        const noexcept -> AccountSet;
    virtual auto Unconfirm(
        const util::Logger& log,
        const Key& key,
        const Txid& tx,
        Time time,
        util::alloc::Strategy alloc) const noexcept -> bool;
    virtual auto UpdateElement(
        std::span<const std::string_view> pubkeyHashes,
        util::alloc::Strategy alloc) const noexcept -> void;
    [[nodiscard]] virtual auto Wallet(Chain chain) const noexcept(false)
        -> lumvex::blockchain::crypto::Wallet;

    virtual auto Init() noexcept -> void;
    virtual auto InitSelf(std::shared_ptr<Blockchain> self) noexcept -> void;
    virtual auto Shutdown() noexcept -> void;
    virtual auto Start(
        std::shared_ptr<const api::internal::Session> api) noexcept -> void;

    Blockchain(const Blockchain&) = delete;
    Blockchain(Blockchain&&) = delete;
    auto operator=(const Blockchain&) -> Blockchain& = delete;
    auto operator=(Blockchain&&) -> Blockchain& = delete;

    virtual ~Blockchain() = default;

protected:
    Blockchain() = default;
};
}  // namespace lumvex::api::session::crypto::internal

namespace lumvex::factory
{
// The blank service, with its self handle given.
auto BlockchainAPI() noexcept
    -> std::shared_ptr<api::session::crypto::internal::Blockchain>;
}  // namespace lumvex::factory
