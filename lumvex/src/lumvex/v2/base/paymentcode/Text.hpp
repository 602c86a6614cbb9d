#pragma once

// The Base58Check text of a payment code and its way back to bytes. The text
// of a version 1 or 2 code is 116 characters beginning "PM"; of a version 3,
// 4 or 5 code, 53 characters beginning "PD".

#include <cstdint>
#include <memory_resource>
#include <string>
#include <string_view>

#include "lumvex/v2/base/paymentcode/Preimage.hpp"

namespace lumvex::api
{
class Crypto;
}  // namespace lumvex::api

namespace lumvex::base::paymentcode
{
// The text of a code; the empty text, after an error line, for a version
// other than 1 to 5 or when encoding fails.
auto Base58Text(
    const api::Crypto& crypto,
    Version version,
    bool bitmessage,
    ReadView key,
    ReadView chaincode,
    std::uint8_t bitmessageVersion,
    std::uint8_t bitmessageStream,
    std::pmr::polymorphic_allocator<char> alloc = {}) noexcept
    -> std::pmr::string;

// The chain code of a version 3 or 4 code: the double SHA-256 of its 33-byte
// key field, the only chain code their text can carry. Throws
// std::runtime_error "failed to hash key" when the hash service fails.
auto ImpliedChaincode(const api::Crypto& crypto, ReadView field) noexcept(false)
    -> std::string;

// The 81-byte form of a code's text. 35 decoded bytes beginning 0x22 with a
// version of 3 or more become that version's key with the double SHA-256 of
// the key field as chain code and no bitmessage; 81 bytes beginning 0x47 with
// version 1 or 2 are taken as they are; anything else gives the blank form
// (version 0). Throws std::runtime_error for text with a character outside
// the Base58 alphabet (which the encoder's decoder would drop), "failed to
// decode base58 from source input: "<text>"" for text that is not
// Base58Check, and "failed to hash key" when the hash service fails.
auto ParseBase58(const api::Crypto& crypto, std::string_view text) noexcept(
    false) -> Base58Preimage;
}  // namespace lumvex::base::paymentcode
