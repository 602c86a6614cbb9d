#pragma once

// Ed25519 key buffers: the fixed sizes, the size checks that turn loosely
// typed bytes into fixed-size views, the two scalar clamps and the
// arithmetic of BIP32-Ed25519 child keys (Khovratovich and Law).
//
// Every check returns a view over the caller's bytes (nothing is copied)
// or throws std::invalid_argument "incorrect <name> size: <found> vs
// required size: <required>", leaving the caller's memory untouched.
// Scalars, tweaks and field elements are little-endian.

#include <array>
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
class Secret;
}  // namespace lumvex::base

namespace lumvex::crypto::provider::ed25519
{
inline constexpr std::size_t pubkey_size_{32};
inline constexpr std::size_t scalar_size_{32};
inline constexpr std::size_t seckey_size_{64};
inline constexpr std::size_t hash_size_{64};
inline constexpr std::size_t signature_size_{64};

// An Edwards point in the RFC 8032 encoding.
using PubkeyView = std::span<const std::byte, pubkey_size_>;
using PubkeyWrite = std::span<std::byte, pubkey_size_>;
using ScalarView = std::span<const std::byte, scalar_size_>;
using ScalarWrite = std::span<std::byte, scalar_size_>;
// Subtype none: seed ‖ public key; subtype expanded: kL ‖ kR.
using SeckeyView = std::span<const std::byte, seckey_size_>;
using SeckeyWrite = std::span<std::byte, seckey_size_>;
// A SHA-512 output, or the tweak Z = ZL ‖ ZR of a child key.
using HashView = std::span<const std::byte, hash_size_>;
using HashWrite = std::span<std::byte, hash_size_>;
// R ‖ S.
using SignatureView = std::span<const std::byte, signature_size_>;

auto check_hash(ReadView in) noexcept(false) -> HashView;
auto check_hash(const base::Data& in) noexcept(false) -> HashView;
auto check_pubkey(ReadView in) noexcept(false) -> PubkeyView;
auto check_pubkey(const base::Data& in) noexcept(false) -> PubkeyView;
auto check_scalar(ReadView in) noexcept(false) -> ScalarView;
auto check_scalar(const base::Data& in) noexcept(false) -> ScalarView;
auto check_scalar(std::span<const std::byte> in) noexcept(false) -> ScalarView;
auto check_seckey(ReadView in) noexcept(false) -> SeckeyView;
auto check_seckey(const base::Data& in) noexcept(false) -> SeckeyView;
auto check_signature(ReadView in) noexcept(false) -> SignatureView;

// The writable forms never resize: the buffer must already have the size.
auto write_hash(base::Data& out) noexcept(false) -> HashWrite;
auto write_pubkey(base::Data& out) noexcept(false) -> PubkeyWrite;
auto write_pubkey(WriteBuffer& out) noexcept(false) -> PubkeyWrite;
auto write_pubkey(std::span<std::byte> out) noexcept(false) -> PubkeyWrite;
auto write_scalar(base::Data& out) noexcept(false) -> ScalarWrite;
auto write_scalar(WriteBuffer& out) noexcept(false) -> ScalarWrite;
auto write_scalar(std::span<std::byte> out) noexcept(false) -> ScalarWrite;
auto write_seckey(base::Data& out) noexcept(false) -> SeckeyWrite;
auto write_seckey(WriteBuffer& out) noexcept(false) -> SeckeyWrite;
auto write_seckey(std::span<std::byte> out) noexcept(false) -> SeckeyWrite;

// RFC 8032 and RFC 7748: bits 0 to 2 and 255 cleared, bit 254 set.
auto clamp_scalar(ScalarWrite scalar) noexcept -> void;
// BIP32-Ed25519 roots: as clamp_scalar, and bit 253 cleared as well (the
// paper rejects such a root; this library clears the bit instead).
auto clamp_scalar_bip39(ScalarWrite scalar) noexcept -> void;

// 8·ZL, where ZL is the first 28 bytes of zl (the left half of Z; bytes 28
// to 31 are ignored). The result is below 2^227.
auto get_tweak(std::span<const std::byte, 32> zl) noexcept(false)
    -> base::Secret;
// out = parent + tweak as a plain 256-bit integer (not reduced modulo ℓ).
// The parent must be a clamped scalar and the tweak a multiple of 8 below
// 2^227; anything else is a programming error that ends the process.
// Throws std::invalid_argument "scalar tweek overflow" on a carry out of
// bit 255, and hd::InvalidChild when the child must be discarded: its bit
// 255 is set or it is a multiple of ℓ. out may be written when it throws.
auto scalar_tweak(
    ScalarView parent,
    ScalarView tweak,
    ScalarWrite out) noexcept(false) -> void;
// out = (a + b) mod 2^256.
auto mod256_add(ScalarView a, ScalarView b, ScalarWrite out) noexcept -> void;
// The child kL ‖ kR of an expanded parent kL ‖ kR and a tweak Z. A child to
// discard throws std::runtime_error "BIP32-Ed25519: child key invalid
// (...), discard child"; the other errors of scalar_tweak pass through.
auto seckey_tweak(SeckeyView parent, HashView z, SeckeyWrite out) noexcept(
    false) -> void;
// The child A + [8·ZL]B of a parent point A. Throws std::runtime_error
// "BIP32-Ed25519: child key invalid (identity point), discard child" when
// the child is the neutral element, std::invalid_argument when the parent
// is no point or ZL is zero.
auto pubkey_tweak(PubkeyView parent, HashView z, PubkeyWrite out) noexcept(
    false) -> void;
auto is_scalar_zero_mod_l(ScalarView scalar) noexcept -> bool;
// The clamped-scalar invariants on the top bits: bit 255 clear, bit 254
// set. Ends the process otherwise.
auto verify_top_bits_ed25519(ScalarView scalar) noexcept -> void;
// Ends the process unless the low three bits of the byte are clear.
auto verify_divisible_by_eight(std::span<const std::byte, 1> low) noexcept
    -> void;
auto is_identity_point(std::span<const std::byte, 32> point) noexcept -> bool;

// Curve operations, through libsodium.
// The expanded form (SHA-512 of the seed, RFC clamp) of a subtype none key.
auto expand_secret(SeckeyView key) noexcept(false) -> base::Secret;
// out = a + b; throws std::invalid_argument when an input is no point.
auto pubkey_add(PubkeyView a, PubkeyView b, PubkeyWrite out) noexcept(false)
    -> void;
// [scalar]B with bit 255 of the scalar cleared and no other clamping;
// throws std::invalid_argument for a zero scalar or an identity result.
auto scalar_to_point(ScalarView scalar) noexcept(false)
    -> std::array<std::byte, pubkey_size_>;
}  // namespace lumvex::crypto::provider::ed25519

namespace lumvex::crypto::provider::sodium::ed25519
{
using provider::ed25519::PubkeyView;
using provider::ed25519::PubkeyWrite;
using provider::ed25519::ScalarView;
using provider::ed25519::SeckeyView;

// The expanded form kL ‖ kR of a subtype none key (RFC 8032 5.1.5).
auto expand_secret(SeckeyView key) noexcept(false) -> base::Secret;
// The 32-byte seed of a subtype none key.
auto secret_to_seed(SeckeyView key) noexcept(false) -> base::Secret;
// out = a + b, a point sum; the identity is a valid result.
auto pubkey_tweak(PubkeyView a, PubkeyView b, PubkeyWrite out) noexcept(false)
    -> void;
auto scalar_to_point(ScalarView scalar, PubkeyWrite out) noexcept(false)
    -> void;
auto scalar_to_point(ScalarView scalar) noexcept(false)
    -> std::array<std::byte, provider::ed25519::pubkey_size_>;
}  // namespace lumvex::crypto::provider::sodium::ed25519
