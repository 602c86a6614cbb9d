#pragma once

// A session's service for the wallet's block-chain accounts, subaccounts
// and keys. The handle points at one service; any thread may call it while
// another attaches it or shuts it down (each call keeps the service it
// reached alive until it returns). A handle that was never attached, or was
// shut down, answers as the blank service: empty sets, blank ids, false,
// and an exception from the lookups that return objects.

#include <chrono>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include "lumvex/api/session/crypto/blockchain/Types.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/crypto/Account.hpp"
#include "lumvex/blockchain/crypto/Element.hpp"
#include "lumvex/blockchain/crypto/HD.hpp"
#include "lumvex/blockchain/crypto/Key.hpp"
#include "lumvex/blockchain/crypto/PaymentCode.hpp"
#include "lumvex/blockchain/crypto/Types.hpp"
#include "lumvex/blockchain/crypto/Wallet.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex
{
class PasswordPrompt;
}  // namespace lumvex

namespace lumvex::api::session::crypto::internal
{
class Blockchain;
}  // namespace lumvex::api::session::crypto::internal

namespace lumvex::base
{
class PaymentCode;
}  // namespace lumvex::base

namespace lumvex::blockchain
{
class Transaction;
}  // namespace lumvex::blockchain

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

namespace lumvex::api::session::crypto
{
class Blockchain
{
public:
    using AccountID = base::identifier::Account;
    using Chain = lumvex::blockchain::Type;
    using Key = lumvex::blockchain::crypto::Key;
    using Nym = base::identifier::Nym;

    // A handle over the shared blank service, for the life of the process.
    static auto Null() noexcept -> const Blockchain&;
    // The chain's BIP-44 coin type. Throws std::out_of_range for a chain
    // without a parameter row.
    static auto Bip44(Chain chain) noexcept(false) -> std::uint32_t;

