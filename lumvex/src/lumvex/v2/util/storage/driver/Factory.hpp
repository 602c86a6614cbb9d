#pragma once

#include <memory>

namespace lumvex::api
{
class Crypto;
}  // namespace lumvex::api

namespace lumvex::util::storage
{
class Driver;
}  // namespace lumvex::util::storage

namespace lumvex::util::storage::driver
{
class Config;
}  // namespace lumvex::util::storage::driver

namespace lumvex::factory
{
// A new memory driver; crypto and config must outlive it.
auto StorageMemDB(
    const api::Crypto& crypto,
    const util::storage::driver::Config& config) noexcept
    -> std::shared_ptr<const util::storage::Driver>;
// A new LMDB driver on config.path_, which must exist; a failure to open the
// environment ends the process. crypto and config must outlive it.
auto StorageLMDB(
    const api::Crypto& crypto,
    const util::storage::driver::Config& config) noexcept
    -> std::shared_ptr<const util::storage::Driver>;
}  // namespace lumvex::factory
