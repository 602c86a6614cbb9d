#pragma once

// One chain's header database: which block is best at every height, the
// best height, the current checkpoint, the side-branch blocks (siblings),
// the headers waiting for their parent (disconnected) and each known
// header's chain-local metadata. The header records themselves are shared
// by every chain in the common database; loading a header joins the record
// with this chain's metadata.
//
// Row operations run in the caller's read-write transaction and throw
// std::runtime_error when a put or delete fails; a delete of something not
// stored counts as a failure, so an update naming a row that is not there
// is refused whole.

#include <cstdint>
#include <string_view>

#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/block/Hash.hpp"
#include "lumvex/blockchain/block/Header.hpp"
#include "lumvex/blockchain/block/Position.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"
#include "lumvex/v2/blockchain/database/Header.hpp"
#include "lumvex/v2/blockchain/database/chain/Tables.hpp"

namespace lumvex::api
{
class Session;
}  // namespace lumvex::api

namespace lumvex::blockchain::node
{
struct Endpoints;
}  // namespace lumvex::blockchain::node

namespace lumvex::blockchain::node::headeroracle
{
struct NewHeaders;
}  // namespace lumvex::blockchain::node::headeroracle

namespace lumvex::protobuf
{
class BlockchainBlockHeader;
}  // namespace lumvex::protobuf

namespace lumvex::util
{
class Logger;
}  // namespace lumvex::util

namespace lumvex::util::storage::lmdb
{
class Database;
class Transaction;
}  // namespace lumvex::util::storage::lmdb

namespace lumvex::blockchain::database
{
class Common;

class HeaderPrivate
{
public:
    using DisconnectedList = Header::DisconnectedList;
    using Hashes = Header::Hashes;
    using Positions = Header::Positions;
    using Transaction = util::storage::lmdb::Transaction;

    auto Apply(
        const util::Logger& log,
        std::string_view name,
        const node::headeroracle::Checkpoints& checkpoints,
        util::alloc::Strategy alloc) const noexcept -> bool;
    auto Apply(
        const util::Logger& log,
        std::string_view name,
        const node::headeroracle::Update& update,
        util::alloc::Strategy alloc) const noexcept -> bool;
    auto BestBlock(block::Height height) const noexcept(false) -> block::Hash;
    auto BestChain(util::alloc::Strategy alloc) const noexcept(false)
        -> Positions;
    auto CurrentBest(util::alloc::Strategy alloc) const noexcept(false)
        -> block::Header;
    auto CurrentCheckpoint() const noexcept -> block::Position;
    auto DisconnectedHashes(util::alloc::Strategy alloc) const noexcept(false)
        -> DisconnectedList;
    auto HeaderExists(const block::Hash& hash) const noexcept -> bool;
    // Imports the genesis header when the chain lacks it, then checks that
    // the best header loads; all in one transaction. Throws on failure.
    auto Init(
        const util::Logger& log,
        std::string_view name,
        const api::Session& api,
        util::alloc::Strategy alloc) const noexcept(false) -> void;
    auto LoadHeader(const block::Hash& hash, util::alloc::Strategy alloc) const
        noexcept(false) -> block::Header;
    auto LoadNetwork(
        std::span<const block::Hash> hashes,
        util::alloc::Strategy alloc) const noexcept
        -> std::pmr::vector<ReadView>;
    auto RecentPositions(util::alloc::Strategy alloc) const noexcept
        -> Positions;
    auto SiblingHashes(util::alloc::Strategy alloc) const noexcept(false)
        -> Hashes;
    auto TryLoadHeader(const block::Hash& hash, util::alloc::Strategy alloc)
        const noexcept -> block::Header;

    // Row operations, in the caller's read-write transaction.
    auto erase_best(block::Height height, Transaction& tx) const noexcept(false)
        -> void;
    auto erase_disconnected(
        const block::Hash& parent,
        const block::Hash& child,
        Transaction& tx) const noexcept(false) -> void;
    auto erase_sibling(const block::Hash& hash, Transaction& tx) const
        noexcept(false) -> void;
    auto write_best_hash(
        block::Height height,
        const block::Hash& hash,
        Transaction& tx) const noexcept(false) -> void;
    auto write_config(Key key, block::Height height, Transaction& tx) const
        noexcept(false) -> void;
    auto write_config(Key key, const block::Hash& hash, Transaction& tx) const
        noexcept(false) -> void;
    auto write_disconnected(
        const block::Hash& parent,
        const block::Hash& child,
        Transaction& tx) const noexcept(false) -> void;
    auto write_metadata(
        const block::Hash& hash,
        ReadView bytes,
        Transaction& tx) const noexcept(false) -> void;
    auto write_sibling(const block::Hash& hash, Transaction& tx) const
        noexcept(false) -> void;

    // The endpoints are not kept.
    HeaderPrivate(
        const api::Session& api,
        const node::Endpoints& endpoints,
        Common& common,
        const util::storage::lmdb::Database& db,
        Type chain) noexcept;
    HeaderPrivate(const HeaderPrivate&) = delete;
    HeaderPrivate(HeaderPrivate&&) = delete;
    auto operator=(const HeaderPrivate&) -> HeaderPrivate& = delete;
    auto operator=(HeaderPrivate&&) -> HeaderPrivate& = delete;
    ~HeaderPrivate() = default;

private:
    const api::Session& api_;
    const Type chain_;
    Common& common_;
    const util::storage::lmdb::Database& db_;

    auto best_block(block::Height height, const Transaction& tx) const
        noexcept(false) -> block::Hash;
    auto import_genesis(
        const util::Logger& log,
        Transaction& tx,
        util::alloc::Strategy alloc) const noexcept(false) -> void;
    auto load_header(
        const block::Hash& hash,
        const Transaction& tx,
        util::alloc::Strategy alloc) const noexcept(false) -> block::Header;
    auto read_best_position(block::Position& position, const Transaction& tx)
        const noexcept(false) -> void;
    auto read_config(Key key, const Transaction& tx) const noexcept(false)
        -> block::Position;
    auto read_config(Key key, block::Position& position, const Transaction& tx)
        const noexcept(false) -> void;
    // The new header records go to the common database first, in its own
    // transactions.
    auto store_headers(
        const util::Logger& log,
        const node::headeroracle::NewHeaders& headers,
        util::alloc::Strategy alloc) const noexcept(false) -> void;
    auto read_metadata(
        const block::Hash& hash,
        protobuf::BlockchainBlockHeader& record,
        const Transaction& tx) const noexcept(false) -> void;
};

// A negative height is stored as -1; others as they are.
auto normalize(block::Height height) noexcept -> block::Height;
}  // namespace lumvex::blockchain::database
