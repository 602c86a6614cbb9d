#pragma once

// The vocabulary of a wallet's block-chain accounts.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/token/Types.hpp"
#include "lumvex/contract/UnitType.hpp"

namespace lumvex::api
{
class Crypto;
class Factory;
}  // namespace lumvex::api

namespace lumvex::blockchain::transaction
{
class Hash;
}  // namespace lumvex::blockchain::transaction

namespace lumvex::crypto::hd
{
class Path;
}  // namespace lumvex::crypto::hd

namespace lumvex::network::zeromq
{
class Frame;
class Message;
}  // namespace lumvex::network::zeromq

namespace lumvex::blockchain::crypto
{
// The derivation standard of an HD subaccount; each value is its BIP number.
// Stored in records: never renumber.
enum class HDProtocol : std::uint16_t
{
    Invalid = 0,
    BIP32 = 32,
    BIP44 = 44,
    BIP49 = 49,
    BIP84 = 84,
};

// The subchain of an element within its subaccount. 5 to 8 are the
// notification subchains, one per payment-code version. Stored: never
// renumber.
enum class Subchain : std::uint8_t
{
    Invalid = 0,
    Internal = 1,
    External = 2,
    Incoming = 3,
    Outgoing = 4,
    NotificationV3 = 5,
    NotificationV1 = 6,
    NotificationV2 = 7,
    NotificationV4 = 8,
    None = 255,
};

// Stored: never renumber.
enum class SubaccountType : std::uint16_t
{
    Invalid = 0,
    HD = 1,
    PaymentCode = 2,
    Imported = 3,
    Notification = 65535,
};

// Stored: never renumber.
enum class AddressStyle : std::uint16_t
{
    Unknown = 0,
    P2PKH = 1,
    P2SH = 2,
    P2WPKH = 3,
    P2WSH = 4,
    P2TR = 5,
    Ethereum = 6,
};

// What an account or subaccount is for: a chain, or a token on a chain.
using Target = std::variant<blockchain::Type, blockchain::token::Descriptor>;

// The printed names; a value without a name prints as the name of 0
// ("Unknown" for AddressStyle, "invalid" for the others).
auto print(AddressStyle value) noexcept -> std::string_view;
auto print(HDProtocol value) noexcept -> std::string_view;
auto print(SubaccountType value) noexcept -> std::string_view;
auto print(Subchain value) noexcept -> std::string_view;
// True for the notification subchains, 5 to 8.
auto is_notification(Subchain value) noexcept -> bool;
// The chain of a target: the chain itself, or the token's host.
auto base_chain(const Target& target) noexcept -> blockchain::Type;
// Appends the byte form: the chain as 4 bytes little-endian; for a token
// also its type (4 bytes little-endian) and its 32-byte id.
auto serialize(const Target& target, std::string& out) noexcept -> void;
// Appends three frames: the chain (4 bytes) and two empty frames, or the
// chain, the token type (4 bytes) and the 32-byte token id.
auto serialize(const Target& target, network::zeromq::Message& out) noexcept
    -> void;
// Reads the three frames serialize wrote: a token when the third is 32
// bytes long, else the chain. Any other number of frames ends the process;
// a chain or type frame that is not 4 bytes throws std::runtime_error.
auto deserialize(std::span<const network::zeromq::Frame> frames) noexcept(false)
    -> Target;
// A chain prints as its display name; a token as its unit's name, " on ",
// the chain's name and, in parentheses, its standard and its id in hex
// without trailing zero bytes.
auto print(const Target& target) noexcept -> std::string;
// The unit of the chain, or of the token.
auto target_to_unit(const Target& target) noexcept
    -> contract::unittype::UnitType;
// The id of a transaction's item in an activity thread: one per chain and
// transaction, the same for every nym.
auto blockchain_thread_item_id(
    const api::Crypto& crypto,
    const api::Factory& factory,
    blockchain::Type chain,
    const blockchain::transaction::Hash& txid) noexcept -> base::Identifier;
// The standard an HD path follows, by its first child.
auto get_standard(const lumvex::crypto::hd::Path& path) noexcept -> HDProtocol;
// The protocol's name, ": ", then the path without its seed.
auto get_name(const lumvex::crypto::hd::Path& path, HDProtocol standard)
    -> std::string;
}  // namespace lumvex::blockchain::crypto
