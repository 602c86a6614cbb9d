#pragma once

// A session's service for the wallet's block-chain accounts, subaccounts
// and keys. The handle points at one service; any thread may call it while
// another attaches it or shuts it down (each call keeps the service it
// reached alive until it returns). A handle that was never attached, or was
// shut down, answers as the blank service: empty sets, blank ids, false,
// and an exception from the lookups that return objects.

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
#include "lumvex/blockchain/crypto/Element.hpp"
#include "lumvex/blockchain/crypto/Key.hpp"
#include "lumvex/blockchain/crypto/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex
{
class PasswordPrompt;
}  // namespace lumvex

namespace lumvex::api::session::crypto::internal
{
class Blockchain;
}  // namespace lumvex::api::session::crypto::internal

namespace lumvex::blockchain::transaction
{
class Hash;
}  // namespace lumvex::blockchain::transaction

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
    // Throws std::out_of_range for a key the wallet does not hold.
    [[nodiscard]] auto GetKey(const Key& key) const noexcept(false)
        -> lumvex::blockchain::crypto::Element;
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
    [[nodiscard]] auto RecipientContact(const Key& key) const noexcept
        -> base::Identifier;
    auto Release(const Key& key) const noexcept -> bool;
    [[nodiscard]] auto SenderContact(const Key& key) const noexcept
        -> base::Identifier;
    [[nodiscard]] auto SubaccountList(const Nym& nym, Chain chain)
        const noexcept -> std::set<AccountID>;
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
