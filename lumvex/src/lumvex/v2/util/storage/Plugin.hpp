#pragma once

// The storage plugin: the one object through which the index tree reads and
// writes the record store. Objects are stored under the SHA-256 of their
// bytes and queued until the next root commit, which writes the queue and
// the new root to the drivers together.

#include <optional>
#include <string_view>

#include "lumvex/v2/util/storage/Types.hpp"
#include "lumvex/v2/util/storage/tree/Types.hpp"

namespace lumvex
{
class Writer;
}  // namespace lumvex

namespace lumvex::crypto::symmetric
{
class Key;
}  // namespace lumvex::crypto::symmetric

namespace lumvex::util::storage
{
class Driver;

class Plugin
{
public:
    // Writes the object stored under key into value, searching the current
    // bucket first and then the other one. With a driver given only that
    // driver is asked. A miss is logged at error level when reporting is
    // verbose and at trace level otherwise.
    virtual auto Load(
        const Hash& key,
        ErrorReporting reporting,
        Writer&& value,
        const Driver* driver = nullptr) const noexcept -> bool = 0;
    // The last committed root; waits until FindBestRoot has run.
    virtual auto LoadRoot() const noexcept -> Hash = 0;
    virtual auto Primary() const noexcept -> const Driver& = 0;
    // Copies the objects reachable from params' root out of the bucket
    // being collected and then empties that bucket.
    virtual auto DoGC(const tree::GCParams& params) noexcept -> bool = 0;
    virtual auto EmptyBucket(Bucket bucket) const noexcept -> bool = 0;
    // Selects the starting root among the drivers; runs once.
    virtual auto FindBestRoot() noexcept -> Hash = 0;
    virtual auto InitBackup() noexcept -> void = 0;
    virtual auto InitEncryptedBackup(
        crypto::symmetric::Key& key) noexcept -> void = 0;
    virtual auto Primary() noexcept -> Driver& = 0;
    // Sets key to the key of bytes and queues the object for the next
    // commit.
    virtual auto Store(std::string_view bytes, Hash& key) const noexcept
        -> bool = 0;
    // Commits every queued object together with root. On failure the old
    // root stays committed.
    virtual auto StoreRoot(const Hash& root) const noexcept -> bool = 0;

    Plugin(const Plugin&) = delete;
    Plugin(Plugin&&) = delete;
    auto operator=(const Plugin&) -> Plugin& = delete;
    auto operator=(Plugin&&) -> Plugin& = delete;

    virtual ~Plugin() = default;

protected:
    Plugin() noexcept = default;
};
}  // namespace lumvex::util::storage
