#pragma once

// Ed25519 through Botan: random and deterministic key pairs, pure Ed25519
// signatures (RFC 8032) in the legacy format, X25519 keys and shared
// secrets of Ed25519 keys, and BIP32-Ed25519 child keys (whose curve
// operations are libsodium's, as in every provider).
//
// Keys and signatures have the layout of the libsodium provider: secret
// keys of 64 bytes (seed and public key for subtype none, kL and kR for
// subtype expanded, which only the public-key, tweak and X25519 operations
// take), public keys of 32 bytes, signatures of 64.
//
// Every operation that answers bool logs what it refuses at error level and
// answers false; sign_legacy and verify_legacy throw instead, for
// Asymmetric::Sign and Asymmetric::Verify to log. Verification refuses S at
// or above the group order and key agreement a result of all zeros, which
// Botan itself would accept.

#include <array>
#include <cstddef>
#include <memory>
#include <span>

#include "lumvex/v2/crypto/provider/botan/Asymmetric.hpp"

namespace lumvex::crypto::provider::botan
{
class Ed25519 final : public EllipticProvider
{
public:
    // Registers the provider under ED25519 when Botan's configuration lists
    // that algorithm. Throws std::runtime_error "ed25519 provider already
    // initialized" when the map holds one (the new provider is destroyed).
    static auto Init(EllipticTable& map, util::alloc::Strategy& alloc) noexcept(
        false) -> void;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;
    // The X25519 secret scalar and public key of an Ed25519 key pair. The
    // public key is mapped by the birational map of RFC 7748 without being
    // decoded: only y at or above p and y = 1 are refused.
    auto SecretKeyToCurve25519(
        const api::Crypto& crypto,
        asymmetric::Subtype subtype,
        ReadView privateKey,
        ReadView publicKey,
        Writer&& curvePrivate,
        Writer&& curvePublic,
        util::alloc::Strategy& alloc) const noexcept -> bool final;
    // X25519 of the own secret key and the peer's public key, both turned
    // into X25519 keys first; both styles give the same 32 bytes.
    auto SharedSecret(
        asymmetric::Subtype subtype,
        ReadView publicKey,
        ReadView privateKey,
        SecretStyle style,
        base::Secret& output,
        util::alloc::Strategy& alloc) const noexcept -> bool final;
    // Pure Ed25519 of the plaintext with a key of subtype none; hash must be
    // Sha512. The public key is not used.
    auto sign_legacy(
        asymmetric::Subtype subtype,
        ReadView plaintext,
        ReadView privateKey,
        ReadView publicKey,
        HashType hash,
        Writer&& signature,
        util::alloc::Strategy& alloc) const noexcept(false) -> void final;
    // A signature of another length than 64 bytes is false, not an error.
    auto verify_legacy(
        ReadView plaintext,
        ReadView publicKey,
        ReadView signature,
        HashType hash,
        util::alloc::Strategy& alloc) const noexcept(false) -> bool final;
    // Subtype none: the stored public half of the key; subtype expanded:
    // [kL]B.
    auto PrivateToPublic(
        asymmetric::Subtype subtype,
        ReadView privateKey,
        Writer&& publicKey,
        util::alloc::Strategy& alloc) const noexcept -> bool final;
    // The BIP32-Ed25519 child public key A + [8·ZL]B; the inputs are checked
    // before anything is reserved.
    using EllipticCurve::PubkeyTweak;
    auto PubkeyTweak(
        ReadView publicKey,
        ReadView tweak,
        Writer&& output,
        util::alloc::Strategy& alloc) const noexcept -> bool final;
    // The BIP32-Ed25519 child secret key, always of subtype expanded: subtype
    // is read as the parent's and set to expanded on success only.
    using EllipticCurve::SeckeyTweak;
    auto SeckeyTweak(
        ReadView privateKey,
        ReadView tweak,
        Writer&& output,
        asymmetric::Subtype& subtype,
        util::alloc::Strategy& alloc) const noexcept -> bool final;
    // Ed25519 keys are already compressed: always false.
    auto Uncompress(ReadView publicKey, Writer&& output) const noexcept
        -> bool final;

    explicit Ed25519(allocator_type alloc) noexcept;
    Ed25519(const Ed25519&) = delete;
    Ed25519(Ed25519&&) = delete;
    auto operator=(const Ed25519&) -> Ed25519& = delete;
    auto operator=(Ed25519&&) -> Ed25519& = delete;
    ~Ed25519() final;

protected:
    // A key pair of subtype none from the next 32 bytes of rng: 64 bytes
    // into privateKey, then 32 into publicKey.
    auto do_random_keypair(
        asymmetric::Subtype subtype,
        const crypto::Parameters& parameters,
        ::Botan::RandomNumberGenerator& rng,
        Writer&& privateKey,
        Writer&& publicKey,
        Writer&& unused,
        util::alloc::Strategy& alloc) const noexcept(false) -> void final;
    auto get_signature_params(HashType hash, bool verify) const noexcept(false)
        -> SignatureParams final;
    auto instantiate_pubkey(ReadView key) const noexcept(false)
        -> std::unique_ptr<::Botan::Public_Key> final;
    auto instantiate_seckey(ReadView key) const noexcept(false)
        -> std::unique_ptr<::Botan::Private_Key> final;

private:
    static auto convert_to_curve25519(
        asymmetric::Subtype subtype,
        ReadView secretKey,
        ReadView publicKey,
        std::span<std::byte, 32> scalar,
        std::span<std::byte, 32> u) noexcept(false) -> void;
};
}  // namespace lumvex::crypto::provider::botan
