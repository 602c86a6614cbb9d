#pragma once

// Native quantities of EVM chains as their nodes write them: "0x" and
// hexadecimal digits.

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace lumvex
{
class Writer;
}  // namespace lumvex

namespace lumvex::base
{
class Amount;
}  // namespace lumvex::base

namespace lumvex
{
// The byte of two hexadecimal digits ("0" to "9", "a" to "f", "A" to "F").
auto decode_hex(std::byte high, std::byte low) noexcept -> std::byte;
// Decodes the digits of text (an optional "0x" or "0X" prefix removed) into
// the last ceil(n / 2) bytes of out, an odd count giving its first digit a
// byte of its own; the bytes before them are left as they are. False when
// out is too short or a character is not a digit. Nothing to decode
// succeeds without writing.
auto decode_hex(std::string_view text, std::span<std::byte> out) noexcept
    -> bool;
}  // namespace lumvex

namespace lumvex::blockchain::style::evm
{
// "0x" and the whole-number part in lower-case hexadecimal without leading
// zeros ("0x0" for zero). False, writing nothing, for a negative amount.
auto amount_to_native(const base::Amount& amount, Writer&& out) noexcept
    -> bool;
// The amount of at most 64 hexadecimal digits after an optional "0x" or
// "0X"; no digits is zero. Nothing for longer text or a character that is
// not a digit.
auto native_to_amount(std::string_view text) noexcept
    -> std::optional<base::Amount>;
}  // namespace lumvex::blockchain::style::evm
