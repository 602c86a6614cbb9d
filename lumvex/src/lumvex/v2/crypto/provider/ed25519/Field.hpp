#pragma once

// Arithmetic modulo p = 2^255 − 19 on arbitrary-precision integers, for
// mapping an Ed25519 public key to its X25519 form. Bytes are little-endian.

#include <boost/multiprecision/cpp_int.hpp>
#include <cstddef>
#include <span>

namespace lumvex::crypto::provider::ed25519
{
using Integer = boost::multiprecision::cpp_int;

// p = 2^255 − 19.
auto modulus() noexcept -> const Integer&;
// The integer whose little-endian bytes are given, of any length.
auto load_le(std::span<const std::byte> in) noexcept(false) -> Integer;
// value mod p (non-negative), little-endian, into every byte of out.
auto store_le(Integer value, std::span<std::byte> out) noexcept(false) -> void;
// base^exponent mod p, for a non-negative exponent.
auto pow_mod(Integer base, Integer exponent) noexcept(false) -> Integer;
// x^−1 mod p; throws std::invalid_argument "zero denominator" when x is a
// multiple of p.
auto invert(const Integer& x) noexcept(false) -> Integer;
}  // namespace lumvex::crypto::provider::ed25519
