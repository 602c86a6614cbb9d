#pragma once

#include <atomic>
#include <memory>

#include "lumvex/v2/util/storage/Types.hpp"

namespace lumvex::api
{
class Crypto;
}  // namespace lumvex::api

namespace lumvex::api::internal
{
class Factory;
}  // namespace lumvex::api::internal

namespace lumvex::util::storage
{
class Plugin;
}  // namespace lumvex::util::storage

namespace lumvex::util::storage::driver
{
class Config;
}  // namespace lumvex::util::storage::driver

namespace lumvex::factory
{
// The storage plugin of one session over the drivers config names. bucket
// is the session's current bucket, which the root node sets and the plugin
// reads at every load and commit. Every argument must outlive the plugin.
auto StoragePlugin(
    const api::Crypto& crypto,
    const api::internal::Factory& factory,
    const std::atomic<util::storage::Bucket>& bucket,
    const util::storage::driver::Config& config) noexcept
    -> std::shared_ptr<util::storage::Plugin>;
}  // namespace lumvex::factory
