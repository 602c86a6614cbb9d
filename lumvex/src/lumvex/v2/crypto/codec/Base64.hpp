#pragma once

// RFC 4648 Base64 over caller-sized buffers. The caller asks a length
// function for the buffer size first; neither coder checks the size it is
// given. Nothing here allocates or fails.

#include <cstdint>

namespace lumvex::crypto
{
// ((n + 2) / 3) * 4 + 1: the text and its terminating NUL. n must be at most
// 1,610,612,733.
auto Base64encode_len(std::int32_t n) noexcept -> std::int32_t;
// Writes 4 * ceil(n / 3) characters and a NUL; returns the count written
// including the NUL.
auto Base64encode(char* out, const char* in, std::int32_t n) noexcept -> std::int32_t;
// Upper bound of the decoded size plus one, counting the leading alphabet
// characters of `text` (any other byte ends the text).
auto Base64decode_len(const char* text) noexcept -> std::int32_t;
// Decodes the leading alphabet characters of `text`, writes a NUL after the
// bytes and returns their count (0 when the text starts outside the
// alphabet). Padding is neither needed nor checked.
auto Base64decode(char* out, const char* text) noexcept -> std::int32_t;
}  // namespace lumvex::crypto
