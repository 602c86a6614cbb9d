#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace lumvex::base
{
// One byte from a pair of characters, read as the C library's strtol reads
// them with base 16 (leading white space and a sign accepted, conversion
// stops at the first non-digit, no digit gives 0), keeping the low 8 bits.
auto hex_pair(char high, char low) noexcept -> std::byte;

// True when text starts with "0x" or "0X".
constexpr auto has_hex_prefix(std::string_view text) noexcept -> bool
{
    return (2u <= text.size()) && ('0' == text[0]) &&
           (('x' == text[1]) || ('X' == text[1]));
}

// Decodes hex digits (no prefix) into out, which must hold
// (digits.size() + 1) / 2 bytes; an odd count reads as if a "0" led it.
auto decode_hex_digits(
    std::string_view digits,
    std::span<std::byte> out) noexcept -> void;
}  // namespace lumvex::base
