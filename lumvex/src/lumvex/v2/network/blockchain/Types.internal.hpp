#pragma once

// Names, sizes and frame forms of the peer-to-peer vocabulary
// (lumvex/network/blockchain/Types.hpp), the chain code of internal
// messages and the process-wide peer numbering. The name and size tables are
// constants: printing allocates nothing.

#include <cstddef>
#include <optional>
#include <string_view>

#include "lumvex/blockchain/Types.hpp"
#include "lumvex/network/blockchain/Types.hpp"
#include "lumvex/protobuf/Types.hpp"

namespace lumvex::blockchain::crypto
{
// A chain's BIP-44 coin type as internal messages carry it.
enum class Bip44Type : std::uint32_t;
}  // namespace lumvex::blockchain::crypto

namespace lumvex::network::blockchain
{
// The network byte of a chain's code in internal messages.
enum class Subchain : std::uint8_t;
}  // namespace lumvex::network::blockchain

namespace lumvex::network::zeromq
{
class Message;
}  // namespace lumvex::network::zeromq

namespace lumvex::network::blockchain
{
// "lvdht", "txo", "evm", "unknown" (255); any other value prints as
// "unknown blockchain::Protocol".
auto print(Protocol value) noexcept -> std::string_view;
// "invalid", "ipv4", "ipv6", "onion2", "onion3", "eep", "cjdns", "zmq"; any
// other value prints as "unknown blockchain::Transport".
auto print(Transport value) noexcept -> std::string_view;
// The size of an address of the kind: 4, 16, 10, 32, 32, 16 bytes; none for
// invalid, zmq and values outside the enumeration.
auto expected_address_size(Transport value) noexcept
    -> std::optional<std::size_t>;

// Appends the chain's two frames: its BIP-44 coin type (4 bytes, unsigned,
// little-endian) and its network byte. A chain without a parameter row
// appends nothing and logs it.
auto encode(lumvex::blockchain::Type chain, zeromq::Message& out) noexcept
    -> void;
// The chain named by body frames 1 and 2 of a message whose body holds at
// least 5 frames; when the code is shared the first chain of the chain
// table keeps it. Anything else gives UnknownBlockchain and an error line.
auto decode(const zeromq::Message& in) noexcept -> lumvex::blockchain::Type;

// A new peer number; the first is 0. Safe from any thread.
auto next_peer_id() noexcept -> int;
}  // namespace lumvex::network::blockchain

namespace lumvex::network
{
// "ipv4", "ipv6", "onion2", "eep", "inproc", "unix", "onion3", "LVDHT";
// Error and values above 8 print as "unknown lumvex::network::AddressType".
auto print(AddressType value) noexcept -> std::string_view;
// 0 to 8 map to the same number; anything else to 0.
auto translate(AddressType value) noexcept -> protobuf::AddressType;
}  // namespace lumvex::network

namespace lumvex::protobuf
{
// 0 to 8 map to the same number; anything else to 0.
auto translate(AddressType value) noexcept -> network::AddressType;
}  // namespace lumvex::protobuf
