#pragma once

// The makers of peer addresses. Each catches whatever building raises
// (validation errors, a time the record cannot hold), logs the text at error
// level and gives the blank address.

#include <chrono>
#include <cstdint>
#include <set>

#include "lumvex/blockchain/Types.hpp"
#include "lumvex/network/blockchain/Address.hpp"
#include "lumvex/network/blockchain/Types.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"

namespace lumvex::api
{
class Crypto;
class Factory;
}  // namespace lumvex::api

namespace lumvex::protobuf
{
class BlockchainPeerAddress;
}  // namespace lumvex::protobuf

namespace lumvex::factory
{
using AddressTime = std::chrono::
    time_point<std::chrono::system_clock, std::chrono::microseconds>;
using AddressServices = std::set<network::blockchain::txo::Service>;

// From parts, without a key; version 1.
auto BlockchainAddress(
    const api::Crypto& crypto,
    const api::Factory& factory,
    network::blockchain::Protocol protocol,
    network::blockchain::Transport network,
    network::blockchain::Transport subtype,
    ReadView bytes,
    std::uint16_t port,
    blockchain::Type chain,
    AddressTime lastConnected,
    const AddressServices& services,
    bool incoming,
    ReadView cookie,
    util::alloc::Strategy alloc) noexcept -> network::blockchain::Address;
// From parts with the remote CurveZMQ key; version 1.
auto BlockchainAddress(
    const api::Crypto& crypto,
    const api::Factory& factory,
    network::blockchain::Protocol protocol,
    network::blockchain::Transport network,
    network::blockchain::Transport subtype,
    ReadView key,
    ReadView bytes,
    std::uint16_t port,
    blockchain::Type chain,
    AddressTime lastConnected,
    const AddressServices& services,
    bool incoming,
    ReadView cookie,
    util::alloc::Strategy alloc) noexcept -> network::blockchain::Address;
// From a record: not incoming, no cookie; the record's id is not read, the
// identity is computed afresh. Protocol, network, subtype and each service
// keep the low byte of their number, the port the low 16 bits.
auto BlockchainAddress(
    const api::Crypto& crypto,
    const api::Factory& factory,
    const protobuf::BlockchainPeerAddress& record,
    util::alloc::Strategy alloc) noexcept -> network::blockchain::Address;
}  // namespace lumvex::factory
