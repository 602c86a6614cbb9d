#pragma once

// The session's index of its block-chain accounts and subaccounts: which
// nym owns which account on which chain, the subaccounts of each account,
// and the type, chain, owner and parent of every subaccount. Filled from
// storage once (Populate) and grown by registration; every newly
// registered subaccount is announced on the session's
// BlockchainAccountCreated endpoint. No lock of its own: its owner holds a
// readers-writer lock around every call (exclusive for Populate and the
// registrations, shared for the lookups), and the pool it allocates from is
// not thread-safe.

#include <map>
#include <memory_resource>
#include <set>
#include <unordered_map>
#include <utility>

#include "lumvex/api/session/crypto/blockchain/Types.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/crypto/Types.hpp"
#include "lumvex/network/zeromq/socket/Legacy.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Pimpl.hpp"

namespace lumvex::api::internal
{
class Session;
}  // namespace lumvex::api::internal

namespace lumvex::network::zeromq
{
class Context;
}  // namespace lumvex::network::zeromq

namespace lumvex::api::session::crypto::blockchain
{
class AccountCache
{
public:
    using AccountID = base::identifier::Account;
    using Chain = lumvex::blockchain::Type;
    using Nym = base::identifier::Nym;
    using Set = std::set<AccountID>;
    using Type = lumvex::blockchain::crypto::SubaccountType;

    // The account ids of the owner on every chain where it has one.
    [[nodiscard]] auto AccountList(const Nym& owner) const noexcept -> Set;
    // The account ids of every owner on the chain.
    [[nodiscard]] auto AccountList(Chain chain) const noexcept -> Set;
    // Every account id.
    [[nodiscard]] auto AccountList() const noexcept -> Set;
    // The chain and owner of the account, or the blank record; both on the
    // default memory resource.
    [[nodiscard]] auto AccountData(const AccountID& account) const noexcept
        -> blockchain::AccountData;
    // The owner of the subaccount, else of the account, else the blank id.
    // Only after Populate.
    [[nodiscard]] auto Owner(const AccountID& id) const noexcept -> const Nym&;
    // The subaccounts of the owner's account on the chain. Only after
    // Populate.
    [[nodiscard]] auto SubaccountList(const Nym& owner, Chain chain)
        const noexcept -> Set;
    // The recorded type and owner, or (Invalid, blank id). Only after
    // Populate.
    [[nodiscard]] auto SubaccountType(
        const AccountID& subaccount) const noexcept -> std::pair<Type, Nym>;

    // Reads the HD, Ethereum and payment-code subaccount lists of every
    // local nym on every supported chain from storage. Once, from the
    // owner's Init; logs and announces nothing.
    auto Populate() noexcept -> void;
    // Records the account of owner on chain, which must be the id derived
    // from both. Announces nothing.
    auto RegisterAccount(
        Chain chain,
        const Nym& owner,
        const AccountID& account) noexcept -> bool;
    // Records the subaccount under its parent account and announces it;
    // false for empty ids, a subaccount already recorded, or an owner whose
    // account on the chain is another one.
    auto RegisterSubaccount(
        Type type,
        Chain chain,
        const Nym& owner,
        const AccountID& parent,
        const AccountID& subaccount) noexcept -> bool;

    // Binds the announcement socket to the session's BlockchainAccountCreated
    // endpoint (a failed bind ends the process); the containers allocate
    // from a pool over alloc.
    AccountCache(
        const api::internal::Session& session,
        const lumvex::network::zeromq::Context& zmq,
        util::alloc::Default alloc = {}) noexcept;
    AccountCache(const AccountCache&) = delete;
    AccountCache(AccountCache&&) = delete;
    auto operator=(const AccountCache&) -> AccountCache& = delete;
    auto operator=(AccountCache&&) -> AccountCache& = delete;

    ~AccountCache();

private:
    struct SubaccountParams
    {
        Type type_;
        Chain chain_;
        Nym owner_;
        AccountID parent_;
    };
    template <typename T>
    using PmrSet = std::pmr::set<T>;
    using Subaccounts = PmrSet<AccountID>;
    using OwnerEntry = std::pair<AccountID, Subaccounts>;
    using ChainIndex = std::pmr::map<Nym, OwnerEntry>;

    const api::internal::Session& session_;
    std::pmr::unsynchronized_pool_resource pool_;
    bool populated_;
    std::pmr::map<Chain, ChainIndex> account_index_;
    std::pmr::unordered_map<AccountID, Subaccounts> account_subaccounts_;
    std::pmr::unordered_map<AccountID, blockchain::AccountData> account_data_;
    std::pmr::unordered_map<AccountID, SubaccountParams> subaccount_params_;
    util::Pimpl<lumvex::network::zeromq::socket::Publish> publisher_;

    auto chain_index(Chain chain) noexcept(false) -> ChainIndex&;
    auto owner_entry(Chain chain, const Nym& owner) noexcept(false)
        -> OwnerEntry&;
    auto load(Chain chain, const Nym& nym) noexcept(false) -> void;
    auto record(
        Chain chain,
        const Nym& nym,
        const AccountID& account,
        Type type,
        const AccountID& subaccount) noexcept(false) -> void;
    auto require_populated() const noexcept -> void;
};
}  // namespace lumvex::api::session::crypto::blockchain
