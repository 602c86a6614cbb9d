#pragma once

// Bech32 (BIP-173) and Bech32m (BIP-350), and segwit addresses on top.
// Nothing here throws or logs; failures come back as the invalid result,
// version -1 or the empty string.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace bech32
{
enum class Encoding : int
{
    invalid = 0,
    bech32 = 1,
    bech32m = 2,
};

struct DecodeResult
{
    Encoding encoding{Encoding::invalid};
    std::string hrp{};
    std::vector<std::uint8_t> data{};
};

// The hrp as given, "1", the 5-bit values and the six checksum characters.
// A value of 32 or more cannot be written and gives the empty string.
auto encode(
    const std::string& hrp,
    const std::vector<std::uint8_t>& values,
    Encoding encoding) -> std::string;
auto decode(const std::string& str) -> DecodeResult;
}  // namespace bech32

namespace segwit_addr
{
// The address, or the empty string when the result would not decode.
auto encode(
    const std::string& hrp,
    int version,
    const std::vector<std::uint8_t>& program) -> std::string;
// (witness version, program), or (-1, empty). `hrp` is compared exactly and
// must be lower case.
auto decode(const std::string& hrp, const std::string& address)
    -> std::pair<int, std::vector<std::uint8_t>>;
}  // namespace segwit_addr
