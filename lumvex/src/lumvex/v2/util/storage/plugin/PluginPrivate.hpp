#pragma once

// The storage plugin over its drivers: objects are stored under the SHA-256
// of their bytes and queued until the next root commit, the best committed
// root is selected among the drivers at start, a change of the configured
// primary driver copies the store from the previous one, and garbage
// collection copies the objects that a root reaches into the other bucket
// before the old bucket is emptied.

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <span>
#include <string_view>
#include <vector>

#include "lumvex/crypto/Hasher.hpp"
#include "lumvex/v2/util/storage/Plugin.hpp"
#include "lumvex/v2/util/storage/Types.hpp"
#include "lumvex/v2/util/storage/plugin/Drivers.hpp"

namespace lumvex::api
{
class Crypto;
}  // namespace lumvex::api

namespace lumvex::api::internal
{
class Factory;
}  // namespace lumvex::api::internal

namespace lumvex::util::storage::driver
{
class Config;
}  // namespace lumvex::util::storage::driver

namespace lumvex::util::storage
{
class PluginPrivate final : public Plugin
{
public:
    auto Load(
        const Hash& key,
        ErrorReporting reporting,
        Writer&& value,
        const Driver* driver = nullptr) const noexcept -> bool final;
    auto LoadRoot() const noexcept -> Hash final;
    auto Primary() const noexcept -> const Driver& final;
    auto DoGC(const tree::GCParams& params) noexcept -> bool final;
    auto EmptyBucket(Bucket bucket) const noexcept -> bool final;
    auto FindBestRoot() noexcept -> Hash final;
    auto InitBackup() noexcept -> void final;
    auto InitEncryptedBackup(crypto::symmetric::Key& key) noexcept
        -> void final;
    auto Primary() noexcept -> Driver& final;
    auto Store(std::string_view bytes, Hash& key) const noexcept -> bool final;
    auto StoreRoot(const Hash& root) const noexcept -> bool final;

    // Builds the primary driver that config names; when config asks for a
    // migration, first copies the store of the previous primary into it.
    // A primary plugin that yields no driver leaves the plugin without a
    // primary: every load and commit then fails. backups follow the
    // primary in the driver list; the session's factory gives none.
    PluginPrivate(
        const api::Crypto& crypto,
        const api::internal::Factory& factory,
        const std::atomic<Bucket>& bucket,
        const driver::Config& config,
        std::vector<std::shared_ptr<const Driver>> backups = {}) noexcept;
    PluginPrivate() = delete;
    PluginPrivate(const PluginPrivate&) = delete;
    PluginPrivate(PluginPrivate&&) = delete;
    auto operator=(const PluginPrivate&) -> PluginPrivate& = delete;
    auto operator=(PluginPrivate&&) -> PluginPrivate& = delete;

    ~PluginPrivate() final;

private:
    const api::Crypto& crypto_;
    const api::internal::Factory& factory_;
    const std::atomic<Bucket>& bucket_;
    const driver::Config& config_;
    const crypto::hasher::Basic hasher_;
    std::unique_ptr<plugin::Drivers> drivers_;
    std::once_flag find_best_root_;
    std::promise<void> ready_promise_;
    std::shared_future<void> ready_;

    auto make_driver(std::string_view name) const noexcept
        -> std::shared_ptr<const Driver>;
    // Builds the configured primary after copying into it the store of
    // the previous primary; a failure ends the process.
    auto migrate_primary() noexcept -> std::shared_ptr<const Driver>;
    // The keys that root reaches and the bucket its record names.
    auto reachable(const Hash& root, std::vector<Hash>& keys, Bucket& bucket)
        const noexcept -> bool;
};
}  // namespace lumvex::util::storage
