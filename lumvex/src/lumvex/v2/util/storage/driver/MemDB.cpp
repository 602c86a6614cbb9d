#include "lumvex/v2/util/storage/driver/MemDB.hpp"

#include <memory>
#include <mutex>

#include "lumvex/util/Bytes.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/util/storage/driver/Factory.hpp"

namespace lumvex::util::storage::driver
{
namespace
{
auto index(Bucket bucket) noexcept -> std::size_t
{
    return static_cast<std::size_t>(bucket);
}
}  // namespace

// The copies are made before the lock is taken and moved in under it, so a
// failed allocation changes nothing and the writer holds the lock only for
// pointer work.
auto MemDB::stage(Keys keys, Values values) noexcept(false) -> Objects
{
    auto out = Objects{};

    for (auto i = std::size_t{0}; i < keys.size(); ++i) {
        out.insert_or_assign(keys[i], std::string{values[i]});
    }

    return out;
}

auto MemDB::apply(Objects& bucket, Objects&& staged) noexcept -> void
{
    while (false == staged.empty()) {
        auto node = staged.extract(staged.begin());

        if (auto i = bucket.find(node.key()); bucket.end() != i) {
            i->second.swap(node.mapped());
        } else {
            bucket.insert(std::move(node));
        }
    }
}

MemDB::MemDB(const api::Crypto& crypto, const driver::Config& config) noexcept
    : DriverPrivate(crypto, config)
{
}

auto MemDB::Commit(const Hash& root, Keys keys, Values values, Bucket bucket)
    const noexcept -> bool
{
    if (false == check_items(keys, values)) { return false; }

    try {
        auto staged = stage(keys, values);
        auto nextRoot = root;
        auto lock = std::unique_lock{lock_};
        apply(buckets_[index(bucket)], std::move(staged));
        root_.swap(nextRoot);

        return true;
    } catch (const std::exception& e) {
        LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto MemDB::Description() const noexcept -> std::string_view
{
    return "memory database";
}

auto MemDB::EmptyBucket(Bucket bucket) const noexcept -> bool
{
    auto lock = std::unique_lock{lock_};
    buckets_[index(bucket)].clear();

    return true;
}

auto MemDB::Load(const Logger&, const Hash& key, Search order, Writer&& value)
    const noexcept -> bool
{
    const auto first = static_cast<Bucket>(order);
    auto lock = std::shared_lock{lock_};

    for (const auto bucket : {first, next(first)}) {
        const auto& objects = buckets_[index(bucket)];

        if (const auto i = objects.find(key); objects.end() != i) {
            return copy(i->second, std::move(value));
        }
    }

    return false;
}

auto MemDB::LoadRoot() const noexcept -> Hash
{
    auto lock = std::shared_lock{lock_};

    return root_;
}

auto MemDB::Store(Keys keys, Values values, Bucket bucket) const noexcept
    -> bool
{
    if (false == check_items(keys, values)) { return false; }

    try {
        auto staged = stage(keys, values);
        auto lock = std::unique_lock{lock_};
        apply(buckets_[index(bucket)], std::move(staged));

        return true;
    } catch (const std::exception& e) {
        LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

MemDB::~MemDB() = default;
}  // namespace lumvex::util::storage::driver

namespace lumvex::factory
{
auto StorageMemDB(
    const api::Crypto& crypto,
    const util::storage::driver::Config& config) noexcept
    -> std::shared_ptr<const util::storage::Driver>
{
    return std::make_shared<util::storage::driver::MemDB>(crypto, config);
}
}  // namespace lumvex::factory
