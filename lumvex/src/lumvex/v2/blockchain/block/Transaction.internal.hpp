#pragma once

// The implementation interfaces of transactions. An object of exactly
// blockchain::internal::Transaction is the blank transaction; an object of
// exactly style::txo::internal::Transaction is the blank Bitcoin-family
// transaction, which embeds a handle to itself for AsTXOPublic().
// TransactionPrivate holds the two ids every implementation answers.

#include <optional>

#include "lumvex/blockchain/Transaction.hpp"
#include "lumvex/blockchain/block/Position.hpp"
#include "lumvex/blockchain/block/Types.hpp"
#include "lumvex/blockchain/style/txo/Transaction.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::blockchain::style::txo::internal
{
class Transaction;
}  // namespace lumvex::blockchain::style::txo::internal

namespace lumvex::blockchain::internal
{
class Transaction : virtual public util::pmr::Allocated
{
public:
    // Clears a handle's implementation pointer without destroying it.
    static auto Reset(blockchain::Transaction& tx) noexcept -> void;

    [[nodiscard]] virtual auto AsTXO() const noexcept
        -> const style::txo::internal::Transaction&;
    [[nodiscard]] virtual auto AsTXOPublic() const noexcept
        -> const style::txo::Transaction&;
    // The index of the transaction in its block, when known.
    [[nodiscard]] virtual auto BlockPosition() const noexcept
        -> std::optional<std::size_t>;
    [[nodiscard]] virtual auto CalculateSize() const noexcept -> std::size_t;
    [[nodiscard]] virtual auto clone(allocator_type alloc) const noexcept
        -> Transaction*;
    // The witness hash.
    [[nodiscard]] virtual auto Hash() const noexcept
        -> const transaction::Hash&;
    // The txid.
    [[nodiscard]] virtual auto ID() const noexcept -> const transaction::Hash&;
    [[nodiscard]] virtual auto IsValid() const noexcept -> bool;

    [[nodiscard]] virtual auto AsTXO() noexcept
        -> style::txo::internal::Transaction&;
    [[nodiscard]] virtual auto AsTXOPublic() noexcept
        -> style::txo::Transaction&;
    virtual auto SetMinedPosition(
        const blockchain::block::Position& position) noexcept -> void;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit Transaction(allocator_type alloc) noexcept;
    Transaction() = delete;
    Transaction(const Transaction& rhs, allocator_type alloc) noexcept;
    Transaction(const Transaction&) = delete;
    Transaction(Transaction&&) = delete;
    auto operator=(const Transaction&) -> Transaction& = delete;
    auto operator=(Transaction&&) -> Transaction& = delete;

    ~Transaction() override;
};
}  // namespace lumvex::blockchain::internal

namespace lumvex::blockchain::style::txo::internal
{
class Transaction : virtual public blockchain::internal::Transaction
{
public:
    // The process-wide blank Bitcoin-family transaction.
    [[nodiscard]] static auto Blank() noexcept -> const Transaction&;
    // A new blank Bitcoin-family transaction on alloc.
    [[nodiscard]] static auto Blank(allocator_type alloc) noexcept
        -> Transaction*;

    [[nodiscard]] auto AsTXO() const noexcept -> const Transaction& final
    {
        return *this;
    }
    [[nodiscard]] auto AsTXOPublic() const noexcept
        -> const style::txo::Transaction& final
    {
        return self_;
    }
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept
        -> blockchain::internal::Transaction* override;
    [[nodiscard]] virtual auto ConfirmationHeight() const noexcept
        -> blockchain::block::Height;
    [[nodiscard]] virtual auto IsGeneration() const noexcept -> bool;
    [[nodiscard]] virtual auto Locktime() const noexcept -> std::uint32_t;
    [[nodiscard]] virtual auto MinedPosition() const noexcept
        -> const blockchain::block::Position&;
    [[nodiscard]] virtual auto SegwitFlag() const noexcept -> std::byte;
    [[nodiscard]] virtual auto Timestamp() const noexcept -> Time;
    [[nodiscard]] virtual auto Version() const noexcept -> std::int32_t;

    [[nodiscard]] auto AsTXO() noexcept -> Transaction& final { return *this; }
    [[nodiscard]] auto AsTXOPublic() noexcept -> style::txo::Transaction& final
    {
        return self_;
    }
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit Transaction(allocator_type alloc) noexcept;
    Transaction() = delete;
    Transaction(const Transaction& rhs, allocator_type alloc) noexcept;
    Transaction(const Transaction&) = delete;
    Transaction(Transaction&&) = delete;
    auto operator=(const Transaction&) -> Transaction& = delete;
    auto operator=(Transaction&&) -> Transaction& = delete;

    ~Transaction() override;

private:
    style::txo::Transaction self_;
};
}  // namespace lumvex::blockchain::style::txo::internal

namespace lumvex::blockchain
{
// The ids shared by every transaction implementation.
class TransactionPrivate : virtual public internal::Transaction
{
public:
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept
        -> internal::Transaction* override;
    [[nodiscard]] auto Hash() const noexcept
        -> const transaction::Hash& override
    {
        return hash_;
    }
    [[nodiscard]] auto ID() const noexcept -> const transaction::Hash& override
    {
        return id_;
    }

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    TransactionPrivate(
        transaction::Hash id,
        transaction::Hash hash,
        allocator_type alloc) noexcept;
    TransactionPrivate() = delete;
    TransactionPrivate(
        const TransactionPrivate& rhs,
        allocator_type alloc) noexcept;
    TransactionPrivate(const TransactionPrivate&) = delete;
    TransactionPrivate(TransactionPrivate&&) = delete;
    auto operator=(const TransactionPrivate&) -> TransactionPrivate& = delete;
    auto operator=(TransactionPrivate&&) -> TransactionPrivate& = delete;

    ~TransactionPrivate() override;

private:
    const transaction::Hash id_;
    const transaction::Hash hash_;
};
}  // namespace lumvex::blockchain
