#pragma once

// Bitcoin's Base58 arithmetic: the big-endian base-58 number of the bytes,
// each leading zero byte written as "1". Checksums, filters, error reporting
// and the length limit belong to the encoding front end: both directions
// take time quadratic in the length.

#include <string>
#include <vector>

namespace bitcoin_base58
{
// [begin, end) as Base58 text; a null pointer gives the empty text.
auto EncodeBase58(const unsigned char* begin, const unsigned char* end) -> std::string;
// Decodes NUL-terminated text, allowing whitespace only around it. On
// success replaces `out` and returns true; on failure leaves `out` alone.
auto DecodeBase58(const char* text, std::vector<unsigned char>& out) -> bool;
}  // namespace bitcoin_base58
