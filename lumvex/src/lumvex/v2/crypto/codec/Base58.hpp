#pragma once

// Bitcoin's Base58 arithmetic: the big-endian base-58 number of the bytes,
// each leading zero byte written as "1". Checksums, filters, error reporting
// and the length limit belong to the encoding front end: both directions
// take time quadratic in the length.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace bitcoin_base58
{
// The most characters the Base58 text of size bytes takes.
constexpr auto MaxEncodedSize(std::size_t size) noexcept -> std::size_t
{
    return size * 138U / 100U + 1U;
}
// [begin, end) as Base58 text; a null pointer gives the empty text.
auto EncodeBase58(const unsigned char* begin, const unsigned char* end)
    -> std::string;
// The same text written to out, which has room for MaxEncodedSize(end -
// begin) characters and serves as the arithmetic's scratch space; returns
// the length of the text. A null pointer gives the empty text.
auto EncodeBase58(
    const unsigned char* begin,
    const unsigned char* end,
    char* out) noexcept -> std::size_t;
// Decodes NUL-terminated text, allowing whitespace only around it. On
// success replaces `out` and returns true; on failure leaves `out` alone.
auto DecodeBase58(const char* text, std::vector<unsigned char>& out) -> bool;
// True when every character of text is one of the alphabet's 58 (so the
// empty text is true): what the strict readers of keys, payment codes and
// identifiers ask before they decode, since the front end's Base58Check
// decoder drops any other character.
auto IsBase58(std::string_view text) noexcept -> bool;
}  // namespace bitcoin_base58
