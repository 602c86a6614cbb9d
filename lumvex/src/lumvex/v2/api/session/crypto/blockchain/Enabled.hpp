#pragma once

// The block-chain crypto service every client session runs: the account
// tree of its base, plus the wallet's stored transactions (kept in the
// common block-chain database and added to the activity threads), the
// transaction, new-key and scan-progress notices, the element index values
// of the database, the activity descriptions of block-chain transactions,
// and the balance oracle.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "lumvex/network/zeromq/socket/Legacy.hpp"
#include "lumvex/util/Pimpl.hpp"
#include "lumvex/v2/api/session/crypto/blockchain/BlockchainPrivate.hpp"

namespace lumvex::api
{
class Options;
}  // namespace lumvex::api

namespace lumvex::api::session::client
{
class Activity;
}  // namespace lumvex::api::session::client

namespace lumvex::blockchain::database
{
class Common;
}  // namespace lumvex::blockchain::database

namespace lumvex::protobuf
{
class BlockchainTransaction;
}  // namespace lumvex::protobuf

namespace lumvex::api::session::crypto
{
class BlockchainPrivate::Enabled : public BlockchainPrivate
{
public:
    [[nodiscard]] auto ActivityDescription(
        const Nym& nym,
        const base::Identifier& thread,
        std::string_view itemID,
        util::alloc::Strategy alloc) const noexcept
        -> std::pmr::string override;
    [[nodiscard]] auto ActivityDescription(
        const Nym& nym,
        Chain chain,
        const lumvex::blockchain::Transaction& transaction) const noexcept
        -> std::string override;
    auto AssignTransactionMemo(
        const util::Logger& log,
        const Txid& id,
        std::string_view memo,
        util::alloc::Strategy alloc) const noexcept -> bool override;
    [[nodiscard]] auto KeyEndpoint() const noexcept
        -> std::string_view override;
    auto KeyGenerated(
        const lumvex::blockchain::crypto::Target& target,
        const Nym& nym,
        const AccountID& subaccount,
        SubaccountType type,
        Subchain subchain) const noexcept -> void override;
    [[nodiscard]] auto IndexItem(std::string_view bytes) const noexcept
        -> std::uint64_t override;
    [[nodiscard]] auto LoadTransaction(
        const Txid& id,
        util::alloc::Strategy alloc) const noexcept
        -> lumvex::blockchain::Transaction override;
    [[nodiscard]] auto LookupContacts(
        std::string_view pubkeyHash,
        util::alloc::Strategy alloc) const noexcept -> ContactSet override;
    auto ProcessContact(const Contact& contact, util::alloc::Strategy alloc)
        const noexcept -> bool override;
    auto ProcessMergedContact(
        const Contact& parent,
        const Contact& child,
        util::alloc::Strategy alloc) const noexcept -> bool override;
    auto ProcessTransactions(
        const util::Logger& log,
        Chain chain,
        std::vector<lumvex::blockchain::Transaction>&& transactions,
        const PasswordPrompt& reason,
        util::alloc::Strategy alloc) const noexcept -> bool override;
    auto ReportScan(
        Chain chain,
        const Nym& owner,
        SubaccountType type,
        const AccountID& subaccount,
        Subchain subchain,
        const lumvex::blockchain::block::Position& progress,
        std::int64_t target) const noexcept -> void override;
    auto Unconfirm(
        const util::Logger& log,
        const Key& key,
        const Txid& tx,
        Time time,
        util::alloc::Strategy alloc) const noexcept -> bool override;
    auto UpdateElement(
        std::span<const std::string_view> pubkeyHashes,
        util::alloc::Strategy alloc) const noexcept -> void override;

    auto Start(std::shared_ptr<const api::internal::Session> api) noexcept
        -> void override;

    // The sockets bind at once (a failed bind ends the process); client,
    // activity, contacts and zmq must outlive the service.
    Enabled(
        const api::session::Client& client,
        const api::session::client::Activity& activity,
        const api::session::client::Contacts& contacts,
        const lumvex::network::zeromq::Context& zmq) noexcept;
    Enabled() = delete;
    Enabled(const Enabled&) = delete;
    Enabled(Enabled&&) = delete;
    auto operator=(const Enabled&) -> Enabled& = delete;
    auto operator=(Enabled&&) -> Enabled& = delete;

    ~Enabled() override;

protected:
    // Publishes one transaction notice per chain of transaction, in
    // ascending chain order, carrying record.
    auto broadcast_update_signal(
        const protobuf::BlockchainTransaction& record,
        const lumvex::blockchain::Transaction& transaction) const noexcept
        -> void;

private:
    using Publish = util::Pimpl<lumvex::network::zeromq::socket::Publish>;

    const api::session::Client& client_;
    const api::session::client::Activity& activity_;
    const lumvex::network::zeromq::Context& zmq_;
    const std::string key_generated_endpoint_;
    // Serialises the work on stored transactions. Taken before the wallet
    // map and account cache locks, never while one is held.
    mutable std::mutex lock_;
    Publish transaction_updates_;
    Publish key_updates_;
    Publish scan_updates_;

    // Loads each transaction in turn and publishes it with its stored
    // record; takes no lock.
    auto broadcast_update_signals(
        const std::vector<Txid>& transactions,
        util::alloc::Strategy alloc) const noexcept -> void;
    auto database() const noexcept
        -> const lumvex::blockchain::database::Common&;
    auto load_transaction(
        const Txid& id,
        protobuf::BlockchainTransaction& record,
        util::alloc::Strategy alloc) const noexcept
        -> lumvex::blockchain::Transaction;
    // Requires lock_.
    auto reconcile_contact_activities(
        const Txid& id,
        util::alloc::Strategy alloc) const noexcept -> bool;
};
}  // namespace lumvex::api::session::crypto

namespace lumvex::factory
{
// The client session's block-chain crypto service, attached to itself;
// options are not used. Empty when it cannot be built (logged).
auto BlockchainAPI(
    const api::session::Client& client,
    const api::session::client::Activity& activity,
    const api::session::client::Contacts& contacts,
    const api::Options& options) noexcept
    -> std::shared_ptr<api::session::crypto::internal::Blockchain>;
}  // namespace lumvex::factory
