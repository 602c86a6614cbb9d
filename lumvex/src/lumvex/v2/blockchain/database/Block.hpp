#pragma once

// What the block oracle asks of a chain's database: the chain's raw blocks
// (kept in the common database, shared by chains with the same blocks) and
// the chain's block tip.

#include <memory_resource>
#include <span>
#include <string_view>
#include <vector>

#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"

namespace lumvex::blockchain::block
{
class Hash;
class Position;
}  // namespace lumvex::blockchain::block

namespace lumvex::util
{
class Logger;
}  // namespace lumvex::util

namespace lumvex::blockchain::database
{
class Block
{
public:
    using BlockViews = std::pmr::vector<ReadView>;

    virtual auto BlockDelete(const block::Hash& hash) const noexcept
        -> bool = 0;
    [[nodiscard]] virtual auto BlockExists(
        const block::Hash& hash) const noexcept -> bool = 0;
    // One view per hash, empty for a block that is not stored.
    [[nodiscard]] virtual auto BlockLoad(
        std::span<const block::Hash> hashes,
        util::alloc::Strategy alloc) const noexcept -> BlockViews = 0;
    // The last block the node has processed; the genesis block at first.
    [[nodiscard]] virtual auto BlockTip() const noexcept -> block::Position = 0;
    // One view per stored block, empty for one that was not stored.
    virtual auto BlockStore(
        const util::Logger& log,
        std::span<const block::Hash> hashes,
        std::span<const std::string_view> blocks,
        util::alloc::Strategy alloc) const noexcept -> BlockViews = 0;
    virtual auto SetBlockTip(const block::Position& position) const noexcept
        -> bool = 0;

    Block(const Block&) = delete;
    Block(Block&&) = delete;
    auto operator=(const Block&) -> Block& = delete;
    auto operator=(Block&&) -> Block& = delete;
    virtual ~Block() = default;

protected:
    Block() = default;
};
}  // namespace lumvex::blockchain::database
