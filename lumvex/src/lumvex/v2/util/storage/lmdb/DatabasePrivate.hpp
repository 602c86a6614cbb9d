#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <semaphore>
#include <shared_mutex>
#include <span>

#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"
#include "lumvex/v2/util/storage/lmdb/Transaction.hpp"
#include "lumvex/v2/util/storage/lmdb/Types.hpp"

struct MDB_env;
struct MDB_txn;

namespace lumvex::util::storage::lmdb
{
class MapGate;
class TransactionPrivate;
class WriterThread;

class DatabasePrivate final : public pmr::Allocated
{
public:
    auto Delete(
        Table table,
        std::optional<ReadView> key,
        std::optional<ReadView> value,
        Transaction* parent) const noexcept -> bool;
    auto Exists(
        Table table,
        ReadView key,
        std::optional<ReadView> value,
        const Transaction* txn) const noexcept -> bool;
    auto Load(
        Table table,
        ReadView key,
        const Callback& cb,
        const Transaction* txn,
        Mode mode) const noexcept -> bool;
    auto PurgeTables(std::span<const TableParams> tables, Transaction& txn)
        const noexcept(false) -> bool;
    auto Read(
        Table table,
        const ReadCallback& cb,
        Dir dir,
        const Transaction* txn) const noexcept(false) -> bool;
    auto Store(
        Table table,
        ReadView key,
        ReadView value,
        Transaction* parent,
        Flags flags) const noexcept(false) -> Result;
    auto StoreOrUpdate(
        Table table,
        ReadView key,
        const UpdateCallback& cb,
        Flags flags) const noexcept -> Result;
    auto TransactionRO() const noexcept(false) -> Transaction;
    auto TransactionRW(Transaction* parent, Ends ends) const noexcept(false)
        -> Transaction;

    [[nodiscard]] auto get_deleter() noexcept -> alloc::Delete final;

    DatabasePrivate(
        const TableNames& names,
        const std::filesystem::path& folder,
        std::span<const TableParams> tables,
        Flags flags,
        std::size_t extra,
        std::size_t mapSize,
        allocator_type alloc) noexcept;
    DatabasePrivate(const DatabasePrivate&) = delete;
    DatabasePrivate(DatabasePrivate&&) = delete;
    auto operator=(const DatabasePrivate&) -> DatabasePrivate& = delete;
    auto operator=(DatabasePrivate&&) -> DatabasePrivate& = delete;
    ~DatabasePrivate() final;

private:
    class CallbackScope;

    const TableNames& names_;
    MDB_env* env_{nullptr};
    // Guards tables_: purging a table gives it a new handle.
    mutable std::shared_mutex tables_lock_{};
    mutable std::map<Table, unsigned int> tables_{};
    // Held by the top-level read-write transaction from its beginning to
    // its end. A semaphore, not a mutex: the transaction may end on another
    // thread than the one that began it.
    mutable std::binary_semaphore write_lock_{1};
    std::unique_ptr<WriterThread> writer_{};
    std::unique_ptr<MapGate> gate_{};

    static auto in_callback(const DatabasePrivate* db) noexcept -> bool;

    // An empty transaction and LMDB's code when LMDB refuses. A top-level
    // transaction that may end on any thread begins (and later ends) on the
    // writer thread.
    auto begin_rw(Transaction* parent, Ends ends, int& rc) const noexcept
        -> Transaction;
    auto dbi(Table table) const noexcept(false) -> unsigned int;
    auto open(
        const std::filesystem::path& folder,
        Flags flags,
        std::size_t maxDatabases,
        std::size_t mapSize) noexcept -> void;
    auto open_tables(std::span<const TableParams> tables) noexcept -> void;
    auto protect_files(const std::filesystem::path& folder, Flags flags)
        const noexcept -> void;
    // Runs change in parent when it is a live read-write transaction;
    // otherwise in a fresh top-level transaction, committed when change
    // returns 0. The LMDB return code. A full map fails the caller's
    // transaction and grows once none is open; a transaction of its own is
    // tried once more after the map grew.
    template <typename Change>
    auto write(Transaction* parent, const Change& change) const noexcept(false)
        -> int;
};
}  // namespace lumvex::util::storage::lmdb
