#pragma once

// Memory locking, wiping and random filling through libsodium, SipHash keys
// for hashing values into in-memory tables, and the libsodium conversions of
// Ed25519 keys.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "lumvex/crypto/Types.hpp"

namespace lumvex
{
using ReadView = std::string_view;
class WriteBuffer;
class Writer;
}  // namespace lumvex

namespace lumvex::api::crypto
{
class Hash;
}  // namespace lumvex::api::crypto

namespace lumvex::base
{
class Data;
}  // namespace lumvex::base

namespace lumvex::util::alloc
{
struct Strategy;
}  // namespace lumvex::util::alloc

namespace lumvex::crypto::provider
{
using SiphashKey = std::array<unsigned char, 16>;

// Locks the buffer against swapping: true when the system did so.
auto memlock(WriteBuffer& buffer) noexcept -> bool;
auto memlock(WriteBuffer&& buffer) noexcept -> bool;
// Unlocks (and wipes) the buffer.
auto memunlock(WriteBuffer& buffer) noexcept -> bool;
// Overwrites with zeros in a way the optimiser keeps.
auto memzero(WriteBuffer& buffer) noexcept -> bool;
auto memzero(WriteBuffer&& buffer) noexcept -> bool;
auto randomize(WriteBuffer& buffer) noexcept -> bool;
auto randomize(WriteBuffer&& buffer) noexcept -> bool;

auto blank_siphash_key() noexcept -> const SiphashKey&;
auto random_siphash_key() noexcept -> SiphashKey;
// The first min(size, 16) bytes of a valid view, zero-padded.
auto to_siphash_key(ReadView key) noexcept -> SiphashKey;
// SipHash-2-4 of the data, the 8 output bytes read little-endian.
auto siphash_2_4(const SiphashKey& key, ReadView data) noexcept
    -> std::uint64_t;
auto siphash_2_4(ReadView data) noexcept -> std::uint64_t;

// The Ed25519 key pair made from seed (subtype none only): a seed of 32
// bytes is used as it is, any other non-empty seed is first hashed to 32
// bytes with unkeyed BLAKE2b. secretKey receives libsodium's 64-byte secret
// key (seed followed by public key), publicKey the 32-byte public key.
// False, with an error line, for an empty seed, another subtype or a writer
// that refuses the size. The hash front end, the second view and alloc are
// not used.
auto deterministic_ed25519_keypair(
    const api::crypto::Hash& hash,
    asymmetric::Subtype subtype,
    ReadView seed,
    ReadView unused,
    Writer&& secretKey,
    Writer&& publicKey,
    util::alloc::Strategy& alloc) noexcept -> bool;
// The X25519 secret scalar and public key (32 bytes each) of an Ed25519 key
// pair of subtype none, by libsodium's conversions. False, with an error
// line, for another subtype, a key of the wrong size, a public key libsodium
// refuses (small order, not on the curve) or a writer that refuses 32 bytes.
auto ed25519_to_curve25519(
    asymmetric::Subtype subtype,
    ReadView secretKey,
    ReadView publicKey,
    Writer&& secretOut,
    Writer&& publicOut) noexcept -> bool;
}  // namespace lumvex::crypto::provider

namespace lumvex::crypto::provider::sodium
{
// The bytes of data as the unsigned bytes that C routines take.
auto write(base::Data& data) noexcept -> unsigned char*;
}  // namespace lumvex::crypto::provider::sodium
