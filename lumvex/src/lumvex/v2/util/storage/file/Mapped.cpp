#include "lumvex/v2/util/storage/file/Mapped.hpp"

#include "lumvex/v2/util/storage/file/MappedPrivate.hpp"

namespace lumvex::util::storage::file
{
Mapped::Mapped(
    const std::filesystem::path& folder,
    std::string_view prefix,
    const lmdb::Database& db,
    lmdb::Table table,
    std::size_t key,
    alloc::Default alloc) noexcept(false)
    : imp_(pmr::construct<
           MappedPrivate>(alloc, folder, prefix, db, table, key, alloc))
{
}

auto Mapped::Read(std::span<const file::Index> indices, alloc::Strategy alloc)
    const noexcept -> std::pmr::vector<ReadView>
{
    return imp_->Read(indices, alloc);
}

auto Mapped::Write(
    const Logger& log,
    std::span<const std::size_t> sizes,
    std::span<WriteFunction> writers,
    lmdb::Transaction* parent,
    alloc::Strategy alloc) const noexcept -> std::pmr::vector<FinishedWrite>
{
    return imp_->Write(log, sizes, writers, parent, alloc);
}

Mapped::~Mapped() = default;
}  // namespace lumvex::util::storage::file
