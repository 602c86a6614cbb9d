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

auto LMDB::Description() const noexcept -> std::string_view { return "lmdb"; }

auto LMDB::EmptyBucket(Bucket bucket) const noexcept -> bool
{
    return db_.Delete(table(bucket));
}

auto LMDB::Load(
    const Logger&,
    const Hash& key,
    Search order,
    Writer&& value) const noexcept -> bool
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

auto LMDB::Store(Keys keys, Values values, Bucket bucket) const noexcept
    -> bool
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

    try {
        auto txn = db_.TransactionRW();

        if (nullptr != root) {
            const auto [ok, code] = db_.Store(
                Table::Control,
                config_.lmdb_root_key_,
                unencoded_view(*root),
                txn);

            if (false == ok) {
                LogError()(LVX_LOC)("failed to store the root hash: ")(
                    lmdb::print_lmdb_error(code))
                    .Flush();

                return false;
            }
        }

        const auto to = table(bucket);

        for (auto i = std::size_t{0}; i < keys.size(); ++i) {
            const auto [ok, code] =
                db_.Store(to, unencoded_view(keys[i]), values[i], txn);

            if (false == ok) {
                LogError()(LVX_LOC)("failed to store object ")(i)(" of ")(
                    keys.size())(" in the ")(print(bucket))(" bucket: ")(
                    lmdb::print_lmdb_error(code))
                    .Flush();

                return false;
            }
        }

        return txn.Finalize(true);
    } catch (const std::exception& e) {
        LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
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
