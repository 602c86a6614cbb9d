#pragma once

// The sync-server endpoints the user or the options added, kept under
// Key::SyncServerEndpoint of ConfigMultipleValues (one value per endpoint,
// in byte order of the texts). Every change is announced on the session's
// sync-server endpoint: [WorkType::SyncServerUpdated][endpoint][0x01 added
// | 0x00 deleted]. Any thread may call; each call is one LMDB operation.

#include <memory_resource>
#include <string>
#include <string_view>

#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Pimpl.hpp"

namespace lumvex::api
{
class Session;
}  // namespace lumvex::api

namespace lumvex::network::zeromq
{
class Context;
}  // namespace lumvex::network::zeromq

namespace lumvex::network::zeromq::socket
{
class Publish;
}  // namespace lumvex::network::zeromq::socket

namespace lumvex::util::storage::lmdb
{
class Database;
}  // namespace lumvex::util::storage::lmdb

namespace lumvex::blockchain::database::common
{
class Configuration
{
public:
    using Endpoints = std::pmr::vector<std::pmr::string>;

    // True also when the endpoint was stored already (then nothing is
    // announced); false for an empty endpoint or a failed write.
    auto AddSyncServer(std::string_view endpoint) const noexcept -> bool;
    // True also when there was nothing to delete (then nothing is
    // announced); false for an empty endpoint.
    auto DeleteSyncServer(std::string_view endpoint) const noexcept -> bool;
    auto GetSyncServers(util::alloc::Default alloc) const noexcept -> Endpoints;

    // A publish socket that cannot be started ends the process.
    Configuration(
        const api::Session& api,
        const network::zeromq::Context& zmq,
        const util::storage::lmdb::Database& db) noexcept;
    Configuration(const Configuration&) = delete;
    Configuration(Configuration&&) = delete;
    auto operator=(const Configuration&) -> Configuration& = delete;
    auto operator=(Configuration&&) -> Configuration& = delete;
    ~Configuration();

private:
    const util::storage::lmdb::Database& db_;
    util::Pimpl<network::zeromq::socket::Publish> socket_;

    auto announce(std::string_view endpoint, bool added) const noexcept -> void;
};
}  // namespace lumvex::blockchain::database::common
