#pragma once

// The subchain store of a chain's wallet: subchains registered under their
// ids, their last scanned block, last indexed element and patterns, and the
// rewind of scan progress after a reorganisation.
//
// Every operation but Init waits until Init has run. The store's lock is a
// reader/writer lock: shared for the reads and registration, exclusive for
// moving scan progress. A write transaction is always opened before the
// store's lock is taken (by the store itself, or by the caller that passes
// it in), so the store never waits for LMDB's writer lock while holding its
// own.

#include <functional>
#include <memory>
#include <optional>
#include <shared_mutex>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/blockchain/block/Position.hpp"
#include "lumvex/blockchain/block/Types.hpp"
#include "lumvex/blockchain/crypto/Types.hpp"
#include "lumvex/blockchain/filter/Types.hpp"
#include "lumvex/crypto/hd/Types.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/v2/blockchain/style/txo/Pattern.hpp"
#include "lumvex/v2/util/AsyncInit.internal.hpp"

namespace lumvex::api
{
class Session;
}  // namespace lumvex::api

namespace lumvex::util::storage::lmdb
{
class Database;
class Transaction;
}  // namespace lumvex::util::storage::lmdb

namespace lumvex::blockchain::database::wallet
{
class SubchainCache;

class SubchainPrivate final : public util::AsyncInit
{
public:
    using SubchainID = base::identifier::Account;
    // The best chain's position at a height: the header oracle's snapshot,
    // handed down by the wallet database's reorganisation.
    using BestPosition = std::function<block::Position(block::Height)>;

    // Reads the database version (config key Version), which enters every
    // subchain id, then lets waiting calls through. Once.
    auto Init() noexcept -> void;

    // Opens its own write transaction and commits it; a failed commit is
    // made good by the next call.
    auto GetSubchainID(
        const base::identifier::Account& subaccount,
        crypto::Subchain subchain) noexcept -> SubchainID;
    auto GetSubchainID(
        const base::identifier::Account& subaccount,
        crypto::Subchain subchain,
        util::storage::lmdb::Transaction& tx) noexcept -> SubchainID;
    // The subchain's patterns, pattern ids ascending; empty, with an error
    // line, for a subchain that was never registered.
    auto GetPatterns(const SubchainID& id, util::alloc::Default alloc) noexcept
        -> block::Patterns;
    // Moves the subchain's last scanned position back to where the new best
    // chain leaves it, in the caller's transaction. True when nothing had
    // to change. Throws std::runtime_error "database error" when the new
    // position cannot be stored. Forgets the cached progress in every case.
    auto Reorg(
        const BestPosition& best,
        util::storage::lmdb::Transaction& tx,
        const SubchainID& id,
        block::Height parent) noexcept(false) -> bool;
    auto SubchainLastIndexed(const SubchainID& id) noexcept
        -> std::optional<lumvex::crypto::hd::Index>;
    auto SubchainLastScanned(const SubchainID& id) noexcept -> block::Position;
    // In a transaction of its own. False, with the table and the cache as
    // committed, when the store or the commit fails.
    auto SubchainSetLastScanned(
        const SubchainID& id,
        const block::Position& position) noexcept -> bool;

    SubchainPrivate(
        const api::Session& api,
        const util::storage::lmdb::Database& lmdb,
        filter::gcs::Type filter) noexcept;
    SubchainPrivate(const SubchainPrivate&) = delete;
    SubchainPrivate(SubchainPrivate&&) = delete;
    auto operator=(const SubchainPrivate&) -> SubchainPrivate& = delete;
    auto operator=(SubchainPrivate&&) -> SubchainPrivate& = delete;

    ~SubchainPrivate() final;

private:
    const api::Session& api_;
    const util::storage::lmdb::Database& lmdb_;
    const filter::gcs::Type filter_;
    // The store's lock; guards the progress in cache_ against moves.
    mutable std::shared_mutex lock_;
    std::unique_ptr<SubchainCache> cache_;
    // Written once by Init, before any other operation runs.
    std::uint32_t version_;
};

// The handle the chain's wallet database holds; copies share one store.
class SubchainData
{
public:
    using SubchainID = SubchainPrivate::SubchainID;
    using BestPosition = SubchainPrivate::BestPosition;

    auto Init() noexcept -> void;
    auto GetSubchainID(
        const base::identifier::Account& subaccount,
        crypto::Subchain subchain) const noexcept -> SubchainID;
    auto GetSubchainID(
        const base::identifier::Account& subaccount,
        crypto::Subchain subchain,
        util::storage::lmdb::Transaction& tx) const noexcept -> SubchainID;
    auto GetPatterns(const SubchainID& id, util::alloc::Default alloc)
        const noexcept -> block::Patterns;
    auto Reorg(
        const BestPosition& best,
        util::storage::lmdb::Transaction& tx,
        const SubchainID& id,
        block::Height parent) const noexcept(false) -> bool;
    auto SubchainLastIndexed(const SubchainID& id) const noexcept
        -> std::optional<lumvex::crypto::hd::Index>;
    auto SubchainLastScanned(const SubchainID& id) const noexcept
        -> block::Position;
    auto SubchainSetLastScanned(
        const SubchainID& id,
        const block::Position& position) const noexcept -> bool;

    SubchainData(
        const api::Session& api,
        const util::storage::lmdb::Database& lmdb,
        filter::gcs::Type filter) noexcept;

private:
    std::shared_ptr<SubchainPrivate> imp_;
};
}  // namespace lumvex::blockchain::database::wallet
