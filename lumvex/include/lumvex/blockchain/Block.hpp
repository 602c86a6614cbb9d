#pragma once

// The handle of a block of any chain. It owns one implementation on its own
// allocator and is never empty: a default or moved-from handle holds a blank
// block (no header, no transactions, never valid).

#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"

namespace lumvex::api
{
class Session;
}  // namespace lumvex::api

namespace lumvex::blockchain
{
class Transaction;

namespace block
{
class Hash;
class Header;
}  // namespace block

namespace internal
{
class Block;
}  // namespace internal

namespace style::txo
{
class Block;
}  // namespace style::txo

namespace transaction
{
class Hash;
}  // namespace transaction
}  // namespace lumvex::blockchain

namespace lumvex::blockchain
{
class Block : public util::pmr::Allocated
{
public:
    // The process-wide blank block.
    [[nodiscard]] static auto Blank() noexcept -> const Block&;

    // The transaction with this txid, else the blank transaction.
    [[nodiscard]] auto FindByID(const transaction::Hash& txid) const noexcept
        -> const Transaction&;
    [[nodiscard]] auto Header() const noexcept -> const block::Header&;
    [[nodiscard]] auto ID() const noexcept -> const block::Hash&;
    [[nodiscard]] auto Internal() const noexcept -> const internal::Block&;
    [[nodiscard]] auto IsValid() const noexcept -> bool;
    // The wire bytes; false, with nothing written, for a blank block.
    [[nodiscard]] auto Serialize(const api::Session& api, Writer&& out)
        const noexcept -> bool;

    // The Bitcoin-family view: the block itself when it is one, else the
    // blank Bitcoin-family block.
    [[nodiscard]] auto AsTXO() & noexcept -> style::txo::Block&;
    [[nodiscard]] auto FindByID(const transaction::Hash& txid) noexcept
        -> Transaction&;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;
    [[nodiscard]] auto Internal() noexcept -> internal::Block&;
    auto swap(Block& rhs) noexcept -> void;

    // Adopts imp (a copy on alloc when imp lives on another resource); a
    // null imp ends the process.
    Block(internal::Block* imp, allocator_type alloc) noexcept;
    explicit Block(allocator_type alloc = {}) noexcept;
    Block(const Block& rhs, allocator_type alloc = {}) noexcept;
    // The source keeps a new blank block.
    Block(Block&& rhs) noexcept;
    Block(Block&& rhs, allocator_type alloc) noexcept;
    auto operator=(const Block& rhs) noexcept -> Block&;
    auto operator=(Block&& rhs) noexcept -> Block&;

    ~Block() override;

protected:
    friend internal::Block;

    internal::Block* imp_;
};
}  // namespace lumvex::blockchain
