#pragma once

// The Bitcoin-family view of a transaction. On an implementation that is
// not Bitcoin-family the extra operations answer from the blank
// Bitcoin-family transaction.

#include "lumvex/blockchain/Transaction.hpp"
#include "lumvex/blockchain/block/Types.hpp"

namespace lumvex::blockchain::style::txo
{
class Transaction final : public blockchain::Transaction
{
public:
    // The process-wide blank Bitcoin-family transaction.
    [[nodiscard]] static auto Blank() noexcept -> const Transaction&;

    // True for the generation (coinbase) transaction of a block.
    [[nodiscard]] auto IsGeneration() const noexcept -> bool;
    [[nodiscard]] auto Timestamp() const noexcept -> Time;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    Transaction(
        blockchain::internal::Transaction* imp,
        allocator_type alloc) noexcept;
    explicit Transaction(allocator_type alloc = {}) noexcept;
    Transaction(const Transaction& rhs, allocator_type alloc = {}) noexcept;
    Transaction(Transaction&& rhs) noexcept;
    Transaction(Transaction&& rhs, allocator_type alloc) noexcept;
    auto operator=(Transaction&& rhs) noexcept -> Transaction&;

    ~Transaction() final;
};
}  // namespace lumvex::blockchain::style::txo