    // Throws std::runtime_error when the nym has no account on the chain.
    [[nodiscard]] auto Account(const Nym& nym, Chain chain) const
        noexcept(false) -> lumvex::blockchain::crypto::Account;
    [[nodiscard]] auto AccountList(const Nym& nym) const noexcept
        -> std::set<AccountID>;
    [[nodiscard]] auto AccountList(Chain chain) const noexcept
        -> std::set<AccountID>;
    [[nodiscard]] auto AccountList() const noexcept -> std::set<AccountID>;
    // The text of a transaction's entry in a nym's activity thread.
    [[nodiscard]] auto ActivityDescription(
        const Nym& nym,
        const base::Identifier& thread,
        std::string_view itemID,
        util::alloc::Strategy alloc = {}) const noexcept -> std::pmr::string;
    [[nodiscard]] auto ActivityDescription(
        const Nym& nym,
        Chain chain,
        const lumvex::blockchain::Transaction& transaction) const noexcept
        -> std::string;
    // Records that the key received funds in the transaction.
    auto Confirm(
        const Key& key,
        const lumvex::blockchain::transaction::Hash& tx) const noexcept -> bool;
    [[nodiscard]] auto DecodeAddress(std::string_view encoded) const noexcept
        -> blockchain::DecodedAddress;
    [[nodiscard]] auto EncodeAddress(
        lumvex::blockchain::crypto::AddressStyle style,
        Chain chain,
        std::string_view data) const noexcept -> std::string;
    [[nodiscard]] auto EncodeAddress(
        lumvex::blockchain::crypto::AddressStyle style,
        Chain chain,
        const lumvex::crypto::asymmetric::key::EllipticCurve& key)
        const noexcept -> std::string;
    // Throws std::out_of_range for a key the wallet does not hold.
    [[nodiscard]] auto GetKey(const Key& key) const noexcept(false)
        -> lumvex::blockchain::crypto::Element;
    // The payment-code channel between local and remote on the chain,
    // created when the nym has none.
    [[nodiscard]] auto LoadOrCreateSubaccount(
        const Nym& nym,
        const base::PaymentCode& local,
        const base::PaymentCode& remote,
        Chain chain,
        std::int64_t birthHeight,
        const PasswordPrompt& reason) const noexcept
        -> lumvex::blockchain::crypto::PaymentCode;
    [[nodiscard]] auto LoadOrCreateSubaccount(
        const identity::Nym& nym,
        const base::PaymentCode& local,
        const base::PaymentCode& remote,
        Chain chain,
        std::int64_t birthHeight,
        const PasswordPrompt& reason) const noexcept
        -> lumvex::blockchain::crypto::PaymentCode;
    // The stored transaction; not valid when none is stored.
    [[nodiscard]] auto LoadTransaction(
        const lumvex::blockchain::transaction::Hash& id,
        util::alloc::Strategy alloc = {}) const noexcept
        -> lumvex::blockchain::Transaction;
    [[nodiscard]] auto LookupAccount(const AccountID& id) const noexcept
        -> blockchain::AccountData;
    // The contacts linked to a 20-byte key hash.
    [[nodiscard]] auto LookupContacts(
        std::string_view pubkeyHash,
        util::alloc::Strategy alloc = {}) const noexcept
        -> std::pmr::set<base::Identifier>;
    // The contacts linked to the payload of an address text.
    [[nodiscard]] auto LookupContactsOfAddress(
        std::string_view address,
        util::alloc::Strategy alloc = {}) const noexcept
        -> std::pmr::set<base::Identifier>;
    // A new HD subaccount along the chain's own path.
    [[nodiscard]] auto NewHDSubaccount(
        const Nym& nym,
        lumvex::blockchain::crypto::HDProtocol standard,
        Chain chain,
        const PasswordPrompt& reason) const noexcept -> AccountID;
    // A new HD subaccount of the target chain along the derivation chain's
    // path, with the derivation chain's default key algorithm.
    [[nodiscard]] auto NewHDSubaccount(
        const Nym& nym,
        lumvex::blockchain::crypto::HDProtocol standard,
        Chain derivationChain,
        Chain targetChain,
        const PasswordPrompt& reason) const noexcept -> AccountID;
    // Copies: the service may be gone once the call returns.
    [[nodiscard]] auto Owner(const AccountID& id) const noexcept -> Nym;
    [[nodiscard]] auto Owner(const Key& key) const noexcept -> Nym;
    // Throws std::out_of_range for a subaccount the nym does not have.
    [[nodiscard]] auto PaymentCodeSubaccount(
        const Nym& nym,
        const AccountID& subaccount) const noexcept(false)
        -> lumvex::blockchain::crypto::PaymentCode;
    [[nodiscard]] auto RecipientContact(const Key& key) const noexcept
        -> base::Identifier;
    auto Release(const Key& key) const noexcept -> bool;
    [[nodiscard]] auto SenderContact(const Key& key) const noexcept
        -> base::Identifier;
    [[nodiscard]] auto SubaccountList(const Nym& nym, Chain chain)
        const noexcept -> std::set<AccountID>;
    // Undoes the key's confirmation by the transaction.
    auto Unconfirm(
        const util::Logger& log,
        const Key& key,
        const lumvex::blockchain::transaction::Hash& tx,
        util::alloc::Strategy alloc,
        std::chrono::time_point<
            std::chrono::system_clock,
            std::chrono::microseconds> time) const noexcept -> bool;
    // Throws std::runtime_error for a chain without a wallet.
    [[nodiscard]] auto Wallet(Chain chain) const noexcept(false)
        -> lumvex::blockchain::crypto::Wallet;

    // The service, kept alive for as long as the caller holds it.
    [[nodiscard]] auto Internal() const noexcept
        -> std::shared_ptr<internal::Blockchain>;

    // A null service ends the process.
    explicit Blockchain(std::shared_ptr<internal::Blockchain> imp) noexcept;
    Blockchain(const Blockchain&) = delete;
    Blockchain(Blockchain&&) = delete;
    auto operator=(const Blockchain&) -> Blockchain& = delete;
    auto operator=(Blockchain&&) -> Blockchain& = delete;

    virtual ~Blockchain();

private:
    friend internal::Blockchain;

    // Guards imp_: held only to copy or replace the pointer, never during a
    // call into the service. (The sanitiser cannot see through the standard
    // library's atomic shared pointer, so a plain lock does its work.)
    mutable std::mutex lock_;
    std::shared_ptr<internal::Blockchain> imp_;

    auto exchange(std::shared_ptr<internal::Blockchain> imp) noexcept
        -> std::shared_ptr<internal::Blockchain>;
    auto get() const noexcept -> std::shared_ptr<internal::Blockchain>;
};
}  // namespace lumvex::api::session::crypto
