#pragma once

#include <memory>
#include <optional>

namespace lumvex::util::storage::lmdb
{
class TransactionPrivate;

// The caller's handle on one LMDB transaction of a Database. An empty
// transaction (default constructed, or finalized) holds nothing; passed to
// a write operation, that operation runs in a fresh top-level transaction.
//
// A read-write transaction holds the database's write lock until it is
// finalized or destroyed, and may be finalized on another thread than the
// one that began it. Destroying it finalizes it: commit when the success
// flag is set, abort otherwise. Every transaction must end before its
// database is destroyed.
class Transaction
{
public:
    // Takes ownership; a null pointer is an assertion failure.
    explicit Transaction(std::unique_ptr<TransactionPrivate> imp) noexcept;
    Transaction() noexcept;
    Transaction(const Transaction&) = delete;
    Transaction(Transaction&&) noexcept;
    auto operator=(const Transaction&) -> Transaction& = delete;
    auto operator=(Transaction&&) noexcept -> Transaction&;
    ~Transaction();

    // Ends the transaction. A given value replaces the success flag. With
    // the flag set it commits and returns whether the commit succeeded;
    // otherwise it aborts and returns true. An empty transaction returns
    // false. The transaction is empty afterwards and the write lock, when
    // this was its last holder, is released.
    auto Finalize(std::optional<bool> commit = std::nullopt) noexcept -> bool;
    auto SetSuccess(bool value) noexcept -> void;
    auto Success() const noexcept -> bool;

    // For the database that made it.
    auto Internal() const noexcept -> TransactionPrivate&;

private:
    std::unique_ptr<TransactionPrivate> imp_;
};
}  // namespace lumvex::util::storage::lmdb
