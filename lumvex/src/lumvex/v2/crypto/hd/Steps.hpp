#pragma once

// The keyed-hash steps of the node variants that are not BIP-32: what each
// hashes, under which key, and how a root is cut from the output. The nodes
// add the key arithmetic (the providers') and the bookkeeping of the tree.

#include <cstddef>
#include <span>
#include <string_view>

#include "lumvex/base/Secret.hpp"
#include "lumvex/crypto/Types.hpp"
#include "lumvex/crypto/hd/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::api::crypto
{
class Hash;
}  // namespace lumvex::api::crypto

namespace lumvex::crypto::hd
{
// True for an index with bit 31 set.
constexpr auto is_hardened(Index index) noexcept -> bool
{
    return 0u != (index & 0x80000000u);
}

// Throws std::invalid_argument "invalid entropy size (<size>)" outside
// [minimum, maximum].
auto check_entropy(
    ReadView entropy,
    std::size_t minimum,
    std::size_t maximum) noexcept(false) -> void;
// HMAC-SHA512 of data under key into out (64 bytes); throws
// std::runtime_error with the given text when the hash fails.
auto hmac_sha512(
    const api::crypto::Hash& hash,
    ReadView key,
    ReadView data,
    std::span<std::byte, 64> out,
    std::string_view error) noexcept(false) -> void;
// Throws std::runtime_error "invalid <key algorithm> scalar value" when no
// byte is set.
auto check_not_zero(ReadView bytes, asymmetric::Algorithm key) noexcept(false)
    -> void;
}  // namespace lumvex::crypto::hd

namespace lumvex::crypto::hd::ed25519
{
// The checks of the Ed25519 node constructors, in the order they run; each
// throws std::invalid_argument naming the item and its size.
// Import of a public node: "invalid ed25519 public key size: <n>".
auto check_import(ReadView publicKey) noexcept(false) -> void;
// Import of a secret node: "scalar present but not expected", "invalid
// ed25519 secret key size: <n>", "witness present but not expected", and a
// public key that is neither empty nor 32 bytes.
auto check_import(
    ReadView scalar,
    ReadView secretKey,
    ReadView witness,
    ReadView publicKey) noexcept(false) -> void;
// A child with secret material: "wrong size for ed25519 secret key: <n>",
// the scalar and witness as above, "wrong size for ed25519 chain code:
// <n>", then "wrong size for ed25519 public key: <n>" when one is given.
auto check_child(
    ReadView secretKey,
    bool hasScalar,
    bool hasWitness,
    ReadView chaincode,
    const ReadView* publicKey) noexcept(false) -> void;
// An imported expanded secret key whose kL is no clamped scalar (bits 0 to
// 2 and 255 clear, bit 254 set): "invalid ed25519 secret key: kL is not a
// clamped scalar". Roots and children always are; the child arithmetic
// treats anything else as a programming error.
auto check_expanded(ReadView secretKey) noexcept(false) -> void;
// A public-only child: the public key, then the chain code.
auto check_child(ReadView publicKey, ReadView chaincode) noexcept(false)
    -> void;
}  // namespace lumvex::crypto::hd::ed25519

namespace lumvex::crypto::hd::evernym
{
struct Root
{
    // kL (clamped) then kR.
    base::Secret secret_key_;
    base::Secret chain_code_;
};

// Entropy of 16 to 64 bytes under two labelled HMAC-SHA512 keys: one gives
// the expanded secret key, the last half of the other the chain code.
auto root(const api::crypto::Hash& hash, ReadView entropy) noexcept(false)
    -> Root;
// prefix ‖ data ‖ index as 4 bytes little-endian.
auto input(std::byte prefix, ReadView data, Index index) noexcept(false)
    -> base::Secret;
// The prefixes of Z and of the chain code: 00 and 01 for a hardened index
// (over the secret key), 02 and 03 otherwise (over the public key).
auto z_prefix(Index index) noexcept -> std::byte;
auto c_prefix(Index index) noexcept -> std::byte;
}  // namespace lumvex::crypto::hd::evernym

namespace lumvex::crypto::hd::sodium
{
// 68 bytes: a hardened index takes the 64-byte secret key and the index as
// 4 bytes big-endian; any other the 32-byte public key, the index and 32
// zero bytes. Throws std::invalid_argument for a key of another size.
auto input(ReadView key, Index index) noexcept(false) -> base::Secret;
}  // namespace lumvex::crypto::hd::sodium

namespace lumvex::crypto::hd::cprng
{
// The KMAC key of a root: "RSA", "ML-DSA" or "ML-KEM"; throws
// std::invalid_argument "unsupported asymmetric key type: <algorithm>" for
// any other key algorithm.
auto salt(asymmetric::Algorithm key) noexcept(false) -> std::string_view;
// KMAC-256 of data under key, as many bytes as out holds; throws
// std::runtime_error "failed to calculate node".
auto kmac(
    const api::crypto::Hash& hash,
    ReadView key,
    ReadView data,
    std::span<std::byte> out,
    util::alloc::Strategy& alloc) noexcept(false) -> void;
// The 64-byte secret key then the index as 4 bytes big-endian.
auto input(ReadView secretKey, Index index) noexcept(false) -> base::Secret;
}  // namespace lumvex::crypto::hd::cprng
