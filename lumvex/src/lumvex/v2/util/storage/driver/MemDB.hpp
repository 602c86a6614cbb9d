#pragma once

// The memory driver: both buckets and the root in ordered maps, gone with
// the driver. Readers share the lock; writers hold it alone, so a reader
// sees all of a commit or none of it.

#include <array>
#include <map>
#include <shared_mutex>
#include <string>

#include "lumvex/v2/util/storage/driver/Driver.hpp"

namespace lumvex::util::storage::driver
{
class MemDB final : public DriverPrivate
{
public:
    auto Description() const noexcept -> std::string_view final;
    auto Load(const Logger& log, const Hash& key, Search order, Writer&& value)
        const noexcept -> bool final;
    auto LoadRoot() const noexcept -> Hash final;
    auto Commit(const Hash& root, Keys keys, Values values, Bucket bucket)
        const noexcept -> bool final;
    auto EmptyBucket(Bucket bucket) const noexcept -> bool final;
    auto Store(Keys keys, Values values, Bucket bucket) const noexcept
        -> bool final;

    MemDB(const api::Crypto& crypto, const driver::Config& config) noexcept;

    ~MemDB() final;

private:
    using Objects = std::map<Hash, std::string>;

    // Guards root_ and buckets_.
    mutable std::shared_mutex lock_;
    mutable Hash root_;
    // Indexed by Bucket.
    mutable std::array<Objects, 2> buckets_;

    static auto stage(Keys keys, Values values) noexcept(false) -> Objects;
    static auto apply(Objects& bucket, Objects&& staged) noexcept -> void;
};
}  // namespace lumvex::util::storage::driver
