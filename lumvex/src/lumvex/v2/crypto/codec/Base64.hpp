#pragma once

// RFC 4648 Base64 over caller-sized buffers. The caller asks a length
// function for the buffer size first; neither coder checks the size it is
// given. Nothing here allocates or fails.

#include <cstddef>
#include <cstdint>

namespace lumvex::crypto
{
// The most input bytes the encoder takes: the largest n for which n + 2 and
// the encoded length with its NUL (2,147,483,645) fit a signed 32-bit length.
inline constexpr std::size_t Base64encode_max{1'610'612'733U};
// The most leading alphabet characters the decoder takes: the largest count
// c for which c + 3 fits a signed 32-bit length.
inline constexpr std::size_t Base64decode_max{2'147'483'644U};

// Whether the encoder takes n input bytes. Callers holding larger inputs
// must refuse them: the coders do not check.
constexpr auto Base64encode_fits(std::size_t n) noexcept -> bool
{
    return n <= Base64encode_max;
}
// Whether the decoder takes a text of n characters.
constexpr auto Base64decode_fits(std::size_t n) noexcept -> bool
{
    return n <= Base64decode_max;
}

// ((n + 2) / 3) * 4 + 1: the text and its terminating NUL. n must be at most
// Base64encode_max.
auto Base64encode_len(std::int32_t n) noexcept -> std::int32_t;
// Writes 4 * ceil(n / 3) characters and a NUL; returns the count written
// including the NUL.
auto Base64encode(char* out, const char* in, std::int32_t n) noexcept
    -> std::int32_t;
// Upper bound of the decoded size plus one, counting the leading alphabet
// characters of `text` (any other byte ends the text); at most
// Base64decode_max of them.
auto Base64decode_len(const char* text) noexcept -> std::int32_t;
// Decodes the leading alphabet characters of `text`, writes a NUL after the
// bytes and returns their count (0 when the text starts outside the
// alphabet). Padding is neither needed nor checked.
auto Base64decode(char* out, const char* text) noexcept -> std::int32_t;
}  // namespace lumvex::crypto
