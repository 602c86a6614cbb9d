#pragma once

// X25519 through libsodium: the Curve25519 sub-provider of the libsodium
// provider (random key pairs and shared secrets, no signatures), and the
// conversions of Ed25519 keys to X25519 keys that the Ed25519 providers and
// HD derivation share. Keys are 32 little-endian bytes each.

#include <array>
#include <cstddef>
#include <span>

#include "lumvex/v2/crypto/provider/sodium/Asymmetric.hpp"

namespace lumvex::api
{
class Crypto;
}  // namespace lumvex::api

namespace lumvex::base
{
class Secret;
}  // namespace lumvex::base

namespace lumvex::crypto::provider::curve25519
{
// The conversions throw std::invalid_argument for a subtype they do not
// know and std::runtime_error when libsodium refuses the key; they do not
// log.

// The X25519 u-coordinate of an Ed25519 public key. libsodium refuses
// points of small order, points outside the main subgroup and encodings
// that are no point.
auto from_ed25519_pubkey(std::span<const std::byte, 32> key) noexcept(false)
    -> std::array<std::byte, 32>;
auto from_ed25519_pubkey(
    std::span<const std::byte, 32> key,
    std::span<std::byte, 32> out) noexcept(false) -> void;
// The X25519 secret scalar of an Ed25519 secret key: kL as it stands for
// subtype expanded, the clamped first half of SHA-512 of the seed for
// subtype none.
auto from_ed25519_seckey(
    asymmetric::Subtype subtype,
    std::span<const std::byte, 64> key) noexcept(false) -> base::Secret;
auto from_ed25519_seckey(
    asymmetric::Subtype subtype,
    std::span<const std::byte, 64> key,
    std::span<std::byte, 32> out) noexcept(false) -> void;
// X25519(secret, 9); only subtype none.
auto secret_to_public(
    asymmetric::Subtype subtype,
    std::span<const std::byte, 32> secret,
    std::span<std::byte, 32> out) noexcept(false) -> void;
}  // namespace lumvex::crypto::provider::curve25519

namespace lumvex::crypto::provider::sodium
{
class Curve25519 final : public AsymmetricProvider
{
public:
    // Builds the provider on the strategy's result allocator and registers
    // it under Curve25519. Throws std::runtime_error when the map already
    // holds one (the new provider is destroyed, the old one stays).
    static auto Init(
        const api::Crypto& crypto,
        AsymmetricMap& map,
        util::alloc::Strategy& alloc) noexcept(false) -> void;
    // X25519(secret, 9); throws std::invalid_argument when libsodium fails.
    static auto private_to_public(
        std::span<const std::byte, 32> secret,
        std::span<std::byte, 32> out) noexcept(false) -> void;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;
    // A random secret key with the BIP32-Ed25519 clamp (so bit 253 is clear
    // as well) and its public key, 32 bytes each. Only subtype none; the
    // role, the parameters and the last writer are not used.
    using AsymmetricPrivate::RandomKeypair;
    auto RandomKeypair(
        asymmetric::Subtype subtype,
        Writer&& privateKey,
        Writer&& publicKey,
        asymmetric::Role role,
        const crypto::Parameters& parameters,
        util::alloc::Strategy& alloc,
        Writer&& unused) const noexcept -> bool final;
    // X25519 of privateKey and the peer's publicKey; both styles give the
    // same 32 bytes. False, with an error line, for a key of the wrong
    // size, another style and a result of all zeros (a peer key of small
    // order).
    auto SharedSecret(
        asymmetric::Subtype subtype,
        ReadView publicKey,
        ReadView privateKey,
        SecretStyle style,
        base::Secret& output,
        util::alloc::Strategy& alloc) const noexcept -> bool final;

    explicit Curve25519(allocator_type alloc) noexcept;
    Curve25519(const Curve25519&) = delete;
    Curve25519(Curve25519&&) = delete;
    auto operator=(const Curve25519&) -> Curve25519& = delete;
    auto operator=(Curve25519&&) -> Curve25519& = delete;
    ~Curve25519() final;
};
}  // namespace lumvex::crypto::provider::sodium
