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
}  // namespace lumvex::blockchain::crypto
