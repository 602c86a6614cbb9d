#pragma once

// CurveZMQ key pairs and Z85 text (ZeroMQ RFC 32).

#include <string_view>

namespace lumvex
{
class Writer;
}  // namespace lumvex

namespace lumvex::network::zeromq
{
// A new key pair as two raw 32-byte keys.
auto CurveKeypair(Writer&& secretKey, Writer&& publicKey) noexcept -> bool;
// A new key pair as two 41-byte texts: 40 Z85 characters and a NUL.
auto CurveKeypairZ85(Writer&& secretKey, Writer&& publicKey) noexcept -> bool;
// Z85 text of the input, without a terminator; the input length must be a
// multiple of 4. An empty input gives an empty output and true.
auto RawToZ85(std::string_view input, Writer&& output) noexcept -> bool;
// Bytes of the Z85 input, whose length must be a non-zero multiple of 5; a
// NUL anywhere in it fails the text.
// nullTerminated says the caller guarantees a NUL right after the input.
auto Z85ToRaw(
    std::string_view input,
    Writer&& output,
    bool nullTerminated = false) noexcept -> bool;
}  // namespace lumvex::network::zeromq
