#pragma once

// The wallet outputs of one chain in memory: every output record, the
// indexes over them by state, subaccount, subchain, wallet key, nym, block
// position and generation height, the relations between outputs and spend
// proposals, and the wallet position. A write-through mirror of the chain's
// output tables and of config key WalletPosition.
//
// Loading: Populate reads every table once, in one read-only transaction.
// Changes: each writes its table rows in the caller's write transaction
// first and then, when the write succeeded, its own indexes; the cache
// never commits or abandons a caller's transaction. An owner whose
// operation failed abandons its transaction and calls Clear, so that the
// next Populate reloads what was committed.
//
// Out of service: a table that does not load, or relations that
// contradict each other (an output both created and consumed by one
// proposal, a reservation of an output that has no record, a record that
// pays to no wallet key), say the stored data are damaged. The cache then
// logs why, empties itself, and stays out of service: Populate answers
// false without reading, and the refused lookup throws. The process lives.
//
// Not thread-safe: the owner holds a reader/writer lock around every use,
// exclusive for Populate and every change, shared for lookups. References
// handed out stay valid until the entry they point into changes.

#include <atomic>
#include <cstdint>
#include <memory_resource>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/block/Position.hpp"
#include "lumvex/blockchain/block/Types.hpp"
#include "lumvex/blockchain/crypto/Key.hpp"
#include "lumvex/blockchain/node/Types.hpp"
#include "lumvex/blockchain/style/txo/Outpoint.hpp"
#include "lumvex/blockchain/style/txo/TXO.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"
#include "lumvex/v2/blockchain/database/chain/Tables.hpp"
#include "lumvex/v2/blockchain/database/wallet/Position.hpp"

namespace lumvex::api
{
class Session;
}  // namespace lumvex::api

namespace lumvex::util
{
class Logger;
}  // namespace lumvex::util

namespace lumvex::util::storage::lmdb
{
class Database;
class Transaction;
}  // namespace lumvex::util::storage::lmdb

namespace lumvex::blockchain::database::wallet
{
using AccountID = base::identifier::Account;
using SubchainID = base::identifier::Account;
// Ascending in stored byte order: within one transaction, index 256 comes
// before index 1.
using Outpoints = std::pmr::set<style::txo::Outpoint>;
// Ascending by hash bytes.
using Proposals = std::pmr::set<base::Identifier>;
using PositionMap = std::pmr::unordered_map<block::Position, Outpoints>;
// Sorted, without duplicates.
using NymList = std::pmr::vector<base::identifier::Nym>;

enum class ProposalAssociation : std::uint8_t
{
    none = 0,
    created = 1,
    consumed = 2,
};

class OutputCache final : public util::pmr::Allocated
{
public:
    // The side of a proposal relation.
    enum class Kind : std::uint8_t
    {
        created = 0,
        consumed = 1,
    };

    // Lookups. They expect a loaded cache and add no entries; a key that is
    // absent gives a shared empty set.
    [[nodiscard]] auto Exists(const style::txo::Outpoint& id) const noexcept
        -> bool;
    [[nodiscard]] auto GetAccount(const AccountID& id) const noexcept
        -> const Outpoints&;
    [[nodiscard]] auto GetConsumed(
        const base::Identifier& proposal) const noexcept -> const Outpoints&;
    [[nodiscard]] auto GetGeneration(block::Height height) const noexcept
        -> const Outpoints&;
    // Height of GetPosition(): -1 while no wallet position is stored.
    [[nodiscard]] auto GetHeight() const noexcept -> block::Height;
    [[nodiscard]] auto GetKey(const crypto::Key& key) const noexcept
        -> const Outpoints&;
    [[nodiscard]] auto GetNym(const base::identifier::Nym& id) const noexcept
        -> const Outpoints&;
    [[nodiscard]] auto GetNyms() const noexcept -> const NymList&;
    // The cached record itself, for the caller to change and write back
    // with UpdateOutput in the same transaction. Throws std::out_of_range
    // "output <outpoint> not found" for an outpoint that is not cached; a
    // record that pays to no wallet key puts the cache out of service and
    // throws std::runtime_error.
    [[nodiscard]] auto GetOutput(
        const style::txo::Outpoint& id,
        util::alloc::Strategy alloc) noexcept(false) -> style::txo::TXO&;
    // The wallet position, or the encoded blank position while none is
    // stored.
    [[nodiscard]] auto GetPosition() const noexcept -> const encoded::Position&;
    [[nodiscard]] auto GetPositionConsumed(
        const block::Position& position) const noexcept -> const Outpoints&;
    [[nodiscard]] auto GetPositionCreated(
        const block::Position& position) const noexcept -> const Outpoints&;
    [[nodiscard]] auto GetProposals(
        const style::txo::Outpoint& id) const noexcept -> const Proposals&;
    [[nodiscard]] auto GetState(node::TxoState state) const noexcept
        -> const Outpoints&;
    [[nodiscard]] auto GetSubchain(const SubchainID& id) const noexcept
        -> const Outpoints&;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;
    [[nodiscard]] auto IsLoaded() const noexcept -> bool;
    [[nodiscard]] auto OutOfService() const noexcept -> bool;

