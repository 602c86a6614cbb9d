#pragma once

// The drivers of one storage plugin, the primary first and then the backups
// in order, with the write queue and the root hash last committed.
//
// Objects queue until a root is committed together with them. A commit goes
// to every driver; it succeeds when at least one driver stored it. When
// every driver fails, the root stays the one committed before and the
// queued objects stay queued, so that the next commit carries them again:
// the root never names a tree that no driver holds.
//
// Every operation is safe to call from any thread.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "lumvex/v2/util/storage/Types.hpp"
#include "lumvex/v2/util/storage/driver/Driver.hpp"
#include "lumvex/v2/util/storage/driver/PendingWrite.hpp"

namespace lumvex
{
class Writer;
}  // namespace lumvex

namespace lumvex::util::storage::plugin
{
class Drivers
{
public:
    // Objects copied between buckets go to the drivers in writes of at most
    // this many.
    static constexpr std::size_t batch_size_{100};

    // The sequence number of the root record that root names, read from
    // driver; 0 when it cannot be read.
    using Revision =
        std::function<std::uint64_t(const Driver& driver, const Hash& root)>;

    struct Best
    {
        std::size_t index_;
        Hash root_;
    };

    // The driver at index of the list, the primary first; null past its
    // end.
    auto At(std::size_t index) const noexcept -> const Driver*;
    // The primary driver; null when there is none.
    auto Primary() const noexcept -> const Driver*;
    auto size() const noexcept -> std::size_t { return list_.size(); }
    // The root hash last committed (or selected by SelectRoot); monostate
    // before either.
    auto Root() const noexcept -> Hash;
    // The number of objects waiting for the next commit.
    auto Queued() const noexcept -> std::size_t;

    // Adds an object to the next commit.
    auto Queue(const Hash& key, std::string_view bytes) const noexcept -> bool;
    // Commits every queued object with root into bucket of every driver.
    // On success the queue is emptied and root becomes the root; when every
    // driver failed both stay as they were and the result is false.
    auto Commit(const Hash& root, Bucket bucket) const noexcept -> bool;
    // Asks only, when given, that driver; otherwise asks every driver in
    // order and stops at the first that holds key.
    auto Load(
        const Hash& key,
        ErrorReporting reporting,
        Search order,
        Writer&& value,
        const Driver* only = nullptr) const noexcept -> bool;
    // Empties bucket in every driver; true when at least one did.
    auto EmptyBucket(Bucket bucket) const noexcept -> bool;
    // Picks the driver whose root has the highest revision; among equal
    // revisions the earliest, so the primary wins ties. Its root becomes the
    // root. Nothing when no driver holds a root of a revision above 0: the
    // store is empty.
    auto SelectRoot(const Revision& revision) const noexcept
        -> std::optional<Best>;
    // Copies the objects of keys, looked up in bucket from first, into
    // bucket to, in writes of batch_size_. When root is given the last write
    // commits it (an empty key list still commits it). With target only
    // that driver is written; otherwise a write succeeds when one driver
    // took it. False, with an error line, when an object is missing or a
    // write fails; the writes made before stay.
    auto Copy(
        std::span<const Hash> keys,
        Bucket from,
        Bucket to,
        const Hash* root = nullptr,
        const Driver* target = nullptr) const noexcept -> bool;

    // primary may be null (a configured plugin that yields no driver);
    // backups may not hold null.
    Drivers(
        std::shared_ptr<const Driver> primary,
        std::vector<std::shared_ptr<const Driver>> backups = {}) noexcept;
    Drivers(const Drivers&) = delete;
    Drivers(Drivers&&) = delete;
    auto operator=(const Drivers&) -> Drivers& = delete;
    auto operator=(Drivers&&) -> Drivers& = delete;

    ~Drivers();

private:
    const std::shared_ptr<const Driver> primary_;
    const std::vector<std::shared_ptr<const Driver>> backups_;
    const std::vector<const Driver*> list_;
    mutable std::mutex root_lock_;
    mutable Hash root_;
    mutable std::mutex pending_lock_;
    mutable driver::PendingWrite pending_;

    auto write(
        const driver::PendingWrite& batch,
        Bucket to,
        const Hash* root,
        const Driver* target) const noexcept -> bool;
};
}  // namespace lumvex::util::storage::plugin
