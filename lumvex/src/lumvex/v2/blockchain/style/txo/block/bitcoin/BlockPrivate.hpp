#pragma once

// The block of every Bitcoin-family chain: the block base with the wire
// form (header, then what a chain variant adds, then the transaction count
// and the transactions) and its size.

#include <cstddef>
#include <memory_resource>
#include <optional>
#include <string>
#include <utility>

#include "lumvex/network/blockchain/txo/CompactSize.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/blockchain/block/Block.internal.hpp"
#include "lumvex/v2/blockchain/style/txo/Match.hpp"
#include "lumvex/v2/blockchain/style/txo/Pattern.hpp"
#include "lumvex/v2/blockchain/style/txo/block/bitcoin/BlockPrivate.base.hpp"

namespace lumvex::blockchain::style::txo
{
class BlockPrivate : public blockchain::BlockPrivate,
                     public internal::Block
{
public:
    // The total size and the encoded transaction count.
    using CalculatedSize =
        std::pair<std::size_t, network::blockchain::txo::CompactSize>;

    [[nodiscard]] auto CalculateSize() const noexcept -> std::size_t final;
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept
        -> blockchain::internal::Block* override;
    auto ExtractElements(
        filter::gcs::Type type,
        blockchain::block::IndexedElements& out) const noexcept -> void final;
    // The elements of the form above in a new list.
    [[nodiscard]] auto ExtractElements(
        filter::gcs::Type type,
        allocator_type alloc) const noexcept -> blockchain::block::IndexedElements;
    auto FindMatches(
        const api::Session& api,
        filter::gcs::Type type,
        const blockchain::block::Patterns& txos,
        const blockchain::block::Patterns& elements,
        const util::Logger& log,
        blockchain::block::Matches& out,
        util::alloc::Strategy alloc) const noexcept -> void final;
    // The matches of the form above in a new record.
    [[nodiscard]] auto FindMatches(
        const api::Session& api,
        filter::gcs::Type type,
        const blockchain::block::Patterns& txos,
        const blockchain::block::Patterns& elements,
        const util::Logger& log,
        util::alloc::Strategy alloc) const noexcept -> blockchain::block::Matches;
    [[nodiscard]] auto IsValid() const noexcept -> bool final { return true; }
    [[nodiscard]] auto Print(const api::Crypto& crypto) const noexcept
        -> std::string final;
    [[nodiscard]] auto Print(const api::Crypto& crypto, allocator_type alloc)
        const noexcept -> std::pmr::string final;
    // The whole wire form; false, after an error line, when any part of it
    // cannot be written.
    [[nodiscard]] auto Serialize(const api::Session& api, Writer&& out)
        const noexcept -> bool final;

    auto ConfirmMatches(
        const util::Logger& log,
        const api::session::crypto::Blockchain& crypto,
        const blockchain::block::Matches& candidates,
        blockchain::block::ConfirmedMatches& out,
        util::alloc::Strategy alloc) noexcept -> void final;
    // The confirmations of the form above in a new map on the strategy's
    // result allocator.
    [[nodiscard]] auto ConfirmMatches(
        const util::Logger& log,
        const api::session::crypto::Blockchain& crypto,
        const blockchain::block::Matches& candidates,
        util::alloc::Strategy alloc) noexcept
        -> blockchain::block::ConfirmedMatches;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;
    // Transactions missing from rhs, or blank there, keep what they know.
    auto MergeMetadata(
        const api::session::crypto::Blockchain& crypto,
        blockchain::Type chain,
        const blockchain::internal::Block& rhs,
        const util::Logger& log) noexcept -> void final;

    // Throws std::runtime_error "Invalid transaction index" when the txid
    // index does not hold one entry per transaction, "Invalid header" and
    // "Invalid transaction" for an invalid header or transaction.
    BlockPrivate(
        blockchain::block::Header header,
        TxidIndex&& ids,
        WtxidIndex&& hashes,
        Transactions&& transactions,
        std::optional<CalculatedSize> size,
        allocator_type alloc) noexcept(false);
    BlockPrivate() = delete;
    BlockPrivate(const BlockPrivate& rhs, allocator_type alloc) noexcept;
    BlockPrivate(const BlockPrivate&) = delete;
    BlockPrivate(BlockPrivate&&) = delete;
    auto operator=(const BlockPrivate&) -> BlockPrivate& = delete;
    auto operator=(BlockPrivate&&) -> BlockPrivate& = delete;

    ~BlockPrivate() override;

protected:
    // The bytes a chain variant writes between the header and the
    // transaction count: none here.
    [[nodiscard]] virtual auto extra_bytes() const noexcept -> std::size_t;
    [[nodiscard]] virtual auto serialize_aux_pow(WriteBuffer& out)
        const noexcept -> bool;

private:
    mutable std::optional<CalculatedSize> size_;

    [[nodiscard]] auto get_or_calculate_size() const noexcept
        -> const CalculatedSize&;
};
}  // namespace lumvex::blockchain::style::txo
