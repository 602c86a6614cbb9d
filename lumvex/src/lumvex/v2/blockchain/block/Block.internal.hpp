#pragma once

// The implementation interfaces of blocks. An object of exactly
// blockchain::internal::Block is the blank block; an object of exactly
// style::txo::internal::Block is the blank Bitcoin-family block, which
// embeds a handle to itself for AsTXOPublic().

#include <cstddef>
#include <memory_resource>
#include <span>
#include <string>

#include "lumvex/blockchain/Block.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/block/Types.hpp"
#include "lumvex/blockchain/filter/Types.hpp"
#include "lumvex/blockchain/style/txo/Block.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"
#include "lumvex/v2/blockchain/block/Transaction.internal.hpp"

namespace lumvex::api
{
class Crypto;
}  // namespace lumvex::api

namespace lumvex::api::session::crypto
{
class Blockchain;
}  // namespace lumvex::api::session::crypto

namespace lumvex::util
{
class Logger;
}  // namespace lumvex::util

namespace lumvex::blockchain::style::txo::internal
{
class Block;
}  // namespace lumvex::blockchain::style::txo::internal

namespace lumvex::blockchain::internal
{
class Block : virtual public util::pmr::Allocated
{
public:
    // Clears a handle's implementation pointer without destroying it.
    static auto Reset(blockchain::Block& block) noexcept -> void;

    [[nodiscard]] virtual auto AsTXO() const noexcept
        -> const style::txo::internal::Block&;
    [[nodiscard]] virtual auto AsTXOPublic() const noexcept
        -> const style::txo::Block&;
    [[nodiscard]] virtual auto CalculateSize() const noexcept -> std::size_t;
    [[nodiscard]] virtual auto clone(allocator_type alloc) const noexcept
        -> Block*;
    [[nodiscard]] virtual auto ContainsHash(
        const transaction::Hash& wtxid) const noexcept -> bool;
    [[nodiscard]] virtual auto ContainsID(
        const transaction::Hash& txid) const noexcept -> bool;
    // Adds the compact-filter elements of every transaction, in block
    // order, then sorts the element list byte-wise (repeats stay).
    virtual auto ExtractElements(
        filter::gcs::Type type,
        block::IndexedElements& out) const noexcept -> void;
    [[nodiscard]] virtual auto FindByHash(const transaction::Hash& wtxid)
        const noexcept -> const blockchain::Transaction&;
    [[nodiscard]] virtual auto FindByID(const transaction::Hash& txid)
        const noexcept -> const blockchain::Transaction&;
    [[nodiscard]] virtual auto get() const noexcept
        -> std::span<const blockchain::Transaction>;
    // Adds the wallet matches of every transaction: inputs spending an
    // outpoint of txos, outputs holding an element of elements. Both lists
    // of out come back sorted and without repeats.
    virtual auto FindMatches(
        const api::Session& api,
        filter::gcs::Type type,
        const block::Patterns& txos,
        const block::Patterns& elements,
        const util::Logger& log,
        block::Matches& out,
        util::alloc::Strategy alloc) const noexcept -> void;
    [[nodiscard]] virtual auto Header() const noexcept -> const block::Header&;
    [[nodiscard]] virtual auto ID() const noexcept -> const block::Hash&;
    [[nodiscard]] virtual auto IsValid() const noexcept -> bool;
    // A readable dump: the header, then every transaction.
    [[nodiscard]] virtual auto Print(const api::Crypto& crypto) const noexcept
        -> std::string;
    [[nodiscard]] virtual auto Print(
        const api::Crypto& crypto,
        allocator_type alloc) const noexcept -> std::pmr::string;
    [[nodiscard]] virtual auto Serialize(const api::Session& api, Writer&& out)
        const noexcept -> bool;
    [[nodiscard]] virtual auto size() const noexcept -> std::size_t;

    [[nodiscard]] virtual auto AsTXO() noexcept -> style::txo::internal::Block&;
    [[nodiscard]] virtual auto AsTXOPublic() noexcept -> style::txo::Block&;
    // Lets every transaction, in block order, confirm the candidates and
    // record itself in out when it does.
    virtual auto ConfirmMatches(
        const util::Logger& log,
        const api::session::crypto::Blockchain& crypto,
        const block::Matches& candidates,
        block::ConfirmedMatches& out,
        util::alloc::Strategy alloc) noexcept -> void;
    [[nodiscard]] virtual auto FindByHash(
        const transaction::Hash& wtxid) noexcept -> blockchain::Transaction&;
    [[nodiscard]] virtual auto FindByID(const transaction::Hash& txid) noexcept
        -> blockchain::Transaction&;
    // Every transaction takes what the same transaction of another copy of
    // the block knows.
    virtual auto MergeMetadata(
        const api::session::crypto::Blockchain& crypto,
        blockchain::Type chain,
        const Block& rhs,
        const util::Logger& log) noexcept -> void;
    virtual auto SetMinedPosition(blockchain::block::Height height) noexcept
        -> void;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit Block(allocator_type alloc) noexcept;
    Block() = delete;
    Block(const Block& rhs, allocator_type alloc) noexcept;
    Block(const Block&) = delete;
    Block(Block&&) = delete;
    auto operator=(const Block&) -> Block& = delete;
    auto operator=(Block&&) -> Block& = delete;

    ~Block() override;
};
}  // namespace lumvex::blockchain::internal

namespace lumvex::blockchain::style::txo::internal
{
class Block : virtual public blockchain::internal::Block
{
public:
    // The process-wide blank Bitcoin-family block.
    [[nodiscard]] static auto Blank() noexcept -> const Block&;

    [[nodiscard]] auto AsTXO() const noexcept -> const Block& final
    {
        return *this;
    }
    [[nodiscard]] auto AsTXOPublic() const noexcept
        -> const style::txo::Block& final
    {
        return self_;
    }
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept
        -> blockchain::internal::Block* override;

    [[nodiscard]] auto AsTXO() noexcept -> Block& final { return *this; }
    [[nodiscard]] auto AsTXOPublic() noexcept -> style::txo::Block& final
    {
        return self_;
    }
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit Block(allocator_type alloc) noexcept;
    Block() = delete;
    Block(const Block& rhs, allocator_type alloc) noexcept;
    Block(const Block&) = delete;
    Block(Block&&) = delete;
    auto operator=(const Block&) -> Block& = delete;
    auto operator=(Block&&) -> Block& = delete;

    ~Block() override;

private:
    style::txo::Block self_;
};
}  // namespace lumvex::blockchain::style::txo::internal
