#include "lumvex/v2/util/storage/lmdb/Database.hpp"

#include <optional>

#include "lumvex/v2/util/storage/lmdb/DatabasePrivate.hpp"

namespace lumvex::util::storage::lmdb
{
namespace
{
// The 8 bytes of an integer key, in native order.
auto key_view(const std::size_t& key) noexcept -> ReadView
{
    return {reinterpret_cast<const char*>(&key), sizeof(key)};
}
}  // namespace

Database::Database(
    const TableNames& names,
    const std::filesystem::path& folder,
    std::span<const TableParams> tables,
    Flags flags,
    std::size_t extra,
    std::size_t mapSize) noexcept
    : imp_(pmr::construct<DatabasePrivate>(
          alloc::System(),
          names,
          folder,
          tables,
          flags,
          extra,
          mapSize,
          alloc::System()))
{
}

auto Database::Delete(Table table) const noexcept -> bool
{
    return imp_->Delete(table, std::nullopt, std::nullopt, nullptr);
}

auto Database::Delete(Table table, Transaction& parent) const noexcept -> bool
{
    return imp_->Delete(table, std::nullopt, std::nullopt, &parent);
}

auto Database::Delete(Table table, ReadView key) const noexcept -> bool
{
    return imp_->Delete(table, key, std::nullopt, nullptr);
}

auto Database::Delete(Table table, ReadView key, Transaction& parent)
    const noexcept -> bool
{
    return imp_->Delete(table, key, std::nullopt, &parent);
}

auto Database::Delete(Table table, std::size_t key, Transaction& parent)
    const noexcept -> bool
{
    return imp_->Delete(table, key_view(key), std::nullopt, &parent);
}

auto Database::Delete(Table table, ReadView key, ReadView value) const noexcept
    -> bool
{
    return imp_->Delete(table, key, value, nullptr);
}

auto Database::Delete(
    Table table,
    ReadView key,
    ReadView value,
    Transaction& parent) const noexcept -> bool
{
    return imp_->Delete(table, key, value, &parent);
}

auto Database::Delete(
    Table table,
    std::size_t key,
    ReadView value,
    Transaction& parent) const noexcept -> bool
{
    return imp_->Delete(table, key_view(key), value, &parent);
}

auto Database::Exists(Table table, ReadView key) const noexcept -> bool
{
    return imp_->Exists(table, key, std::nullopt, nullptr);
}

auto Database::Exists(Table table, ReadView key, const Transaction& txn)
    const noexcept -> bool
{
    return imp_->Exists(table, key, std::nullopt, &txn);
}

auto Database::Exists(
    Table table,
    ReadView key,
    ReadView value,
    const Transaction& txn) const noexcept -> bool
{
    return imp_->Exists(table, key, value, &txn);
}

auto Database::Load(Table table, ReadView key, const Callback& cb, Mode mode)
    const noexcept -> bool
{
    return imp_->Load(table, key, cb, nullptr, mode);
}

auto Database::Load(
    Table table,
    ReadView key,
    const Callback& cb,
    const Transaction& txn,
    Mode mode) const noexcept -> bool
{
    return imp_->Load(table, key, cb, &txn, mode);
}

auto Database::Load(Table table, std::size_t key, const Callback& cb, Mode mode)
    const noexcept -> bool
{
    return imp_->Load(table, key_view(key), cb, nullptr, mode);
}

auto Database::PurgeTables(
    std::span<const TableParams> tables,
    Transaction& txn) const noexcept(false) -> bool
{
    return imp_->PurgeTables(tables, txn);
}

auto Database::Read(Table table, const ReadCallback& cb, Dir dir) const
    noexcept(false) -> bool
{
    return imp_->Read(table, cb, dir, nullptr);
}

auto Database::Read(
    Table table,
    const ReadCallback& cb,
    Dir dir,
    const Transaction& txn) const noexcept(false) -> bool
{
    return imp_->Read(table, cb, dir, &txn);
}

auto Database::Store(Table table, ReadView key, ReadView value, Flags flags)
    const noexcept(false) -> Result
{
    return imp_->Store(table, key, value, nullptr, flags);
}

auto Database::Store(
    Table table,
    ReadView key,
    ReadView value,
    Transaction& parent,
    Flags flags) const noexcept(false) -> Result
{
    return imp_->Store(table, key, value, &parent, flags);
}

auto Database::Store(Table table, std::size_t key, ReadView value, Flags flags)
    const noexcept(false) -> Result
{
    return imp_->Store(table, key_view(key), value, nullptr, flags);
}

auto Database::Store(
    Table table,
    std::size_t key,
    ReadView value,
    Transaction& parent,
    Flags flags) const noexcept(false) -> Result
{
    return imp_->Store(table, key_view(key), value, &parent, flags);
}

auto Database::StoreOrUpdate(
    Table table,
    ReadView key,
    const UpdateCallback& cb,
    Flags flags) const noexcept -> Result
{
    return imp_->StoreOrUpdate(table, key, cb, flags);
}

auto Database::TransactionRO() const noexcept(false) -> Transaction
{
    return imp_->TransactionRO();
}

auto Database::TransactionRW() const noexcept(false) -> Transaction
{
    return imp_->TransactionRW(nullptr, Ends::AnyThread);
}

auto Database::TransactionRW(Transaction* parent, Ends ends) const
    noexcept(false) -> Transaction
{
    return imp_->TransactionRW(parent, ends);
}

Database::~Database() = default;
}  // namespace lumvex::util::storage::lmdb
