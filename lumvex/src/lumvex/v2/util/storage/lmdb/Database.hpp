#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <span>

#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"
#include "lumvex/v2/util/storage/lmdb/Transaction.hpp"
#include "lumvex/v2/util/storage/lmdb/Types.hpp"

namespace lumvex::util::storage::lmdb
{
class DatabasePrivate;

// One LMDB environment with a fixed set of numbered tables. Every operation
// either runs in the transaction the caller passes or makes one of its own.
//
// Files: the environment's files are created readable and writable by the
// owner only, and an environment folder open to others is narrowed to the
// owner: the stores hold seeds and keys.
//
// Transactions: one write lock per database. A top-level read-write
// transaction holds it from its beginning until it ends, on whichever
// thread it ends; nested read-write transactions share their parent's hold.
// The lock is not recursive: a thread that holds a read-write transaction
// passes it to every write it makes meanwhile. Read-only transactions take
// no lock and see the last committed state while a writer works.
//
// Writes given a read-write transaction run in it; given none (or an empty
// one) they run in a transaction of their own. A write that LMDB refuses
// (the key exists, is not found) changes nothing; one that breaks the whole
// transaction (a full map) leaves the caller's transaction to be aborted.
//
// Map growth: a write that finds the map full (MDB_MAP_FULL) makes the map
// double as soon as no transaction of the environment is open in the
// process, which is when LMDB allows it. A write in a transaction of its
// own is then tried once more; a write in the caller's transaction fails,
// and the caller's next transaction finds the larger map.
//
// Callbacks: no write to this database is allowed from inside one of its
// callbacks (reads, loads and updates): such a write is refused with an
// error line instead of deadlocking or invalidating the views being read.
//
// Integer keys are the 8 bytes of the value in native order (least
// significant first on the supported platforms).
//
// Operations that find no table for a number the database was not opened
// with: Delete, Exists, Load and StoreOrUpdate log the error and fail; the
// others throw std::out_of_range.
class Database
{
public:
    // The map size an environment starts with.
    static constexpr auto DefaultMapSize = std::size_t{0x100000000};  // 4 GiB

    // names must outlive the database and name every table listed. The
    // folder must exist. flags are LMDB environment flags; extra is a
    // number of further named databases the environment allows; mapSize
    // the map size to start with (an environment whose file is larger
    // starts at its size). A failure to open logs the reason and ends the
    // process: nothing can go on without its database.
    Database(
        const TableNames& names,
        const std::filesystem::path& folder,
        std::span<const TableParams> tables,
        Flags flags = 0,
        std::size_t extra = 0,
        std::size_t mapSize = DefaultMapSize) noexcept;
    Database(const Database&) = delete;
    Database(Database&&) = delete;
    auto operator=(const Database&) -> Database& = delete;
    auto operator=(Database&&) -> Database& = delete;
    ~Database();

    // Removes every record of the table; the table stays.
    auto Delete(Table table) const noexcept -> bool;
    auto Delete(Table table, Transaction& parent) const noexcept -> bool;
    // Removes the key with all its values. False, logged at trace level
    // only, when the key is absent.
    auto Delete(Table table, ReadView key) const noexcept -> bool;
    auto Delete(Table table, ReadView key, Transaction& parent) const noexcept
        -> bool;
    auto Delete(Table table, std::size_t key, Transaction& parent)
        const noexcept -> bool;
    // Removes one key/value pair (in a table of one value per key, LMDB
    // removes the key whatever its value).
    auto Delete(Table table, ReadView key, ReadView value) const noexcept
        -> bool;
    auto Delete(Table table, ReadView key, ReadView value, Transaction& parent)
        const noexcept -> bool;
    auto Delete(
        Table table,
        std::size_t key,
        ReadView value,
        Transaction& parent) const noexcept -> bool;
    // Whether the key holds at least one value.
    auto Exists(Table table, ReadView key) const noexcept -> bool;
    auto Exists(Table table, ReadView key, const Transaction& txn)
        const noexcept -> bool;
    // Whether exactly this key/value pair is stored.
    auto Exists(
        Table table,
        ReadView key,
        ReadView value,
        const Transaction& txn) const noexcept -> bool;
    // Delivers the value(s) of the key; true when at least one was.
    auto Load(
        Table table,
        ReadView key,
        const Callback& cb,
        Mode mode = Mode::One) const noexcept -> bool;
    auto Load(
        Table table,
        ReadView key,
        const Callback& cb,
        const Transaction& txn,
        Mode mode = Mode::One) const noexcept -> bool;
    auto Load(
        Table table,
        std::size_t key,
        const Callback& cb,
        Mode mode = Mode::One) const noexcept -> bool;
    // Drops and re-creates the listed tables that this database has open,
    // in the caller's transaction. False when a drop fails.
    auto PurgeTables(std::span<const TableParams> tables, Transaction& txn)
        const noexcept(false) -> bool;
    // Walks the whole table, one key/value pair at a time, until the
    // callback returns false. False only when reading a record fails.
    auto Read(Table table, const ReadCallback& cb, Dir dir) const
        noexcept(false) -> bool;
    auto Read(
        Table table,
        const ReadCallback& cb,
        Dir dir,
        const Transaction& txn) const noexcept(false) -> bool;
    // Puts the pair with the given LMDB put flags: 0 inserts or replaces
    // the value of a plain table and adds a value to a duplicate table.
    auto Store(Table table, ReadView key, ReadView value, Flags flags = 0) const
        noexcept(false) -> Result;
    auto Store(
        Table table,
        ReadView key,
        ReadView value,
        Transaction& parent,
        Flags flags = 0) const noexcept(false) -> Result;
    auto Store(Table table, std::size_t key, ReadView value, Flags flags = 0)
        const noexcept(false) -> Result;
    auto Store(
        Table table,
        std::size_t key,
        ReadView value,
        Transaction& parent,
        Flags flags = 0) const noexcept(false) -> Result;
    // Read-modify-write of one key in a transaction of its own.
    auto StoreOrUpdate(
        Table table,
        ReadView key,
        const UpdateCallback& cb,
        Flags flags = 0) const noexcept -> Result;
    // Begin transactions for the caller; throw std::runtime_error ("Failed
    // to start transaction") when LMDB refuses. A read-write transaction
    // waits for the write lock unless its parent already holds it; a null
    // or empty parent means a top-level transaction, which by default may
    // end on any thread. A caller that ends it on the thread that begins it
    // says so with Ends::ThisThread and saves two hand-overs between
    // threads.
    auto TransactionRO() const noexcept(false) -> Transaction;
    auto TransactionRW() const noexcept(false) -> Transaction;
    auto TransactionRW(Transaction* parent, Ends ends = Ends::AnyThread) const
        noexcept(false) -> Transaction;

private:
    pmr::unique_ptr<DatabasePrivate> imp_;
};
}  // namespace lumvex::util::storage::lmdb