    // Proposal queries.
    //
    // How the proposal relates to the output. An output that the proposal
    // both creates and consumes puts the cache out of service and throws
    // std::runtime_error.
    [[nodiscard]] auto GetAssociation(
        const base::Identifier& proposal,
        const style::txo::Outpoint& output) const noexcept(false)
        -> ProposalAssociation;
    // Every outpoint some proposal reserves, ascending.
    [[nodiscard]] auto GetReserved(util::alloc::Strategy alloc) const noexcept
        -> Outpoints;
    // Copies of the records the proposal reserves, ascending by outpoint. A
    // reserved outpoint without a record puts the cache out of service and
    // throws std::runtime_error.
    [[nodiscard]] auto GetReserved(
        const base::Identifier& proposal,
        util::alloc::Strategy alloc) const noexcept(false)
        -> std::pmr::vector<style::txo::TXO>;

    // Loads every output table and the wallet position, once; a loaded cache
    // reads nothing. False when the cache is out of service, or goes out of
    // service because a table does not load; it is then empty.
    auto Populate() noexcept -> bool;

    // Changes. Unless said otherwise they run in the caller's write
    // transaction and report false, after an error line, when a table write
    // fails; those that "fail" throw std::runtime_error with the reason.
    // After a false or a throw the caller abandons its transaction and calls
    // Clear: memory may already have changed.
    //
    // Adds the output with its state, created (mined) position, account,
    // subchain and keys; not its nym, generation height or consumed
    // position. A null created position or an empty account or subchain is
    // a programming error and ends the process. An output already cached
    // has its record rewritten but keeps its cached record.
    auto AddOutput(
        const style::txo::Outpoint& id,
        node::TxoState state,
        const block::Position& position,
        std::optional<block::Position> spent,
        const AccountID& account,
        const SubchainID& subchain,
        util::storage::lmdb::Transaction& tx,
        style::txo::transaction::Output&& output,
        util::alloc::Strategy alloc) noexcept -> bool;
    // Fails: "invalid nym", "output <outpoint> does not exists", "Failed to
    // update nym index".
    auto AddToNym(
        const base::identifier::Nym& id,
        const style::txo::Outpoint& output,
        util::storage::lmdb::Transaction& tx) noexcept(false) -> void;
    // Fails: "failed to save generation index for <outpoint> at height <h>".
    // The outpoint need not be cached.
    auto AddGenerationOutput(
        block::Height height,
        const style::txo::Outpoint& output,
        util::storage::lmdb::Transaction& tx) noexcept(false) -> void;
    // Moves the output's position index entry from old to new; an output
    // stored under no old position is simply entered under new.
    auto ChangePositionComsumed(
        const block::Position& oldPosition,
        const block::Position& newPosition,
        const style::txo::Outpoint& output,
        util::storage::lmdb::Transaction& tx) noexcept -> bool;
    auto ChangePositionCreated(
        const block::Position& oldPosition,
        const block::Position& newPosition,
        const style::txo::Outpoint& output,
        util::storage::lmdb::Transaction& tx) noexcept -> bool;
    // Moves the output to the state index of newState, out of every other;
    // warns when it was not found under oldState alone. Any pair of states
    // is accepted: the store decides which moves are allowed, and the
    // record's positions are checked when it is written.
    auto ChangeState(
        node::TxoState oldState,
        node::TxoState newState,
        const style::txo::Outpoint& output,
        util::storage::lmdb::Transaction& tx) noexcept -> bool;
    // Empties every index and the wallet position; touches no table. The
    // next Populate reloads. Does not bring the cache back into service.
    auto Clear() noexcept -> void;
    // Fails: a negative height ends the process; "failed to delete
    // generation output index for height <h>", "no generation outputs exist
    // at height <h>", "generation output <outpoint> not present at height
    // <h>".
    auto DeleteGeneration(
        const style::txo::Outpoint& output,
        const block::Position& position,
        util::storage::lmdb::Transaction& tx) noexcept(false) -> void;
    // Deletes every row of the subchain's outputs from the output tables,
    // and every proposal relation of those outputs, in the caller's
    // transaction, then empties the cache. The caller moves the subchain's
    // last-scanned position back in the same transaction and commits, so
    // that all of it happens or none. Fails: "failed to delete from
    // database"; the cache is then left as it was.
    auto Rescan(
        const util::Logger& log,
        const SubchainID& subchain,
        util::storage::lmdb::Transaction& tx,
        util::alloc::Strategy alloc) noexcept(false) -> bool;
    // Rewrites the record of a cached output, changed in place after
    // GetOutput. Its positions must fit its state.
    auto UpdateOutput(
        const style::txo::Outpoint& id,
        const style::txo::TXO& output,
        util::storage::lmdb::Transaction& tx,
        util::alloc::Strategy alloc) noexcept -> bool;
    auto UpdatePosition(
        const block::Position& position,
        util::storage::lmdb::Transaction& tx) noexcept -> bool;

