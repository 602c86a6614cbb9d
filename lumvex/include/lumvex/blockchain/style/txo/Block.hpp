#pragma once

// The Bitcoin-family view of a block; every operation is the block's.

#include "lumvex/blockchain/Block.hpp"

namespace lumvex::blockchain::style::txo
{
class Block final : public blockchain::Block
{
public:
    // The process-wide blank Bitcoin-family block.
    [[nodiscard]] static auto Blank() noexcept -> const Block&;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    Block(blockchain::internal::Block* imp, allocator_type alloc) noexcept;
    explicit Block(allocator_type alloc = {}) noexcept;
    Block(const Block&) = delete;
    Block(Block&&) = delete;
    auto operator=(const Block&) -> Block& = delete;
    auto operator=(Block&&) -> Block& = delete;

    ~Block() final;
};
}  // namespace lumvex::blockchain::style::txo
