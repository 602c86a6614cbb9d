#pragma once

// Curve25519 (X25519) key buffers: every public key, secret key and scalar
// is 32 bytes. Each function returns a view over the caller's bytes
// (nothing is copied) or throws std::invalid_argument "incorrect <name>
// size: <found> vs required size: 32", leaving the caller's memory
// untouched. Only the size is tested: no clamping, range or point checks.

#include <cstddef>
#include <span>
#include <string_view>

namespace lumvex
{
using ReadView = std::string_view;
class WriteBuffer;
}  // namespace lumvex

namespace lumvex::base
{
class Data;
}  // namespace lumvex::base

namespace lumvex::crypto::provider::curve25519
{
inline constexpr std::size_t key_size_{32};

using KeyView = std::span<const std::byte, key_size_>;
using KeyWrite = std::span<std::byte, key_size_>;

auto check_pubkey(ReadView in) noexcept(false) -> KeyView;
auto check_seckey(ReadView in) noexcept(false) -> KeyView;
// The same test as check_seckey, with its error text.
auto check_scalar(std::span<const std::byte> in) noexcept(false) -> KeyView;
auto write_pubkey(base::Data& out) noexcept(false) -> KeyWrite;
auto write_pubkey(WriteBuffer& out) noexcept(false) -> KeyWrite;
auto write_pubkey(std::span<std::byte> out) noexcept(false) -> KeyWrite;
auto write_scalar(WriteBuffer& out) noexcept(false) -> KeyWrite;
auto write_scalar(std::span<std::byte> out) noexcept(false) -> KeyWrite;
auto write_seckey(std::span<std::byte> out) noexcept(false) -> KeyWrite;
}  // namespace lumvex::crypto::provider::curve25519
