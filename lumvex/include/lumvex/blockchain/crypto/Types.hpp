#pragma once

// The vocabulary of a wallet's block-chain accounts.

#include <cstdint>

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

// The address forms a wallet may offer on a chain. Stored: never renumber.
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
}  // namespace lumvex::blockchain::crypto
