#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <memory_resource>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lumvex/util/Allocator.hpp"
#include "lumvex/v2/util/storage/file/Index.hpp"
#include "lumvex/v2/util/storage/file/Mapped.hpp"
#include "lumvex/v2/util/storage/lmdb/Types.hpp"

namespace lumvex::util::storage::file
{
class Backend;
class WriteBatch;

class MappedPrivate final : public pmr::Allocated
{
public:
    auto Read(std::span<const file::Index> indices, alloc::Strategy alloc)
        const noexcept -> std::pmr::vector<ReadView>;
    auto Write(
        const Logger& log,
        std::span<const std::size_t> sizes,
        std::span<WriteFunction> writers,
        lmdb::Transaction* parent,
        alloc::Strategy alloc) const noexcept
        -> std::pmr::vector<FinishedWrite>;

    [[nodiscard]] auto get_deleter() noexcept -> alloc::Delete final;

    MappedPrivate(
        const std::filesystem::path& folder,
        std::string_view prefix,
        const lmdb::Database& db,
        lmdb::Table table,
        std::size_t key,
        alloc::Default alloc) noexcept(false);
    MappedPrivate(const MappedPrivate&) = delete;
    MappedPrivate(MappedPrivate&&) = delete;
    auto operator=(const MappedPrivate&) -> MappedPrivate& = delete;
    auto operator=(MappedPrivate&&) -> MappedPrivate& = delete;
    ~MappedPrivate() final;

private:
    const lmdb::Database& db_;
    const std::filesystem::path folder_;
    const std::pmr::string prefix_;
    const lmdb::Table table_;
    const std::size_t key_;
    // Guards next_ and files_.
    mutable std::mutex lock_{};
    mutable LogicalAddress next_{0};
    // The open files, file 0 first; each stays mapped until the store goes.
    mutable std::pmr::vector<std::unique_ptr<Backend>> files_;

    auto allocate(const Logger& log, WriteBatch& batch, lmdb::Transaction& txn)
        const noexcept -> void;
    auto backend_allocate(
        const Logger& log,
        Backend& backend,
        LogicalAddress& position,
        WriteBatch& batch) const noexcept(false) -> void;
    auto get_or_load_backend(LogicalAddress position) const noexcept(false)
        -> Backend&;
    auto load_backend(FileIndex index) const noexcept(false)
        -> std::unique_ptr<Backend>;
    auto path(FileIndex index) const noexcept -> std::filesystem::path;
    auto read(const file::Index& index) const noexcept -> ReadView;
};
}  // namespace lumvex::util::storage::file
