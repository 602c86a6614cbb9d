#pragma once

#include <cstddef>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lumvex::test
{
// Hex text of expected values, independent of the code under test.

// Lower-case hex of the bytes.
auto Hex(std::span<const std::byte> bytes) -> std::string;

// Lower-case hex of any contiguous bytes (std::string, std::vector, arrays
// and spans of char, unsigned char, std::uint8_t or std::byte).
template <typename Bytes>
requires(sizeof(*std::data(std::declval<const Bytes&>())) == 1U) auto Hex(
    const Bytes& bytes) -> std::string
{
    return Hex(std::as_bytes(std::span{std::data(bytes), std::size(bytes)}));
}

// The bytes of hex text (either case). Text of odd length or with a
// character that is not a hex digit fails the running test and gives the
// bytes decoded before it.
auto Unhex(std::string_view hex) -> std::vector<unsigned char>;
auto UnhexString(std::string_view hex) -> std::string;
auto UnhexBytes(std::string_view hex) -> std::vector<std::byte>;
}  // namespace lumvex::test
