#pragma once

// The top of a session's index tree. Its record is the object whose key the
// plugin commits as the store's root: it names the trunk, says which bucket
// new objects go to, counts its saves and carries the state of garbage
// collection. Reads of the tree start at Trunk(), writes at MutableTrunk();
// the editor of the caller above (the storage front end) commits the root's
// key once the edit has ended.

#include <atomic>
#include <chrono>
#include <functional>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "lumvex/v2/util/Editor.internal.hpp"
#include "lumvex/v2/util/storage/tree/Node.hpp"
#include "lumvex/v2/util/storage/tree/Types.hpp"

namespace lumvex::util::storage
{
class Driver;
}  // namespace lumvex::util::storage

namespace lumvex::util::storage::tree
{
class Trunk;

class Root final : public Node
{
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // The sequence of the root record under key as driver alone holds it,
    // read without validation; 0 when the driver lacks it.
    static auto CheckSequence(
        const Logger& log,
        const Hash& key,
        const Driver& driver) noexcept -> std::uint64_t;

    // Ends a collection cycle: running becomes false and, on success, the
    // last collection time becomes now; then the root is saved.
    auto FinishGC(bool success) noexcept -> void;
    auto GCStatus() const noexcept -> GCParams;
    // Holds the root's write lock until the editor ends, then records the
    // trunk's new key and saves the root.
    auto MutableTrunk() noexcept -> Editor<tree::Trunk>;
    // The number of saves this root has recorded.
    auto Sequence() const noexcept -> std::int64_t;
    // Starts a collection cycle: new objects go to the other bucket from
    // now on, and the returned state names the root to keep and the bucket
    // to empty. Nothing while a cycle of this process runs, or when the
    // root could not be saved (the bucket switch then stays). A cycle that a
    // previous process left unfinished is handed out once, unchanged, so
    // that it runs to its end.
    auto StartGC() noexcept -> std::optional<GCParams>;
    // A trunk whose record cannot be loaded (corrupt, or written by a newer
    // version) is logged and reads as empty; its records stay as stored.
    auto Trunk() const noexcept -> const tree::Trunk&;

    // Loads the record under key when it is valid, otherwise starts blank;
    // bucket is set from the record (left for a blank root). A record that
    // cannot be loaded, or whose last collection time is negative, throws.
    // clock gives the collection times the root records.
    Root(
        const api::Crypto& crypto,
        const api::internal::Factory& factory,
        const Plugin& plugin,
        const Hash& key,
        std::atomic<Bucket>& bucket,
        Clock clock = &std::chrono::system_clock::now) noexcept(false);
    Root() = delete;
    Root(const Root&) = delete;
    Root(Root&&) = delete;
    auto operator=(const Root&) -> Root& = delete;
    auto operator=(Root&&) -> Root& = delete;

    ~Root() final;

private:
    const Clock clock_;
    std::atomic<Bucket>& current_bucket_;
    mutable std::atomic<std::int64_t> sequence_;
    GCParams gc_;
    // Set when the loaded record says a collection was running: that cycle
    // belongs to a process that stopped before it ended.
    bool interrupted_;
    mutable std::mutex trunk_lock_;  // guards the three below
    Hash trunk_key_;
    mutable std::unique_ptr<tree::Trunk> trunk_;
    // Set when the trunk record could not be loaded: the trunk then reads
    // as empty, changes to it are not recorded and the tree's reachable
    // keys are unknown.
    mutable bool trunk_unreadable_;

    auto get_trunk() const noexcept -> tree::Trunk&;
    auto now() const noexcept -> std::chrono::system_clock::time_point;
    auto unreadable() const noexcept -> bool;
    auto save(tree::Trunk* trunk, Lock& lock) noexcept -> void;

    auto blank() noexcept -> void final;
    auto dump(const Lock& lock, const Logger& log, std::vector<Hash>& out)
        const noexcept -> bool final;
    auto init(const Hash& key) noexcept(false) -> void final;
    auto save(const Lock& lock) const noexcept -> bool final;
    auto upgrade(const Lock& lock) noexcept -> bool final;
};
}  // namespace lumvex::util::storage::tree
