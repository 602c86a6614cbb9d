#include "lumvex/v2/util/storage/plugin/PluginPrivate.hpp"

#include <exception>
#include <utility>

#include "lumvex/api/Crypto.hpp"
#include "lumvex/api/crypto/Hash.hpp"
#include "lumvex/base/Hash.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/util/storage/driver/Config.internal.hpp"
#include "lumvex/v2/util/storage/driver/Factory.hpp"
#include "lumvex/v2/util/storage/plugin/Factory.hpp"
#include "lumvex/v2/util/storage/tree/Root.hpp"

namespace lumvex::factory
{
auto StoragePlugin(
    const api::Crypto& crypto,
    const api::internal::Factory& factory,
    const std::atomic<util::storage::Bucket>& bucket,
    const util::storage::driver::Config& config) noexcept
    -> std::shared_ptr<util::storage::Plugin>
{
    try {
        return std::make_shared<util::storage::PluginPrivate>(
            crypto, factory, bucket, config);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return {};
    }
}
}  // namespace lumvex::factory

namespace lumvex::util::storage
{
namespace
{
auto sha256(const api::Crypto& crypto) noexcept -> crypto::hasher::Basic
{
    auto alloc = alloc::Strategy{};
    auto out = crypto.Hash().HasherBasic(crypto::HashType::Sha256, alloc);

    if (false == out.IsValid()) {
        LogAbort()(LVX_LOC)("unable to obtain a valid hasher for ")("Sha256")
            .Abort();
    }

    return out;
}
}  // namespace

PluginPrivate::PluginPrivate(
    const api::Crypto& crypto,
    const api::internal::Factory& factory,
    const std::atomic<Bucket>& bucket,
    const driver::Config& config,
    std::vector<std::shared_ptr<const Driver>> backups) noexcept
    : crypto_(crypto)
    , factory_(factory)
    , bucket_(bucket)
    , config_(config)
    , hasher_(sha256(crypto_))
    , drivers_()
    , find_best_root_()
    , ready_promise_()
    , ready_(ready_promise_.get_future().share())
{
    auto primary = config_.migrate_plugin_
                       ? migrate_primary()
                       : make_driver(config_.primary_plugin_);

    if (false == primary.operator bool()) {
        LogError()(LVX_LOC)("no storage driver for primary plugin ")(
            config_.primary_plugin_)
            .Flush();
    }

    drivers_ = std::make_unique<plugin::Drivers>(
        std::move(primary), std::move(backups));
}

auto PluginPrivate::DoGC(const tree::GCParams& params) noexcept -> bool
{
    const auto from = params.from_;
    const auto to = next(from);
    LogTrace()(LVX_LOC)("migrating all active objects from ")(print(from))(
        " to ")(print(to))
        .Flush();
    auto keys = std::vector<Hash>{};
    auto ignored = Bucket{};

    if (false == reachable(params.root_, keys, ignored)) { return false; }

    if (false == drivers_->Copy(keys, from, to)) { return false; }

    LogTrace()(LVX_LOC)("purging stale bucket ")(print(from)).Flush();

    return drivers_->EmptyBucket(from);
}

auto PluginPrivate::EmptyBucket(Bucket bucket) const noexcept -> bool
{
    return drivers_->EmptyBucket(bucket);
}

auto PluginPrivate::FindBestRoot() noexcept -> Hash
{
    std::call_once(find_best_root_, [this] {
        const auto best =
            drivers_->SelectRoot([](const Driver& driver, const Hash& root) {
                return tree::Root::CheckSequence(LogTrace(), root, driver);
            });

        if (best.has_value() && (1u < drivers_->size())) {
            // Every other driver is brought to the selected root.
            auto keys = std::vector<Hash>{};
            auto bucket = Bucket{};

            if (reachable(best->root_, keys, bucket)) {
                for (auto i = std::size_t{0}; i < drivers_->size(); ++i) {
                    const auto* driver = drivers_->At(i);

                    if (driver->LoadRoot() == best->root_) { continue; }

                    LogConsole()(LVX_LOC)("synchronizing ")(
                        driver->Description())(
                        " driver which is uninitialized or out of date")
                        .Flush();

                    if (drivers_->Copy(
                            keys, bucket, bucket, &best->root_, driver)) {
                        LogConsole()(LVX_LOC)("successfully synchronised ")(
                            driver->Description())(" driver leaf nodes")
                            .Flush();
                    } else {
                        LogError()(LVX_LOC)("failed to synchronize ")(
                            driver->Description())(" driver leaf nodes")
                            .Flush();
                    }
                }
            }
        }

        LogTrace()(LVX_LOC)("best root hash is ")(drivers_->Root()).Flush();
        ready_promise_.set_value();
    });

    return drivers_->Root();
}

auto PluginPrivate::InitBackup() noexcept -> void
{
    if (config_.fs_backup_directory_.empty()) { return; }

    LogError()(LVX_LOC)("Filesystem driver not compiled in.").Flush();
}

auto PluginPrivate::InitEncryptedBackup(crypto::symmetric::Key&) noexcept
    -> void
{
    if (config_.fs_encrypted_backup_directory_.empty()) { return; }

    LogError()(LVX_LOC)("Filesystem driver not compiled in.").Flush();
}

auto PluginPrivate::Load(
    const Hash& key,
    ErrorReporting reporting,
    Writer&& value,
    const Driver* driver) const noexcept -> bool
{
    return drivers_->Load(
        key, reporting, get_search_order(bucket_.load()), std::move(value),
        driver);
}

auto PluginPrivate::LoadRoot() const noexcept -> Hash
{
    ready_.wait();

    return drivers_->Root();
}

auto PluginPrivate::make_driver(std::string_view name) const noexcept
    -> std::shared_ptr<const Driver>
{
    if ("mem" == name) {
        LogVerbose()(LVX_LOC)("Initializing primary MemDB plugin.").Flush();

        return factory::StorageMemDB(crypto_, config_);
    } else if ("lmdb" == name) {
        LogVerbose()(LVX_LOC)("Initializing primary LMDB plugin.").Flush();

        return factory::StorageLMDB(crypto_, config_);
    } else if ("sqlite" == name) {
        LogError()(LVX_LOC)("Sqlite3 driver not compiled in.").Flush();
    } else if ("fs" == name) {
        LogError()(LVX_LOC)("Filesystem driver not compiled in.").Flush();
    } else if ("custom" == name) {
        return config_.custom_driver_;
    }

    return {};
}

auto PluginPrivate::migrate_primary() noexcept -> std::shared_ptr<const Driver>
{
    auto old = make_driver(config_.previous_primary_plugin_);
    auto out = make_driver(config_.primary_plugin_);

    if ((false == old.operator bool()) || (false == out.operator bool())) {
        LogAbort()(LVX_LOC)("Failed to migrate from primary driver").Abort();
    }

    // Every read of the migration is served by the old primary.
    drivers_ = std::make_unique<plugin::Drivers>(old);
    const auto root = old->LoadRoot();
    auto keys = std::vector<Hash>{};
    auto bucket = Bucket{};

    if ((false == reachable(root, keys, bucket)) ||
        (false == drivers_->Copy(keys, bucket, bucket, &root, out.get()))) {
        LogAbort()(LVX_LOC)("Failed to migrate from primary driver").Abort();
    }

    drivers_.reset();

    return out;
}

auto PluginPrivate::Primary() const noexcept -> const Driver&
{
    const auto* out = drivers_->Primary();

    if (nullptr == out) {
        LogAbort()(LVX_LOC)("no primary storage driver").Abort();
    }

    return *out;
}

auto PluginPrivate::Primary() noexcept -> Driver&
{
    // Every operation of a driver is const; the mutable view is the same
    // object.
    return const_cast<Driver&>(std::as_const(*this).Primary());
}

auto PluginPrivate::reachable(
    const Hash& root,
    std::vector<Hash>& keys,
    Bucket& bucket) const noexcept -> bool
{
    try {
        auto current = std::atomic<Bucket>{Bucket::Left};
        const auto node = tree::Root{crypto_, factory_, *this, root, current};

        if (false == node.Dump(keys)) {
            LogError()(LVX_LOC)("failed to query hash list").Flush();

            return false;
        }

        bucket = current.load();

        return true;
    } catch (const std::exception& e) {
        LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto PluginPrivate::Store(std::string_view bytes, Hash& key) const noexcept
    -> bool
{
    try {
        auto hasher = crypto::hasher::Basic{hasher_, {}};
        auto digest = base::Hash{};

        if (false == hasher(bytes, digest.WriteInto())) {
            throw std::runtime_error{"hashing failed"};
        }

        key = std::move(digest);
    } catch (...) {
        key = std::monostate{};
        LogError()(LVX_LOC)("failed to calculate hash for item").Flush();

        return false;
    }

    return drivers_->Queue(key, bytes);
}

auto PluginPrivate::StoreRoot(const Hash& root) const noexcept -> bool
{
    return drivers_->Commit(root, bucket_.load());
}

PluginPrivate::~PluginPrivate() = default;
}  // namespace lumvex::util::storage
