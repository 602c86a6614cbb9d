#include "lumvex/v2/util/storage/driver/LMDB.hpp"

#include <array>
#include <exception>
#include <memory>
#include <variant>

#include "lumvex/util/Bytes.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/util/storage/driver/Config.internal.hpp"
#include "lumvex/v2/util/storage/driver/Factory.hpp"
#include "lumvex/v2/util/storage/lmdb/Transaction.hpp"

namespace lumvex::util::storage::driver
{
namespace
{
constexpr auto tables_ = std::array<lmdb::TableParams, 3>{{
    {0, 0},
    {1, 0},
    {2, 0},
}};
}  // namespace

LMDB::LMDB(
    const api::Crypto& crypto,
    const driver::Config& config,
    lmdb::Flags flags) noexcept
    : DriverPrivate(crypto, config)
    , names_({
          {Table::Control, config.lmdb_control_table_},
          {Table::Left, config.lmdb_primary_bucket_},
          {Table::Right, config.lmdb_secondary_bucket_},
      })
    , db_(names_, config.path_, tables_, flags, 0)
{
}

auto LMDB::Commit(const Hash& root, Keys keys, Values values, Bucket bucket)
    const noexcept -> bool
{
    return write(&root, keys, values, bucket);
}

auto LMDB::Description() const noexcept -> std::string_view
{
    return "lmdb";
}

auto LMDB::EmptyBucket(Bucket bucket) const noexcept -> bool
{
    return db_.Delete(table(bucket));
}

auto LMDB::Load(const Logger&, const Hash& key, Search order, Writer&& value)
    const noexcept -> bool
{
    if (std::holds_alternative<std::monostate>(key)) { return false; }

    const auto view = unencoded_view(key);
    auto copied = false;
    const auto cb = [&](ReadView bytes) {
        copied = copy(bytes, std::move(value));
    };
    const auto first = static_cast<Bucket>(order);

    for (const auto bucket : {first, next(first)}) {
        if (db_.Load(table(bucket), view, cb)) { return copied; }
    }

    return false;
}

auto LMDB::LoadRoot() const noexcept -> Hash
{
    auto out = Hash{};
    db_.Load(Table::Control, config_.lmdb_root_key_, [&](ReadView bytes) {
        out = read(bytes);
    });

    return out;
}

auto LMDB::Store(Keys keys, Values values, Bucket bucket) const noexcept -> bool
{
    return write(nullptr, keys, values, bucket);
}

auto LMDB::table(Bucket bucket) noexcept -> Table
{
    switch (bucket) {
    case Bucket::Left: {
        return Table::Left;
    }
    case Bucket::Right: {
        return Table::Right;
    }
    }

    LogAbort()(LVX_LOC)("assertion failure").Abort();
}

// One write transaction for the root and every item: a failed put aborts it,
// so nothing of the call is stored.
auto LMDB::write(const Hash* root, Keys keys, Values values, Bucket bucket)
    const noexcept -> bool
{
    if (false == check_items(keys, values)) { return false; }

    const auto to = table(bucket);

    try {
        // A single put is atomic in the wrapper's own transaction, which
        // begins and ends on this thread without the hand-over that a
        // transaction given to a caller needs.
        if ((nullptr == root) && (1u == keys.size())) {
            return stored(
                db_.Store(to, unencoded_view(keys[0]), values[0]), 0, 1,
                bucket);
        }

        if ((nullptr != root) && keys.empty()) {
            return stored_root(db_.Store(
                Table::Control, config_.lmdb_root_key_, unencoded_view(*root)));
        }

        // The transaction begins and ends in this call, on this thread.
        auto txn = db_.TransactionRW(nullptr, lmdb::Ends::ThisThread);

        if ((nullptr != root) &&
            (false == stored_root(db_.Store(
                          Table::Control, config_.lmdb_root_key_,
                          unencoded_view(*root), txn)))) {
            return false;
        }

        for (auto i = std::size_t{0}; i < keys.size(); ++i) {
            const auto result =
                db_.Store(to, unencoded_view(keys[i]), values[i], txn);

            if (false == stored(result, i, keys.size(), bucket)) {
                return false;
            }
        }

        return txn.Finalize(true);
    } catch (const std::exception& e) {
        LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto LMDB::stored(
    const lmdb::Result& result,
    std::size_t item,
    std::size_t count,
    Bucket bucket) noexcept -> bool
{
    if (result.first) { return true; }

    LogError()(LVX_LOC)("failed to store object ")(item + 1u)(" of ")(
        count)(" in the ")(print(bucket))(" bucket: ")(
        lmdb::print_lmdb_error(result.second))
        .Flush();

    return false;
}

auto LMDB::stored_root(const lmdb::Result& result) noexcept -> bool
{
    if (result.first) { return true; }

    LogError()(LVX_LOC)("failed to store the root hash: ")(
        lmdb::print_lmdb_error(result.second))
        .Flush();

    return false;
}

LMDB::~LMDB() = default;
}  // namespace lumvex::util::storage::driver

namespace lumvex::factory
{
auto StorageLMDB(
    const api::Crypto& crypto,
    const util::storage::driver::Config& config) noexcept
    -> std::shared_ptr<const util::storage::Driver>
{
    return std::make_shared<util::storage::driver::LMDB>(crypto, config);
}
}  // namespace lumvex::factory
