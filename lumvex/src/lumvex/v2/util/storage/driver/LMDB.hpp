#pragma once

// The persistent driver and the default primary one: one LMDB environment
// in the configuration's folder, with a table per bucket and a control table
// that holds the root hash.
//
//   table 0, lmdb_control_   lmdb_root_key_ -> the root hash's bytes
//   table 1, lmdb_primary_   an object's storage hash bytes -> its bytes
//   table 2, lmdb_secondary_ the same for the right bucket
//
// A commit is one LMDB write transaction, synchronised to disk before it
// returns. Reads take no lock of the driver: each runs in a read-only LMDB
// transaction, which sees the last commit whole, and never waits for a
// writer's disk flush.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "lumvex/v2/util/storage/driver/Driver.hpp"
#include "lumvex/v2/util/storage/lmdb/Database.hpp"
#include "lumvex/v2/util/storage/lmdb/Types.hpp"

namespace lumvex::util::storage::driver
{
class LMDB final : public DriverPrivate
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

    // Opens (and creates) the environment in config.path_; a failure ends
    // the process. flags are LMDB environment flags: 0, the default, makes
    // every commit durable.
    LMDB(
        const api::Crypto& crypto,
        const driver::Config& config,
        lmdb::Flags flags = 0)
    noexcept;

    ~LMDB() final;

private:
    enum Table : lmdb::Table
    {
        Control = 0,
        Left = 1,
        Right = 2
    };

    const lmdb::TableNames names_;
    const lmdb::Database db_;

    static auto stored(
        const lmdb::Result& result,
        std::size_t item,
        std::size_t count,
        Bucket bucket) noexcept -> bool;
    static auto stored_root(const lmdb::Result& result) noexcept -> bool;
    static auto table(Bucket bucket) noexcept -> Table;

    auto write(const Hash* root, Keys keys, Values values, Bucket bucket)
        const noexcept -> bool;
};
}  // namespace lumvex::util::storage::driver
