#pragma once

// The subchain tables of a chain's environment, cached: subchain records by
// subchain id, the last indexed element and last scanned block of each
// subchain, and the stored patterns with the pattern ids of each subchain.
// Every map has its own mutex. Records, patterns and pattern ids are only
// ever added, so references handed out stay valid while other threads
// insert; last indexed and last scanned values are copied out.
//
// Lock order: a caller opens its write transaction before it takes the
// store's lock, and the store's lock before a map's mutex.

#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/blockchain/block/Position.hpp"
#include "lumvex/blockchain/crypto/Types.hpp"
#include "lumvex/blockchain/filter/Types.hpp"
#include "lumvex/crypto/hd/Types.hpp"
#include "lumvex/v2/blockchain/database/wallet/Pattern.hpp"
#include "lumvex/v2/blockchain/database/wallet/Position.hpp"
#include "lumvex/v2/blockchain/database/wallet/SubchainID.hpp"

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
class SubchainCache
{
public:
    using SubchainID = base::identifier::Account;
    using PatternID = base::Identifier;
    using Patterns = std::unordered_set<db::Pattern>;
    using PatternIndex = std::set<PatternID>;

    // Registers the subchain: its id, with its record cached and stored in
    // tx unless the table holds it. A record that cannot be stored is
    // logged and stored by the next call with a transaction that commits.
    auto GetIndex(
        const base::identifier::Account& subaccount,
        crypto::Subchain subchain,
        filter::gcs::Type type,
        db::VersionNumber version,
        util::storage::lmdb::Transaction& tx) noexcept(false) -> SubchainID;
    // Throws std::out_of_range "index <hex id> not found in database" for a
    // subchain that was never registered.
    auto DecodeIndex(const SubchainID& id) noexcept(false)
        -> const db::SubchainID&;
    // Empty when nothing, or no 4-byte value, is stored.
    auto GetLastIndexed(const SubchainID& id) noexcept
        -> std::optional<lumvex::crypto::hd::Index>;
    // The null position when nothing is stored.
    auto GetLastScanned(const SubchainID& id) noexcept -> block::Position;
    auto GetPattern(const PatternID& id) noexcept -> const Patterns&;
    // The subchain's pattern ids, ascending.
    auto GetPatternIndex(const SubchainID& id) noexcept -> const PatternIndex&;
    // The cache keeps the new position even when the store fails (false);
    // the caller clears the cache then.
    auto SetLastScanned(
        const SubchainID& id,
        const block::Position& position,
        util::storage::lmdb::Transaction& tx) noexcept -> bool;
    // Forgets the last indexed and last scanned values.
    auto Clear() noexcept -> void;

    // The session and database must outlive the cache.
    SubchainCache(
        const api::Session& api,
        const util::storage::lmdb::Database& lmdb) noexcept;
    SubchainCache(const SubchainCache&) = delete;
    SubchainCache(SubchainCache&&) = delete;
    auto operator=(const SubchainCache&) -> SubchainCache& = delete;
    auto operator=(SubchainCache&&) -> SubchainCache& = delete;

    ~SubchainCache();

private:
    const api::Session& api_;
    const util::storage::lmdb::Database& lmdb_;
    // Guards index_.
    std::mutex index_lock_{};
    std::unordered_map<SubchainID, db::SubchainID> index_{};
    // Guards last_indexed_.
    std::mutex last_indexed_lock_{};
    std::unordered_map<SubchainID, lumvex::crypto::hd::Index> last_indexed_{};
    // Guards last_scanned_.
    std::mutex last_scanned_lock_{};
    std::unordered_map<SubchainID, encoded::Position> last_scanned_{};
    // Guards patterns_.
    std::mutex patterns_lock_{};
    std::unordered_map<PatternID, Patterns> patterns_{};
    // Guards pattern_index_.
    std::mutex pattern_index_lock_{};
    std::unordered_map<SubchainID, PatternIndex> pattern_index_{};

    // With index_lock_ held.
    auto load_index(const SubchainID& id) noexcept(false)
        -> const db::SubchainID*;
};
}  // namespace lumvex::blockchain::database::wallet
