#pragma once

// Raw blocks of every chain: the bytes in the "blk" bulk files, the blocks
// table mapping each block hash to where they lie. The genesis block of
// every supported chain is stored when the store is built. Blocks are found
// only by hash; their chain is not recorded.

#include <memory>
#include <memory_resource>
#include <span>
#include <string_view>

#include "lumvex/blockchain/Types.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"

namespace lumvex::blockchain::block
{
class Hash;
}  // namespace lumvex::blockchain::block

namespace lumvex::util
{
class Logger;
}  // namespace lumvex::util

namespace lumvex::util::storage::lmdb
{
class Database;
}  // namespace lumvex::util::storage::lmdb

namespace lumvex::blockchain::database::common
{
class Bulk;
class BlockPrivate;

class Block
{
public:
    auto Exists(const block::Hash& block) const noexcept -> bool;
    // False when there was no row; the bytes stay in the bulk files.
    auto Forget(const block::Hash& block) const noexcept -> bool;
    // One view per hash; empty for a block not stored.
    auto Load(
        blockchain::Type chain,
        std::span<const block::Hash> hashes,
        util::alloc::Strategy alloc) const noexcept
        -> std::pmr::vector<ReadView>;
    // One view per block where its bytes now lie; every view empty when
    // storing failed. One block per hash, else the process ends.
    auto Store(
        const util::Logger& log,
        std::span<const block::Hash> hashes,
        std::span<const std::string_view> blocks,
        util::alloc::Strategy alloc) const noexcept
        -> std::pmr::vector<ReadView>;

    Block(const util::storage::lmdb::Database& db, const Bulk& bulk) noexcept(
        false);
    Block(const Block&) = delete;
    Block(Block&&) = delete;
    auto operator=(const Block&) -> Block& = delete;
    auto operator=(Block&&) -> Block& = delete;
    ~Block();

private:
    std::unique_ptr<BlockPrivate> imp_;
};
}  // namespace lumvex::blockchain::database::common