    // Proposal relations; all fail with the reason (see the source).
    //
    // The proposal's transaction creates the output.
    auto CreateOutput(
        const util::Logger& log,
        const base::Identifier& proposal,
        const style::txo::Outpoint& output,
        util::storage::lmdb::Transaction& tx) noexcept(false) -> void;
    // The proposal reserves the output as an input; its state stays.
    auto ConsumeOutput(
        const util::Logger& log,
        const base::Identifier& proposal,
        const style::txo::Outpoint& output,
        util::storage::lmdb::Transaction& tx) noexcept(false) -> void;
    // Gives back a reserved output the proposal's transaction does not use.
    auto Release(
        const util::Logger& log,
        const style::txo::Outpoint& output,
        const base::Identifier& proposal,
        util::storage::lmdb::Transaction& tx) noexcept(false) -> void;
    // A processed transaction created or spent the proposal's output.
    auto ProposalConfirmCreated(
        const util::Logger& log,
        const base::Identifier& proposal,
        const style::txo::Outpoint& output,
        util::storage::lmdb::Transaction& tx) noexcept(false) -> bool;
    auto ProposalConfirmConsumed(
        const util::Logger& log,
        const base::Identifier& proposal,
        const style::txo::Outpoint& output,
        util::storage::lmdb::Transaction& tx) noexcept(false) -> bool;
    // Drops every relation of the proposal (a cancelled proposal).
    auto FinishProposal(
        const util::Logger& log,
        const base::Identifier& proposal,
        util::storage::lmdb::Transaction& tx) noexcept(false) -> void;
    // The given proposals that have nothing left to confirm, ascending; one
    // the cache never saw counts as finished. Drops emptied entries.
    [[nodiscard]] auto CheckProposals(
        const Proposals& proposals,
        util::alloc::Strategy alloc) noexcept
        -> std::pmr::vector<base::Identifier>;

    // The session, database and blank position must outlive the cache.
    // Touches no table.
    OutputCache(
        const api::Session& api,
        const util::storage::lmdb::Database& lmdb,
        blockchain::Type chain,
        const block::Position& blank,
        allocator_type alloc) noexcept;
    OutputCache() = delete;
    OutputCache(const OutputCache&) = delete;
    OutputCache(OutputCache&&) = delete;
    auto operator=(const OutputCache&) -> OutputCache& = delete;
    auto operator=(OutputCache&&) -> OutputCache& = delete;

    ~OutputCache() final;

private:
    using Table = chain::Table;
    template <typename Key>
    using Index = std::pmr::unordered_map<Key, Outpoints>;

    static const Outpoints empty_outputs_;
    static const Proposals empty_proposals_;

