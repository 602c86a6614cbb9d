#pragma once

// The input checks both secp256k1 providers make in the same order with the
// same texts, each a std::invalid_argument.

#include <string_view>

namespace lumvex
{
using ReadView = std::string_view;
}  // namespace lumvex

namespace lumvex::crypto::provider::secp256k1
{
// A secret scalar of 32 bytes: "missing scalar" for a null or empty view,
// "invalid scalar size: <size>" for another size.
auto check_scalar(ReadView scalar) noexcept(false) -> void;
// The inputs of a public-key tweak: "invalid public key" for a null or
// empty key, "invalid scalar" for a null or empty tweak, then "invalid
// scalar size: <size>" for a tweak other than 32 bytes.
auto check_tweak(ReadView publicKey, ReadView tweak) noexcept(false) -> void;
}  // namespace lumvex::crypto::provider::secp256k1
