#pragma once

#include <condition_variable>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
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

// Grows the map of one environment when a write finds it full. LMDB lets
// the map size change only while no transaction of the environment is open
// in the process, so this counts the open top-level transactions and
// doubles the map when the last of them ends (or at once when none is
// open). While a growth waits, threads that hold no transaction of the
// environment wait a little before beginning one, so that the open ones
// can drain; a thread that holds one goes on, since it must be able to end
// it.
class MapGate
{
public:
    explicit MapGate(MDB_env* env) noexcept;
    MapGate(const MapGate&) = delete;
    MapGate(MapGate&&) = delete;
    auto operator=(const MapGate&) -> MapGate& = delete;
    auto operator=(MapGate&&) -> MapGate& = delete;
    ~MapGate() = default;

    // Before a top-level transaction begins; the token goes to Leave.
    auto Enter() noexcept -> std::thread::id;
    // After it ended, on any thread.
    auto Leave(std::thread::id token) noexcept -> void;
    // A write found the map full: it doubles once nothing is open.
    auto Request() noexcept -> void;
    // The current map size in bytes.
    auto Size() const noexcept -> std::size_t;
    // Requests a growth and waits a bounded time until the map is larger
    // than seen; whether it is.
    auto WaitGrown(std::size_t seen) noexcept -> bool;

private:
    MDB_env* const env_;
    mutable std::mutex lock_{};
    std::condition_variable cv_{};
    std::size_t size_{0};
    std::size_t open_{0};
    bool pending_{false};
    // Open top-level transactions by the thread that began them.
    std::map<std::thread::id, std::size_t> held_{};

    auto grow() noexcept -> void;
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
    // Set for a top-level transaction: told when it ends.
    MapGate* gate_{nullptr};
    std::thread::id entered_{};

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