    const api::Session& api_;
    const util::storage::lmdb::Database& lmdb_;
    const blockchain::Type chain_;
    const block::Position& blank_;
    std::optional<encoded::Position> position_;
    std::pmr::unordered_map<style::txo::Outpoint, style::txo::TXO> outputs_;
    Index<base::Identifier> accounts_;
    Index<crypto::Key> keys_;
    Index<base::identifier::Nym> nyms_;
    NymList nym_list_;
    PositionMap position_created_;
    PositionMap position_consumed_;
    Index<node::TxoState> states_;
    Index<base::Identifier> subchains_;
    Index<block::Height> generation_;
    std::pmr::unordered_map<style::txo::Outpoint, Proposals> output_proposals_;
    Index<base::Identifier> proposal_created_;
    Index<base::Identifier> proposal_spent_;
    bool populated_;
    // Set once, possibly by a lookup under the owner's shared lock.
    mutable std::atomic<bool> out_of_service_;

    template <typename Key>
    static auto find(const Index<Key>& index, const Key& key) noexcept
        -> const Outpoints&;
    static auto is_finished(
        Index<base::Identifier>& index,
        const base::Identifier& proposal) noexcept -> bool;

    auto add_output(
        const style::txo::Outpoint& id,
        const style::txo::TXO& output,
        util::storage::lmdb::Transaction& tx,
        util::alloc::Strategy alloc) noexcept -> bool;
    auto add_to_account(
        const AccountID& id,
        const style::txo::Outpoint& output,
        util::storage::lmdb::Transaction& tx) noexcept -> bool;
    auto add_to_key(
        const crypto::Key& id,
        const style::txo::Outpoint& output,
        util::storage::lmdb::Transaction& tx) noexcept -> bool;
    auto add_to_position(
        const block::Position& id,
        const style::txo::Outpoint& output,
        PositionMap& index,
        Table table,
        util::storage::lmdb::Transaction& tx) noexcept -> bool;
    auto add_to_state(
        node::TxoState id,
        const style::txo::Outpoint& output,
        util::storage::lmdb::Transaction& tx) noexcept -> bool;
    auto add_to_subchain(
        const SubchainID& id,
        const style::txo::Outpoint& output,
        util::storage::lmdb::Transaction& tx) noexcept -> bool;
    auto associate_proposal(
        const util::Logger& log,
        const style::txo::Outpoint& output,
        const base::Identifier& proposal,
        Kind kind,
        util::storage::lmdb::Transaction& tx) noexcept(false) -> void;
    auto change_position(
        const block::Position& oldPosition,
        const block::Position& newPosition,
        const style::txo::Outpoint& output,
        PositionMap& index,
        Table table,
        util::storage::lmdb::Transaction& tx) noexcept -> bool;
    auto confirm_proposal(
        const util::Logger& log,
        const base::Identifier& proposal,
        const style::txo::Outpoint& output,
        Kind kind,
        util::storage::lmdb::Transaction& tx) noexcept(false) -> bool;
    auto dissociate_proposal(
        const util::Logger& log,
        const style::txo::Outpoint& output,
        const base::Identifier& proposal,
        util::storage::lmdb::Transaction& tx) noexcept(false) -> void;
    auto expects_cached(const style::txo::Outpoint& output) const noexcept
        -> void;
    auto load(util::storage::lmdb::Transaction& tx) noexcept(false) -> bool;
    template <typename Key>
    auto load_output_index(const Key& key, Index<Key>& index) noexcept
        -> Outpoints&;
    auto load_proposal_index(const style::txo::Outpoint& key) noexcept
        -> Proposals&;
    auto out_of_service(std::string_view why) const noexcept -> void;
    auto proposal_text(const base::Identifier& proposal) const noexcept
        -> std::string;
    auto relate_proposal(
        const util::Logger& log,
        const base::Identifier& proposal,
        const style::txo::Outpoint& output,
        Kind kind,
        util::storage::lmdb::Transaction& tx) noexcept(false) -> void;
    auto write_output(
        const style::txo::Outpoint& id,
        const style::txo::TXO& output,
        util::storage::lmdb::Transaction& tx,
        util::alloc::Strategy alloc) noexcept -> bool;
};

template <typename Key>
auto OutputCache::find(const Index<Key>& index, const Key& key) noexcept
    -> const Outpoints&
{
    if (const auto i = index.find(key); index.end() != i) { return i->second; }

    return empty_outputs_;
}

// Inserts an empty set for a key that has none.
template <typename Key>
auto OutputCache::load_output_index(const Key& key, Index<Key>& index) noexcept
    -> Outpoints&
{
    return index.try_emplace(key).first->second;
}
}  // namespace lumvex::blockchain::database::wallet
