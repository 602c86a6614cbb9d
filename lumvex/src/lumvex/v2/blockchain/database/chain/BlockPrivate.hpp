#pragma once

// The block tip of one chain: the last block the node has fully processed,
// kept under Key::BlockTip in the chain's config table.

#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/block/Hash.hpp"
#include "lumvex/blockchain/block/Position.hpp"

namespace lumvex::api
{
class Session;
}  // namespace lumvex::api

namespace lumvex::util::storage::lmdb
{
class Database;
}  // namespace lumvex::util::storage::lmdb

namespace lumvex::blockchain::database
{
class BlockPrivate
{
public:
    // The stored tip, or the blank position (height -1, null hash) when
    // there is none or it does not read.
    auto Tip() const noexcept -> block::Position;
    // Stores the position in a write transaction of its own; false when the
    // store fails.
    auto SetTip(const block::Position& position) const noexcept -> bool;

    // A chain without a tip gets the genesis block as its tip, unless
    // writable is false (a chain kept out of service).
    BlockPrivate(
        const api::Session& api,
        const util::storage::lmdb::Database& db,
        Type chain,
        bool writable) noexcept;
    BlockPrivate(const BlockPrivate&) = delete;
    BlockPrivate(BlockPrivate&&) = delete;
    auto operator=(const BlockPrivate&) -> BlockPrivate& = delete;
    auto operator=(BlockPrivate&&) -> BlockPrivate& = delete;
    ~BlockPrivate() = default;

private:
    const api::Session& api_;
    const util::storage::lmdb::Database& db_;
    const block::Position blank_;
    const block::Hash genesis_;
};
}  // namespace lumvex::blockchain::database
