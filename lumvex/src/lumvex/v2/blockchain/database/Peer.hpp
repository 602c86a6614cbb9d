#pragma once

// What the peer manager asks of a chain's database: the chain's known peer
// addresses, kept in the common database with the chain filled in.

#include <cstdint>
#include <memory_resource>
#include <set>
#include <span>
#include <vector>

#include "lumvex/network/blockchain/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::api
{
class Session;
}  // namespace lumvex::api

namespace lumvex::base
{
class Identifier;
}  // namespace lumvex::base

namespace lumvex::network::blockchain
{
class Address;
enum class Transport : std::uint8_t;
}  // namespace lumvex::network::blockchain

namespace lumvex::blockchain::database
{
class Peer
{
public:
    using Address = network::blockchain::Address;
    using Protocol = network::blockchain::Protocol;
    using Service = network::blockchain::txo::Service;
    using Transport = network::blockchain::Transport;

    // The chain's peers that connected lately.
    [[nodiscard]] virtual auto Good(
        util::alloc::Default alloc,
        util::alloc::Default monotonic) const noexcept
        -> std::pmr::vector<Address> = 0;
    virtual auto AddOrUpdate(Address address) const noexcept -> bool = 0;
    virtual auto AddOrUpdate(std::span<const Address> addresses) const noexcept
        -> bool = 0;
    // The outcome of a connection to the peer.
    virtual auto Confirm(const base::Identifier& id) const noexcept -> void = 0;
    virtual auto Fail(const base::Identifier& id) const noexcept -> void = 0;
    // A peer of the chain for the protocol on one of the transports with
    // every service asked for, none of exclude; a blank address when
    // there is none.
    [[nodiscard]] virtual auto Get(
        Protocol protocol,
        const std::set<Transport>& transports,
        const std::set<Service>& services,
        const std::set<base::Identifier>& exclude) const noexcept
        -> Address = 0;
    virtual auto Import(std::vector<Address> peers) const noexcept -> bool = 0;
    virtual auto InitPeer(const api::Session& api, util::alloc::Default alloc)
        const noexcept -> void = 0;
    // The peer is no longer in use.
    virtual auto Release(const base::Identifier& id) const noexcept -> void = 0;

    Peer(const Peer&) = delete;
    Peer(Peer&&) = delete;
    auto operator=(const Peer&) -> Peer& = delete;
    auto operator=(Peer&&) -> Peer& = delete;
    virtual ~Peer() = default;

protected:
    Peer() = default;
};
}  // namespace lumvex::blockchain::database
