#pragma once

// The vocabulary the chain table shares with the peer-to-peer layer: peer
// protocols, the kinds of network address a peer is reached at, the chain
// codes of internal messages and the address kinds of notary endpoints.
// Their numbers are stored and exchanged: never renumber.

#include <cstdint>

namespace lumvex::network
{
// The address kinds of notary endpoints.
enum class AddressType : std::uint8_t
{
    Error = 0,
    IPV4 = 1,
    IPV6 = 2,
    Onion2 = 3,
    EEP = 4,
    Inproc = 5,
    Unix = 6,
    Onion3 = 7,
    LVDHT = 8,
};
}  // namespace lumvex::network

namespace lumvex::network::blockchain
{
// Which peer protocol reaches a chain.
enum class Protocol : std::uint8_t
{
    lvdht = 0,
    txo = 1,
    evm = 2,
    unknown = 255,
};

// The kind of network address of a peer; zmq endpoints name the kind of the
// address underneath as their subtype.
enum class Transport : std::uint8_t
{
    invalid = 0,
    ipv4 = 1,
    ipv6 = 2,
    onion2 = 3,
    onion3 = 4,
    eep = 5,
    cjdns = 6,
    zmq = 7,
};
}  // namespace lumvex::network::blockchain

namespace lumvex::network::blockchain::txo
{
// The library's own peer services, the same on every chain.
enum class Service : std::uint8_t
{
    None = 0,
    Avalanche = 1,
    BitcoinCash = 2,
    Bloom = 3,
    CompactFilters = 4,
    Graphene = 5,
    Limited = 6,
    Network = 7,
    Segwit2X = 8,
    UTXO = 9,
    WeakBlocks = 10,
    Witness = 11,
    XThin = 12,
    XThinner = 13,
};
}  // namespace lumvex::network::blockchain::txo

namespace lumvex::network::blockchain::txo::message
{
// A service bit of version and address messages: value k stands for bit k-1
// of the 64-bit services field, 0 for no bit. What a bit means depends on the
// chain (the chain table translates it).
enum class Service : std::uint8_t
{
    None = 0,
};
}  // namespace lumvex::network::blockchain::txo::message
