#pragma once

// Ed25519 through libsodium: random key pairs, public keys, pure Ed25519
// signatures (RFC 8032) in the legacy format, X25519 keys and shared
// secrets of Ed25519 keys, and BIP32-Ed25519 child keys.
//
// Secret keys are 64 bytes: seed and public key (subtype none), or kL and
// kR (subtype expanded, which only the public-key, tweak and X25519
// operations take; signing needs subtype none). Public keys are 32 bytes,
// signatures 64, tweaks the 64-byte Z of BIP32-Ed25519.
//
// Every operation that answers bool logs what it refuses at error level and
// answers false; a writer that was reserved before the failure keeps its
// bytes. sign_legacy and verify_legacy throw instead, for Asymmetric::Sign
// and Asymmetric::Verify to log.

#include "lumvex/v2/crypto/provider/sodium/Asymmetric.hpp"

namespace lumvex::api
{
class Crypto;
}  // namespace lumvex::api

namespace lumvex::crypto::provider::sodium
{
// What every Ed25519 provider built on libsodium's curve operations shares
// (the Botan one too). Both throw what they refuse: a key of the wrong
// size, a subtype other than none and expanded ("unsupported subtype:
// <name>"), and the errors of BIP32-Ed25519.

// The public key of a secret key: its stored half for subtype none (as it
// stands, not recomputed), [kL]B for subtype expanded.
auto ed25519_public_key(
    asymmetric::Subtype subtype,
    ReadView secretKey,
    Writer&& out) noexcept(false) -> void;
// The BIP32-Ed25519 child kL ‖ kR of a parent of either subtype (a subtype
// none parent is expanded first).
auto ed25519_child_secret(
    asymmetric::Subtype subtype,
    std::span<const std::byte, 64> parent,
    std::span<const std::byte, 64> z,
    std::span<std::byte, 64> out) noexcept(false) -> void;

class Ed25519 final : public EllipticProvider
{
public:
    // Builds the provider on the strategy's result allocator and registers
    // it under ED25519. Throws std::runtime_error "ed25519 provider already
    // initialized" when the map holds one (the new provider is destroyed).
    static auto Init(
        const api::Crypto& crypto,
        EllipticMap& map,
        util::alloc::Strategy& alloc) noexcept(false) -> void;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;
    // A fresh key pair of subtype none: 64 bytes into privateKey, 32 into
    // publicKey. The role, the parameters and the last writer are not used.
    using AsymmetricPrivate::RandomKeypair;
    auto RandomKeypair(
        asymmetric::Subtype subtype,
        Writer&& privateKey,
        Writer&& publicKey,
        asymmetric::Role role,
        const crypto::Parameters& parameters,
        util::alloc::Strategy& alloc,
        Writer&& unused) const noexcept -> bool final;
    // The X25519 secret scalar and public key of an Ed25519 key pair. The
    // public key must be a point of the main subgroup.
    auto SecretKeyToCurve25519(
        const api::Crypto& crypto,
        asymmetric::Subtype subtype,
        ReadView privateKey,
        ReadView publicKey,
        Writer&& curvePrivate,
        Writer&& curvePublic,
        util::alloc::Strategy& alloc) const noexcept -> bool final;
    // X25519 of the own secret key and the peer's public key, both turned
    // into X25519 keys first; both styles give the same 32 bytes. A result of
    // all zeros (a peer key of small order) is refused.
    auto SharedSecret(
        asymmetric::Subtype subtype,
        ReadView publicKey,
        ReadView privateKey,
        SecretStyle style,
        base::Secret& output,
        util::alloc::Strategy& alloc) const noexcept -> bool final;
    // Pure Ed25519 of the plaintext; hash must be Sha512 (the hash inside
    // Ed25519), the subtype none. The public key is not used.
    auto sign_legacy(
        asymmetric::Subtype subtype,
        ReadView plaintext,
        ReadView privateKey,
        ReadView publicKey,
        HashType hash,
        Writer&& signature,
        util::alloc::Strategy& alloc) const noexcept(false) -> void final;
    // True only for a valid signature with S below the group order; throws
    // for another hash than Sha512 and a key or signature of the wrong size.
    auto verify_legacy(
        ReadView plaintext,
        ReadView publicKey,
        ReadView signature,
        HashType hash,
        util::alloc::Strategy& alloc) const noexcept(false) -> bool final;
    // Subtype none: the stored public half of the key, as it stands;
    // subtype expanded: [kL]B.
    auto PrivateToPublic(
        asymmetric::Subtype subtype,
        ReadView privateKey,
        Writer&& publicKey,
        util::alloc::Strategy& alloc) const noexcept -> bool final;
    // The BIP32-Ed25519 child public key A + [8·ZL]B.
    auto PubkeyTweak(
        ReadView publicKey,
        ReadView tweak,
        Writer&& output,
        util::alloc::Strategy& alloc) const noexcept -> bool final;
    auto PubkeyTweak(
        std::span<const std::byte, 32> publicKey,
        std::span<const std::byte, 64> tweak,
        std::span<std::byte, 32> output,
        util::alloc::Strategy& alloc) const noexcept -> bool final;
    // The BIP32-Ed25519 child secret key, always of subtype expanded: subtype
    // is read as the parent's and set to expanded on success only.
    auto SeckeyTweak(
        ReadView privateKey,
        ReadView tweak,
        Writer&& output,
        asymmetric::Subtype& subtype,
        util::alloc::Strategy& alloc) const noexcept -> bool final;
    auto SeckeyTweak(
        std::span<const std::byte, 64> privateKey,
        std::span<const std::byte, 64> tweak,
        std::span<std::byte, 64> output,
        asymmetric::Subtype& subtype,
        util::alloc::Strategy& alloc) const noexcept -> bool final;

    explicit Ed25519(allocator_type alloc) noexcept;
    Ed25519(const Ed25519&) = delete;
    Ed25519(Ed25519&&) = delete;
    auto operator=(const Ed25519&) -> Ed25519& = delete;
    auto operator=(Ed25519&&) -> Ed25519& = delete;
    ~Ed25519() final;
};
}  // namespace lumvex::crypto::provider::sodium
