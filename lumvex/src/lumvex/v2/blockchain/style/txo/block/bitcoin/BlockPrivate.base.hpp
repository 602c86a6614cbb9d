#pragma once

// The block base every block implementation builds on: the header, the
// transactions in block order and two indexes that find a transaction by
// its txid or its wtxid. Nothing but the header's height and the
// transactions' wallet data changes after construction.

#include <boost/unordered/unordered_flat_map.hpp>
#include <cstdint>
#include <functional>
#include <memory_resource>
#include <span>
#include <vector>

#include "lumvex/blockchain/Transaction.hpp"
#include "lumvex/blockchain/block/Header.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/v2/blockchain/block/Block.internal.hpp"

namespace lumvex::blockchain
{
class BlockPrivate : virtual public internal::Block
{
public:
    using Index = boost::unordered_flat_map<
        transaction::Hash,
        std::uint64_t,
        std::hash<transaction::Hash>,
        std::equal_to<transaction::Hash>,
        std::pmr::polymorphic_allocator<
            std::pair<const transaction::Hash, std::uint64_t>>>;
    using TxidIndex = Index;
    using WtxidIndex = Index;
    using Transactions = std::pmr::vector<blockchain::Transaction>;

    [[nodiscard]] auto clone(allocator_type alloc) const noexcept
        -> internal::Block* override;
    [[nodiscard]] auto ContainsHash(const transaction::Hash& wtxid)
        const noexcept -> bool final;
    [[nodiscard]] auto ContainsID(const transaction::Hash& txid) const noexcept
        -> bool final;
    [[nodiscard]] auto FindByHash(const transaction::Hash& wtxid)
        const noexcept -> const blockchain::Transaction& final;
    [[nodiscard]] auto FindByID(const transaction::Hash& txid) const noexcept
        -> const blockchain::Transaction& final;
    [[nodiscard]] auto get() const noexcept
        -> std::span<const blockchain::Transaction> final;
    [[nodiscard]] auto Header() const noexcept -> const block::Header& final;
    [[nodiscard]] auto ID() const noexcept -> const block::Hash& final;
    [[nodiscard]] auto size() const noexcept -> std::size_t final;

    [[nodiscard]] auto FindByHash(const transaction::Hash& wtxid) noexcept
        -> blockchain::Transaction& final;
    [[nodiscard]] auto FindByID(const transaction::Hash& txid) noexcept
        -> blockchain::Transaction& final;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;
    // Sets the header's height and gives every transaction the position
    // (height, block hash).
    auto SetMinedPosition(block::Height height) noexcept -> void final;

    BlockPrivate(
        block::Header header,
        TxidIndex&& ids,
        WtxidIndex&& hashes,
        Transactions&& transactions,
        allocator_type alloc) noexcept;
    BlockPrivate() = delete;
    BlockPrivate(const BlockPrivate& rhs, allocator_type alloc) noexcept;
    BlockPrivate(const BlockPrivate&) = delete;
    BlockPrivate(BlockPrivate&&) = delete;
    auto operator=(const BlockPrivate&) -> BlockPrivate& = delete;
    auto operator=(BlockPrivate&&) -> BlockPrivate& = delete;

    ~BlockPrivate() override;

protected:
    block::Header header_;
    const TxidIndex id_index_;
    const WtxidIndex hash_index_;
    Transactions transactions_;

private:
    [[nodiscard]] auto find(const Index& index, const transaction::Hash& key)
        const noexcept -> const blockchain::Transaction*;
};
}  // namespace lumvex::blockchain
