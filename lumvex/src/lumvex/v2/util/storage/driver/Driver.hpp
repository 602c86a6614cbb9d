#pragma once

// A storage driver: one back end that keeps the serialised objects of the
// record store under their storage hashes, in two buckets, plus the root
// hash that names the current root of the index tree. The storage plugin
// writes through its drivers and reads from them; the garbage collector
// moves the live objects into the other bucket and then empties the old one.
//
// Objects are handed over as two spans of equal length, key i going with
// value i. Storing a key that the bucket holds replaces its bytes; within
// one call a later duplicate key wins. An object needs a key: an item whose
// key is empty (monostate) fails the whole call, as do spans of unequal
// length, and nothing of that call is stored.
//
// Every operation is safe to call from any thread.

#include <span>
#include <string_view>

#include "lumvex/v2/util/storage/Types.hpp"

namespace lumvex
{
class Writer;
}  // namespace lumvex

namespace lumvex::api
{
class Crypto;
}  // namespace lumvex::api

namespace lumvex::util
{
class Logger;
}  // namespace lumvex::util

namespace lumvex::util::storage::driver
{
class Config;
}  // namespace lumvex::util::storage::driver

namespace lumvex::util::storage
{
class Driver
{
public:
    using Keys = std::span<const Hash>;
    using Values = std::span<const std::string_view>;

    // A short name for log lines.
    virtual auto Description() const noexcept -> std::string_view = 0;
    // Looks key up in the bucket that order names, then in the other one,
    // and copies the bytes found into value. False when neither holds it
    // (or value refused the bytes).
    virtual auto Load(
        const Logger& log,
        const Hash& key,
        Search order,
        Writer&& value) const noexcept -> bool = 0;
    // The root hash last committed; monostate when none was.
    virtual auto LoadRoot() const noexcept -> Hash = 0;
    // Stores the objects into bucket and records root, as one change: on
    // false neither the root nor any object of the call was stored.
    virtual auto Commit(
        const Hash& root,
        Keys keys,
        Values values,
        Bucket bucket) const noexcept -> bool = 0;
    // Removes every object of bucket; the root and the other bucket stay.
    virtual auto EmptyBucket(Bucket bucket) const noexcept -> bool = 0;
    // As Commit, leaving the root unchanged.
    virtual auto Store(Keys keys, Values values, Bucket bucket) const noexcept
        -> bool = 0;

    Driver(const Driver&) = delete;
    Driver(Driver&&) = delete;
    auto operator=(const Driver&) -> Driver& = delete;
    auto operator=(Driver&&) -> Driver& = delete;

    virtual ~Driver() = default;

protected:
    Driver() noexcept = default;
};

// The common base of the library's drivers: the crypto service and the
// storage configuration, both of which outlive the driver.
class DriverPrivate : virtual public Driver
{
protected:
    const api::Crypto& crypto_;
    const driver::Config& config_;

    // Refuses spans of unequal length and items without a key, with an
    // error line naming the driver.
    auto check_items(Keys keys, Values values) const noexcept -> bool;

    DriverPrivate(
        const api::Crypto& crypto,
        const driver::Config& config) noexcept
        : crypto_(crypto)
        , config_(config)
    {
    }
};
}  // namespace lumvex::util::storage
