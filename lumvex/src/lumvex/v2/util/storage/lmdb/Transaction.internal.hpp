#pragma once

#include <memory>
#include <optional>
#include <semaphore>
#include <thread>
#include <utility>

struct MDB_env;
struct MDB_txn;

namespace lumvex::util::storage::lmdb
{
// Begins and ends the top-level read-write transactions that a database
// hands to its callers. LMDB takes its own writer mutex (a process-shared
// pthread mutex in the lock file) when such a transaction begins and
// releases it when the transaction ends; released on another thread, that
// unlock fails and the next writer waits for ever. Handed-out transactions
// may end anywhere, so both ends run on this one thread.
//
// Only the holder of the database's write lock submits work, so at most
// one request is ever pending.
class WriterThread
{
public:
    explicit WriterThread(MDB_env* env) noexcept;
    WriterThread(const WriterThread&) = delete;
    WriterThread(WriterThread&&) = delete;
    auto operator=(const WriterThread&) -> WriterThread& = delete;
    auto operator=(WriterThread&&) -> WriterThread& = delete;
    ~WriterThread();

    // An LMDB return code.
    auto Begin(MDB_txn*& out) noexcept -> int;
    auto Commit(MDB_txn* txn) noexcept -> int;
    auto Abort(MDB_txn* txn) noexcept -> void;

private:
    enum class Op : std::uint8_t
    {
        Begin,
        Commit,
        Abort,
        Stop
    };

    MDB_env* const env_;
    // The request and its answer, handed over through request_ and done_.
    Op op_{Op::Stop};
    MDB_txn* txn_{nullptr};
    int rc_{0};
    std::binary_semaphore request_{0};
    std::binary_semaphore done_{0};
    std::thread thread_;

    auto run() noexcept -> void;
    auto submit(Op op, MDB_txn* txn) noexcept -> int;
};

// A share of a database's write lock; the last share to go releases it.
class WriteHold
{
public:
    explicit WriteHold(std::binary_semaphore& lock) noexcept
        : lock_(lock)
    {
    }
    WriteHold(const WriteHold&) = delete;
    WriteHold(WriteHold&&) = delete;
    auto operator=(const WriteHold&) -> WriteHold& = delete;
    auto operator=(WriteHold&&) -> WriteHold& = delete;
    ~WriteHold() { lock_.release(); }

private:
    std::binary_semaphore& lock_;
};

class TransactionPrivate
{
public:
    bool success_{false};
    // Empty for read-only and empty transactions.
    std::shared_ptr<WriteHold> hold_{};
    // Null for an empty transaction.
    MDB_txn* txn_{nullptr};
    // Not null for a top-level read-write transaction that began on the
    // writer thread and must end there.
    WriterThread* writer_{nullptr};
    // Set for a top-level read-write transaction that began on this thread
    // outside the writer thread: LMDB's writer mutex is this thread's.
    std::thread::id owner_{};
    // The open transactions nested in this one and the one this is nested
    // in: a parent that ends first ends its child, so that LMDB, which
    // frees the child with its parent, never sees it again.
    TransactionPrivate* parent_{nullptr};
    TransactionPrivate* child_{nullptr};

    // (the Finalize result, LMDB's return code of the commit or 0).
    auto End(std::optional<bool> commit) noexcept -> std::pair<bool, int>;
    auto IsReadWrite() const noexcept -> bool { return bool{hold_}; }

    TransactionPrivate() noexcept = default;
    TransactionPrivate(const TransactionPrivate&) = delete;
    TransactionPrivate(TransactionPrivate&&) = delete;
    auto operator=(const TransactionPrivate&) -> TransactionPrivate& = delete;
    auto operator=(TransactionPrivate&&) -> TransactionPrivate& = delete;
    ~TransactionPrivate() { End(std::nullopt); }
};
}  // namespace lumvex::util::storage::lmdb
