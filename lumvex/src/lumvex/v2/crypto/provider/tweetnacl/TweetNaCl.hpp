#pragma once

// The Ed25519 provider over the TweetNaCl routines: key pairs, public keys,
// legacy-format signatures, the BIP32-Ed25519 tweaks of hierarchical
// derivation, conversion to X25519 keys and X25519 shared secrets. Secret
// keys come in two forms: subtype none, seed ‖ public key; subtype
// expanded, the clamped scalar ‖ nonce prefix that derived children have.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "lumvex/v2/crypto/provider/AsymmetricPrivate.hpp"

namespace lumvex::crypto::provider
{
class TweetNaCl final : public EllipticCurvePrivate
{
public:
    static constexpr auto supported_subtypes_ =
        std::array{asymmetric::Subtype::none, asymmetric::Subtype::expanded};
    static constexpr auto supported_signatures_ =
        std::array{SignatureFormat::legacy};

    // The expanded form of a subtype none key: SHA-512 of the seed with its
    // first half clamped.
    static auto expand_secret(std::span<const std::byte, 64> key) noexcept(
        false) -> base::Secret;
    // The X25519 scalar of a secret key of either subtype; other subtypes
    // throw std::invalid_argument.
    static auto secret_to_curve(
        asymmetric::Subtype subtype,
        std::span<const std::byte, 64> key,
        std::span<std::byte, 32> out) noexcept(false) -> void;
    static auto secret_to_curve(
        asymmetric::Subtype subtype,
        std::span<const std::byte, 64> key) noexcept(false) -> base::Secret;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;
    using AsymmetricPrivate::RandomKeypair;
    // Role and parameters do not change an Ed25519 key; the seed comes from
    // libsodium's random source.
    auto RandomKeypair(
        asymmetric::Subtype subtype,
        Writer&& privateKey,
        Writer&& publicKey,
        asymmetric::Role role,
        const crypto::Parameters& parameters,
        Strategy& alloc,
        Writer&& params) const noexcept -> bool final;
    // Any 32 bytes convert: the public key is not checked to be a point.
    auto SecretKeyToCurve25519(
        const api::Crypto& crypto,
        asymmetric::Subtype subtype,
        ReadView privateKey,
        ReadView publicKey,
        Writer&& curvePrivate,
        Writer&& curvePublic,
        Strategy& alloc) const noexcept -> bool final;
    // X25519 of the two keys converted from Ed25519, 32 bytes. Styles
    // Default and X_only give the same secret; an all-zero secret (a
    // low-order public key) is refused and leaves output untouched.
    auto SharedSecret(
        asymmetric::Subtype subtype,
        ReadView publicKey,
        ReadView privateKey,
        SecretStyle style,
        base::Secret& output,
        Strategy& alloc) const noexcept -> bool final;
    // R ‖ S over the plaintext itself; the hash type must be Sha512, the
    // hash inside Ed25519. Subtype none ignores the public key; expanded
    // uses it as given.
    auto sign_legacy(
        asymmetric::Subtype subtype,
        ReadView plaintext,
        ReadView privateKey,
        ReadView publicKey,
        HashType hash,
        Writer&& signature,
        Strategy& alloc) const noexcept(false) -> void final;
    // False for a signature that does not verify, S not below the group
    // order included; throws for wrong sizes and hash types.
    auto verify_legacy(
        ReadView plaintext,
        ReadView publicKey,
        ReadView signature,
        HashType hash,
        Strategy& alloc) const noexcept(false) -> bool final;
    auto PrivateToPublic(
        asymmetric::Subtype subtype,
        ReadView privateKey,
        Writer&& publicKey,
        Strategy& alloc) const noexcept -> bool final;
    // The BIP32-Ed25519 public child of a 64-byte tweak Z.
    auto PubkeyTweak(
        ReadView publicKey,
        ReadView tweak,
        Writer&& output,
        Strategy& alloc) const noexcept -> bool final;
    auto PubkeyTweak(
        std::span<const std::byte, 32> publicKey,
        std::span<const std::byte, 64> tweak,
        std::span<std::byte, 32> output,
        Strategy& alloc) const noexcept -> bool final;
    // The BIP32-Ed25519 private child, always of subtype expanded.
    auto SeckeyTweak(
        ReadView lhs,
        ReadView rhs,
        Writer&& output,
        asymmetric::Subtype& subtype,
        Strategy& alloc) const noexcept -> bool final;
    auto SeckeyTweak(
        std::span<const std::byte, 64> lhs,
        std::span<const std::byte, 64> rhs,
        std::span<std::byte, 64> output,
        asymmetric::Subtype& subtype,
        Strategy& alloc) const noexcept -> bool final;
    [[nodiscard]] auto Name() const noexcept -> std::string_view final
    {
        return "tweetnacl";
    }
    [[nodiscard]] auto SupportedEllipticCurve() const noexcept
        -> List<asymmetric::Algorithm> final;

    // crypto must outlive the provider.
    TweetNaCl(const api::Crypto& crypto, allocator_type alloc) noexcept;
    TweetNaCl(const TweetNaCl&) = delete;
    TweetNaCl(TweetNaCl&&) = delete;
    auto operator=(const TweetNaCl&) -> TweetNaCl& = delete;
    auto operator=(TweetNaCl&&) -> TweetNaCl& = delete;
    ~TweetNaCl() final;
};
}  // namespace lumvex::crypto::provider
