#pragma once

// A session's network: its block-chain network and block-sync DHT, besides
// the process network's ZeroMQ and asynchronous-I/O services, which it
// hands out but does not own.

#include "lumvex/api/Network.hpp"

namespace lumvex::api::network
{
class Blockchain;
class LVDHT;
}  // namespace lumvex::api::network

namespace lumvex::api::session
{
class Network final : public api::Network
{
public:
    // One process-wide network whose services are all null; lives until
    // the process exits.
    static auto Null() noexcept -> const Network&;

    auto Blockchain() const noexcept -> const network::Blockchain&;
    auto LVDHT() const noexcept -> const network::LVDHT&;

    // Takes imp over, or a clone of it on alloc when imp lives on another
    // resource; a null implementation ends the process.
    Network(
        util::pmr::unique_ptr<api::internal::Network> imp,
        allocator_type alloc) noexcept;
    Network(const Network&) = delete;
    Network(Network&&) = delete;
    auto operator=(const Network&) -> Network& = delete;
    auto operator=(Network&&) -> Network& = delete;

    ~Network() final;
};
}  // namespace lumvex::api::session
