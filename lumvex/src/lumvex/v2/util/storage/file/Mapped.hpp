#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <memory_resource>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"
#include "lumvex/v2/util/storage/file/Index.hpp"
#include "lumvex/v2/util/storage/lmdb/Types.hpp"

namespace lumvex
{
class Writer;
}  // namespace lumvex

namespace lumvex::util
{
class Logger;
}  // namespace lumvex::util

namespace lumvex::util::storage::lmdb
{
class Database;
class Transaction;
}  // namespace lumvex::util::storage::lmdb

namespace lumvex::util::storage::file
{
class MappedPrivate;

// Receives a writer over exactly the item's bytes in the mapping; true when
// it wrote the item.
using WriteFunction = std::function<bool(Writer&&)>;

// The outcome of one request of a write.
class FinishedWrite
{
public:
    FinishedWrite() noexcept = default;
    FinishedWrite(file::Index index, ReadView bytes) noexcept
        : index_(index)
        , bytes_(bytes)
    {
    }

    auto WriteSuccess() const noexcept -> bool { return index_.has_value(); }
    // Index::Null() when the write failed.
    auto Index() const noexcept -> file::Index
    {
        return index_.value_or(file::Index::Null());
    }
    // The written bytes in the store's read-only mapping.
    auto Bytes() const noexcept -> ReadView { return bytes_; }

private:
    std::optional<file::Index> index_{};
    ReadView bytes_{};
};

// Large opaque items appended to a series of 1 GiB memory-mapped files
// (prefix00000.dat, prefix00001.dat, ...) and read back as views into the
// mapping. Nothing is freed or moved. The position of the next batch is
// kept in a table of the caller's LMDB database, so that reserving space
// and recording the caller's indices can commit in one transaction.
//
// Files: a file of the wrong length is renamed aside (never deleted: the
// items stored in it would read back as zeros) and the open fails; so does
// a missing file below the next position, rather than being created empty.
// A next-position record that is there but cannot be read, or does not
// hold 8 bytes, fails the open too: starting at 0 would write over the
// stored items. Only a store without a record starts at 0.
//
// Durability: the written ranges are flushed to their files before a write
// reports its results, since the indices pointing at them may commit
// durably at once.
//
// Threads: reads and the placing of batches take the store's mutex; write
// functions run outside it, each batch in its own reserved range. The
// database's write lock is taken before the store's mutex. Views stay
// valid as long as the store; a range is complete only when its write has
// reported success.
class Mapped
{
public:
    // folder must exist. db, table and key locate the next-position record
    // (key as an integer key of the table). Throws std::runtime_error
    // ("failed to save next position", "failed to load next position", or
    // the reason a file could not be opened) and std::out_of_range.
    Mapped(
        const std::filesystem::path& folder,
        std::string_view prefix,
        const lmdb::Database& db,
        lmdb::Table table,
        std::size_t key,
        alloc::Default alloc = {}) noexcept(false);
    Mapped(const Mapped&) = delete;
    Mapped(Mapped&&) = delete;
    auto operator=(const Mapped&) -> Mapped& = delete;
    auto operator=(Mapped&&) -> Mapped& = delete;
    ~Mapped();

    // One result per request, in order. Requests larger than a file, and
    // every request of a batch that could not be placed or recorded, give
    // an empty result; a writer that fails or is missing empties only its
    // own. parent is the caller's read-write transaction or null: with a
    // parent the reservation commits with it. sizes and writers have the
    // same length (an assertion failure otherwise).
    auto Write(
        const Logger& log,
        std::span<const std::size_t> sizes,
        std::span<WriteFunction> writers,
        lmdb::Transaction* parent,
        alloc::Strategy alloc) const noexcept
        -> std::pmr::vector<FinishedWrite>;
    // One view per index, in order; an empty view for an index that does not
    // lie inside the open files.
    auto Read(std::span<const file::Index> indices, alloc::Strategy alloc)
        const noexcept -> std::pmr::vector<ReadView>;

private:
    pmr::unique_ptr<MappedPrivate> imp_;
};
}  // namespace lumvex::util::storage::file
