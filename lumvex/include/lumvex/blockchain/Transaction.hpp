#pragma once

// The handle of a transaction of any chain. It owns one implementation on
// its own allocator and is never empty: a default or moved-from handle
// holds a blank transaction (null ids, never valid).

#include <compare>

#include "lumvex/util/Allocator.hpp"

namespace lumvex::blockchain
{
namespace internal
{
class Transaction;
}  // namespace internal

namespace style::txo
{
class Transaction;
}  // namespace style::txo

namespace transaction
{
class Hash;
}  // namespace transaction
}  // namespace lumvex::blockchain

namespace lumvex::blockchain
{
class Transaction : public util::pmr::Allocated
{
public:
    // The process-wide blank transaction (Null() is the same object).
    [[nodiscard]] static auto Blank() noexcept -> const Transaction&;
    [[nodiscard]] static auto Null() noexcept -> const Transaction&;

    [[nodiscard]] auto AsTXO() const& noexcept
        -> const style::txo::Transaction&;
    // The witness hash.
    [[nodiscard]] auto Hash() const noexcept -> const transaction::Hash&;
    // The txid.
    [[nodiscard]] auto ID() const noexcept -> const transaction::Hash&;
    [[nodiscard]] auto Internal() const noexcept
        -> const internal::Transaction&;
    [[nodiscard]] auto IsValid() const noexcept -> bool;

    // The Bitcoin-family view: the transaction itself when it is one, else
    // the blank Bitcoin-family transaction.
    [[nodiscard]] auto AsTXO() & noexcept -> style::txo::Transaction&;
    // Moves the implementation into a Bitcoin-family handle on this handle's
    // allocator; this handle keeps a new blank transaction.
    [[nodiscard]] auto AsTXO() && noexcept -> style::txo::Transaction;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;
    [[nodiscard]] auto Internal() noexcept -> internal::Transaction&;
    auto swap(Transaction& rhs) noexcept -> void;

    // Transactions compare by txid bytes only.
    auto operator==(const Transaction& rhs) const noexcept -> bool;
    auto operator<=>(const Transaction& rhs) const noexcept
        -> std::strong_ordering;

    // Adopts imp (a copy on alloc when imp lives on another resource); a
    // null imp ends the process.
    Transaction(internal::Transaction* imp, allocator_type alloc) noexcept;
    explicit Transaction(allocator_type alloc = {}) noexcept;
    Transaction(const Transaction& rhs, allocator_type alloc = {}) noexcept;
    // The source keeps a new blank transaction.
    Transaction(Transaction&& rhs) noexcept;
    Transaction(Transaction&& rhs, allocator_type alloc) noexcept;
    auto operator=(const Transaction& rhs) noexcept -> Transaction&;
    auto operator=(Transaction&& rhs) noexcept -> Transaction&;

    ~Transaction() override;

protected:
    friend internal::Transaction;

    internal::Transaction* imp_;
};
}  // namespace lumvex::blockchain
