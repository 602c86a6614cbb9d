#pragma once

// The storage front end of a session: its records, and as garbage
// collection reaches it, the collection state recorded in the root node,
// the start and the end of a cycle (each saved in the root and committed),
// and the plugin's copy of the reachable objects. Start(session) builds the
// session's garbage collector.

#include <memory>
#include <optional>

#include "lumvex/v2/api/session/Storage.internal.hpp"

namespace lumvex::api::internal
{
class Session;
}  // namespace lumvex::api::internal

namespace lumvex::util::storage::tree
{
struct GCParams;
}  // namespace lumvex::util::storage::tree

namespace lumvex::api::session
{
class StoragePrivate : virtual public internal::Storage
{
public:
    using internal::Storage::Start;

    // Copies what params' root reaches out of the bucket being collected
    // and empties that bucket.
    [[nodiscard]] virtual auto DoGC(
        const util::storage::tree::GCParams& params) noexcept -> bool = 0;
    // Ends the cycle; on success the last collection time becomes now.
    virtual auto FinishGC(bool success) noexcept -> void = 0;
    [[nodiscard]] virtual auto GCStatus() const noexcept
        -> util::storage::tree::GCParams = 0;
    // Starts the session's garbage collector.
    auto Start(std::shared_ptr<const api::internal::Session> session) noexcept
        -> void override = 0;
    // Switches new writes to the other bucket and returns the cycle to run;
    // nothing when a cycle runs or the root could not be saved.
    [[nodiscard]] virtual auto StartGC() noexcept
        -> std::optional<util::storage::tree::GCParams> = 0;

    StoragePrivate(const StoragePrivate&) = delete;
    StoragePrivate(StoragePrivate&&) = delete;
    auto operator=(const StoragePrivate&) -> StoragePrivate& = delete;
    auto operator=(StoragePrivate&&) -> StoragePrivate& = delete;

    ~StoragePrivate() override = default;

protected:
    StoragePrivate() = default;
};
}  // namespace lumvex::api::session
