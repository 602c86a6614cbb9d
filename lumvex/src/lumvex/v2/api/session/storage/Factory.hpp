#pragma once

// Builds the storage front end of a session.

#include <memory>

#include "lumvex/util/Allocator.hpp"
#include "lumvex/v2/api/session/storage/Collector.hpp"

namespace lumvex::api
{
class Crypto;
}  // namespace lumvex::api

namespace lumvex::api::internal
{
class Factory;
}  // namespace lumvex::api::internal

namespace lumvex::api::session
{
class StoragePrivate;
}  // namespace lumvex::api::session

namespace lumvex::util::storage::driver
{
class Config;
}  // namespace lumvex::util::storage::driver

namespace lumvex::factory
{
// The record store of session instance over the drivers config names
// (copied). collector says what its garbage collector runs on. Never null.
auto StorageAPI(
    const api::Crypto& crypto,
    const api::internal::Factory& factory,
    const util::storage::driver::Config& config,
    int instance,
    util::alloc::Strategy alloc,
    api::session::storage::Collector collector = {}) noexcept
    -> std::shared_ptr<api::session::StoragePrivate>;
}  // namespace lumvex::factory
