#pragma once

// The elements of a notification to a code of version 3 or more: A, the
// sender's blinding public key; F, which names the recipient by its locator;
// G, the rest of the sender's blinded code. By the sender's version:
//
//   1, 2: F = 0x04, locator (32), blinded bytes 0 to 31 (65 bytes);
//         G = 0x04, blinded bytes 32 to 79, 16 padding bytes (65 bytes)
//   3, 4: F = 0x02, locator (33 bytes); G = the blinded key field (33 bytes)
//   5:    F = the locator (32 bytes); G = the blinded Ed25519 key, bytes 1 to
//         32 of the key field (32 bytes)

#include <string>
#include <string_view>
#include <utility>

#include "lumvex/v2/base/paymentcode/Preimage.hpp"

namespace lumvex::base::paymentcode
{
// F and G from the recipient's locator for the sender's version, the
// blinded code (80 bytes for versions 1 and 2, the 33-byte key field
// otherwise) and, for versions 1 and 2, 16 padding bytes. Throws
// std::runtime_error "Failed to copy locator" for a locator that is not 32
// bytes, "Invalid blinded payment code" for a blinded code or padding of
// the wrong size, and std::invalid_argument "undefined version: <v>" for a
// version other than 1 to 5.
auto NotificationElements(
    Version sender,
    ReadView locator,
    ReadView blinded,
    ReadView padding) noexcept(false) -> std::pair<std::string, std::string>;

// The blinded code F and G carry: versions 1 and 2 need F and G of 65 bytes
// each ("Invalid elementF (<n>) bytes", "Invalid elementG (<n>) bytes") and
// give 80 bytes; the others take a G of 32 bytes behind a zero byte and one
// of 33 bytes as it is, and refuse any other G the same way.
auto BlindedFromElements(Version sender, ReadView F, ReadView G) noexcept(false)
    -> std::string;
}  // namespace lumvex::base::paymentcode
