#include "lumvex/v2/blockchain/database/common/Bulk.hpp"

#include <exception>
#include <stdexcept>
#include <utility>

#include "lumvex/blockchain/block/Hash.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/util/storage/file/Index.hpp"
#include "lumvex/v2/util/storage/lmdb/Database.hpp"
#include "lumvex/v2/util/storage/lmdb/Transaction.hpp"

namespace lumvex::blockchain::database::common
{
using util::storage::file::FinishedWrite;
using util::storage::file::Index;

Bulk::Bulk(
    const util::storage::lmdb::Database& db,
    const std::filesystem::path& folder,
    std::string_view prefix,
    Key key,
    util::alloc::Default alloc) noexcept(false)
    : Mapped(folder, prefix, db, Config, key, alloc)
    , db_(db)
{
}

template <typename HashType>
auto Bulk::LoadBytes(
    Table table,
    std::span<const HashType> keys,
    const util::storage::lmdb::Transaction& tx,
    util::alloc::Strategy alloc) const noexcept -> Vector<ReadView>
{
    try {
        auto indices = Vector<Index>{alloc.work};
        indices.reserve(keys.size());

        for (const auto& key : keys) {
            auto& index = indices.emplace_back(Index::Null());
            db_.Load(
                table, key.Bytes(),
                [&](const auto bytes) { index = Index::Deserialize(bytes); },
                tx);
        }

        auto out = Read(indices, alloc);

        if (out.size() != keys.size()) {
            util::LogAbort()(LVX_LOC)("assertion failure").Abort();
        }

        return out;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return Vector<ReadView>(keys.size(), alloc.result);
    }
}

template <typename HashType>
auto Bulk::Store(
    const util::Logger& log,
    Table table,
    std::span<const HashType* const> keys,
    std::span<const std::size_t> sizes,
    const WriteFunction& write,
    util::storage::lmdb::Transaction* parent,
    util::alloc::Strategy alloc) const noexcept -> bool
{
    auto views = Vector<ReadView>{alloc.work};

    return Store(log, table, keys, sizes, write, views, parent, alloc);
}

template <typename HashType>
auto Bulk::Store(
    const util::Logger& log,
    Table table,
    std::span<const HashType* const> keys,
    std::span<const std::size_t> sizes,
    const WriteFunction& write,
    Vector<ReadView>& views,
    util::storage::lmdb::Transaction* parent,
    util::alloc::Strategy alloc) const noexcept -> bool
{
    try {
        if (keys.size() != sizes.size()) {
            throw std::runtime_error{"key count does not match size count"};
        }

        auto jobs = Vector<util::storage::file::WriteFunction>{alloc.work};
        jobs.reserve(keys.size());

        for (auto i = std::size_t{0}; i < keys.size(); ++i) {
            jobs.emplace_back(
                [&write, i](Writer&& out) { return write(i, std::move(out)); });
        }

        if (jobs.size() != keys.size()) {
            util::LogAbort()(LVX_LOC)("assertion failure").Abort();
        }

        const auto written = Write(log, sizes, jobs, parent, alloc);

        if (written.size() != keys.size()) {
            util::LogAbort()(LVX_LOC)("assertion failure").Abort();
        }

        auto tx =
            db_.TransactionRW(parent, util::storage::lmdb::Ends::ThisThread);
        views.clear();
        views.reserve(keys.size());

        for (auto i = std::size_t{0}; i < keys.size(); ++i) {
            const auto* key = keys[i];

            if (nullptr == key) {
                util::LogAbort()(LVX_LOC)("assertion failure").Abort();
            }

            const auto& result = written[i];

            if (false == result.WriteSuccess()) {
                util::LogError()(LVX_LOC)("failed to write item with hash ")(
                    key->AsHex())
                    .Flush();
                views.emplace_back();

                continue;
            }

            const auto index = result.Index();
            const auto bytes = index.Serialize();
            const auto stored = db_.Store(
                table, key->Bytes(),
                ReadView{
                    reinterpret_cast<const char*>(bytes.data()), bytes.size()},
                tx);

            if (stored.first) {
                util::LogTrace()(LVX_LOC)("saved ")(index.ItemSize())(
                    " bytes at position ")(index.MemoryPosition())(
                    " for item ")(key->AsHex())
                    .Flush();
                views.emplace_back(result.Bytes());
            } else {
                util::LogError()(LVX_LOC)(
                    "failed to update index for item with hash ")(key->AsHex())
                    .Flush();
                views.emplace_back();
            }
        }

        if (views.size() != keys.size()) {
            util::LogAbort()(LVX_LOC)("assertion failure").Abort();
        }

        if (false == tx.Finalize(true)) {
            throw std::runtime_error{"database error"};
        }

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
        views.clear();

        return false;
    }
}

auto Bulk::log_read_failure(const std::exception& e) noexcept -> void
{
    util::LogError()(LVX_LOC)(e.what()).Flush();
}

Bulk::~Bulk() = default;

template auto Bulk::LoadBytes<block::Hash>(
    Table,
    std::span<const block::Hash>,
    const util::storage::lmdb::Transaction&,
    util::alloc::Strategy) const noexcept -> Vector<ReadView>;
template auto Bulk::LoadBytes<transaction::Hash>(
    Table,
    std::span<const transaction::Hash>,
    const util::storage::lmdb::Transaction&,
    util::alloc::Strategy) const noexcept -> Vector<ReadView>;
template auto Bulk::Store<block::Hash>(
    const util::Logger&,
    Table,
    std::span<const block::Hash* const>,
    std::span<const std::size_t>,
    const WriteFunction&,
    Vector<ReadView>&,
    util::storage::lmdb::Transaction*,
    util::alloc::Strategy) const noexcept -> bool;
template auto Bulk::Store<transaction::Hash>(
    const util::Logger&,
    Table,
    std::span<const transaction::Hash* const>,
    std::span<const std::size_t>,
    const WriteFunction&,
    Vector<ReadView>&,
    util::storage::lmdb::Transaction*,
    util::alloc::Strategy) const noexcept -> bool;
template auto Bulk::Store<block::Hash>(
    const util::Logger&,
    Table,
    std::span<const block::Hash* const>,
    std::span<const std::size_t>,
    const WriteFunction&,
    util::storage::lmdb::Transaction*,
    util::alloc::Strategy) const noexcept -> bool;
template auto Bulk::Store<transaction::Hash>(
    const util::Logger&,
    Table,
    std::span<const transaction::Hash* const>,
    std::span<const std::size_t>,
    const WriteFunction&,
    util::storage::lmdb::Transaction*,
    util::alloc::Strategy) const noexcept -> bool;
}  // namespace lumvex::blockchain::database::common
