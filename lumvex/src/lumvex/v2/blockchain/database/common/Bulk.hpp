#pragma once

// Large values (filters, raw blocks, wallet transactions, network-format
// headers and filters) kept outside LMDB in the mapped bulk files, with one
// 16-byte index record per value in a table of the common environment,
// keyed by the value's 32-byte hash.
//
// The common environment keeps two stores in its "blocks" folder: "blk"
// (position under Key::BlockStoragePosition) and "net" (under
// Key::NetworkStoragePosition).

#include <cstddef>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory_resource>
#include <span>
#include <string_view>
#include <vector>

#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"
#include "lumvex/v2/blockchain/database/common/Types.hpp"
#include "lumvex/v2/util/storage/file/Mapped.hpp"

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

namespace lumvex::blockchain::database::common
{
class Bulk final : public util::storage::file::Mapped
{
public:
    // Writes value i into a writer over exactly its bytes; true when it
    // did.
    using WriteFunction = std::function<bool(std::size_t, Writer&&)>;
    // Turns the bytes of one stored value into the value.
    template <typename Value>
    using ReadFunction = std::function<Value(ReadView)>;
    template <typename T>
    using Vector = std::pmr::vector<T>;

    // Stores one value per key: sizes[i] bytes written by write(i, ...).
    // The index records go into table in a transaction nested in parent
    // (or of its own). views receives one view per key, in key order: the
    // value's bytes in the mapping, or empty for a value that failed alone
    // (logged). False, with nothing recorded, when keys and sizes differ in
    // length or the index records cannot commit. HashType: block::Hash or
    // transaction::Hash.
    template <typename HashType>
    auto Store(
        const util::Logger& log,
        Table table,
        std::span<const HashType* const> keys,
        std::span<const std::size_t> sizes,
        const WriteFunction& write,
        Vector<ReadView>& views,
        util::storage::lmdb::Transaction* parent,
        util::alloc::Strategy alloc) const noexcept -> bool;
    template <typename HashType>
    auto Store(
        const util::Logger& log,
        Table table,
        std::span<const HashType* const> keys,
        std::span<const std::size_t> sizes,
        const WriteFunction& write,
        util::storage::lmdb::Transaction* parent,
        util::alloc::Strategy alloc) const noexcept -> bool;
    // One view per key, in key order, read in tx; empty for a key without
    // a (readable) index record.
    template <typename HashType>
    auto LoadBytes(
        Table table,
        std::span<const HashType> keys,
        const util::storage::lmdb::Transaction& tx,
        util::alloc::Strategy alloc) const noexcept -> Vector<ReadView>;
    // One value per key, in key order: a default value where there are no
    // bytes or read throws (logged).
    template <typename Value, typename HashType>
    auto LoadValues(
        Table table,
        std::span<const HashType> keys,
        const ReadFunction<Value>& read,
        const util::storage::lmdb::Transaction& tx,
        util::alloc::Strategy alloc) const noexcept -> Vector<Value>
    {
        const auto views = LoadBytes(table, keys, tx, alloc);
        auto out = Vector<Value>{alloc.result};
        out.reserve(views.size());

        for (const auto& view : views) {
            if (view.empty()) {
                out.emplace_back();

                continue;
            }

            try {
                out.emplace_back(read(view));
            } catch (const std::exception& e) {
                log_read_failure(e);
                out.emplace_back();
            }
        }

        return out;
    }

    // folder must exist. Throws what the mapped files throw when the next
    // write position cannot be read or saved or a file cannot be opened.
    Bulk(
        const util::storage::lmdb::Database& db,
        const std::filesystem::path& folder,
        std::string_view prefix,
        Key key,
        util::alloc::Default alloc = {}) noexcept(false);
    Bulk(const Bulk&) = delete;
    Bulk(Bulk&&) = delete;
    auto operator=(const Bulk&) -> Bulk& = delete;
    auto operator=(Bulk&&) -> Bulk& = delete;
    ~Bulk();

private:
    const util::storage::lmdb::Database& db_;

    static auto log_read_failure(const std::exception& e) noexcept -> void;
};
}  // namespace lumvex::blockchain::database::common
