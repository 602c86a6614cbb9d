#pragma once

// Transaction and block makers for the parser's tests: objects that answer
// valid and keep what the parser handed them.

#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include "lumvex/blockchain/Transaction.hpp"
#include "lumvex/blockchain/block/Hash.hpp"
#include "lumvex/blockchain/block/Header.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/v2/blockchain/block/Block.internal.hpp"
#include "lumvex/v2/blockchain/block/Transaction.internal.hpp"
#include "lumvex/v2/blockchain/style/txo/EncodedTransaction.hpp"
#include "lumvex/v2/blockchain/style/txo/block/Parser.hpp"

namespace lumvex::blockchain::style::txo::block::fake
{
// What the parser hands the makers, kept by objects that answer valid.
class FakeTransaction final : public blockchain::TransactionPrivate
{
public:
    const std::size_t position_;
    const Time time_;

    [[nodiscard]] auto clone(allocator_type alloc) const noexcept
        -> blockchain::internal::Transaction* final
    {
        return util::pmr::construct<FakeTransaction>(alloc, *this, alloc);
    }
    [[nodiscard]] auto IsValid() const noexcept -> bool final { return true; }
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final
    {
        return util::pmr::Deleter::Factory(this);
    }

    FakeTransaction(
        const EncodedTransaction& record,
        std::size_t position,
        Time time,
        allocator_type alloc) noexcept
        : util::pmr::Allocated(alloc)
        , blockchain::internal::Transaction(alloc)
        , blockchain::TransactionPrivate(record.txid_, record.wtxid_, alloc)
        , position_(position)
        , time_(time)
    {
    }
    FakeTransaction(const FakeTransaction& rhs, allocator_type alloc) noexcept
        : util::pmr::Allocated(alloc)
        , blockchain::internal::Transaction(rhs, alloc)
        , blockchain::TransactionPrivate(rhs, alloc)
        , position_(rhs.position_)
        , time_(rhs.time_)
    {
    }
};

class FakeBlock final : public blockchain::internal::Block
{
public:
    blockchain::block::Header header_;
    std::vector<blockchain::transaction::Hash> txids_;
    std::vector<blockchain::transaction::Hash> wtxids_;
    std::pmr::vector<blockchain::Transaction> transactions_;
    std::size_t size_;

    [[nodiscard]] auto clone(allocator_type alloc) const noexcept
        -> blockchain::internal::Block* final
    {
        return util::pmr::construct<FakeBlock>(alloc, *this, alloc);
    }
    [[nodiscard]] auto get() const noexcept
        -> std::span<const blockchain::Transaction> final
    {
        return transactions_;
    }
    [[nodiscard]] auto Header() const noexcept
        -> const blockchain::block::Header& final
    {
        return header_;
    }
    [[nodiscard]] auto ID() const noexcept
        -> const blockchain::block::Hash& final
    {
        return header_.Hash();
    }
    [[nodiscard]] auto IsValid() const noexcept -> bool final { return true; }
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final
    {
        return util::pmr::Deleter::Factory(this);
    }

    FakeBlock(
        blockchain::block::Header&& header,
        std::span<const blockchain::transaction::Hash> txids,
        std::span<const blockchain::transaction::Hash> wtxids,
        std::pmr::vector<blockchain::Transaction>&& transactions,
        std::size_t size,
        allocator_type alloc) noexcept
        : util::pmr::Allocated(alloc)
        , blockchain::internal::Block(alloc)
        , header_(std::move(header), alloc)
        , txids_(txids.begin(), txids.end())
        , wtxids_(wtxids.begin(), wtxids.end())
        , transactions_(std::move(transactions), alloc)
        , size_(size)
    {
    }
    FakeBlock(const FakeBlock& rhs, allocator_type alloc) noexcept
        : util::pmr::Allocated(alloc)
        , blockchain::internal::Block(rhs, alloc)
        , header_(rhs.header_, alloc)
        , txids_(rhs.txids_)
        , wtxids_(rhs.wtxids_)
        , transactions_(rhs.transactions_, alloc)
        , size_(rhs.size_)
    {
    }
};

inline auto make_transaction(
    blockchain::Type,
    std::size_t position,
    Time time,
    EncodedTransaction&& record,
    util::alloc::Strategy alloc) noexcept -> blockchain::internal::Transaction*
{
    return util::pmr::construct<FakeTransaction>(
        alloc.result, record, position, time, alloc.result);
}

inline auto make_block(
    blockchain::Type,
    blockchain::block::Header&& header,
    std::span<const blockchain::transaction::Hash> txids,
    std::span<const blockchain::transaction::Hash> wtxids,
    std::pmr::vector<blockchain::Transaction>&& transactions,
    std::size_t size,
    util::alloc::Strategy alloc) noexcept -> blockchain::internal::Block*
{
    return util::pmr::construct<FakeBlock>(
        alloc.result,
        std::move(header),
        txids,
        wtxids,
        std::move(transactions),
        size,
        alloc.result);
}

inline auto install_makers() noexcept -> void
{
    internal::transaction_maker_().store(&make_transaction);
    internal::block_maker_().store(&make_block);
}

inline auto remove_makers() noexcept -> void
{
    internal::transaction_maker_().store(nullptr);
    internal::block_maker_().store(nullptr);
}
}  // namespace lumvex::blockchain::style::txo::block::fake
