#pragma once

// The secp256k1 provider over libsecp256k1: key generation, public keys,
// ECDSA signatures in the legacy, standard, DER and recoverable formats,
// public-key recovery, ECDH and the additive tweaks of key derivation.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <tuple>

#include "lumvex/v2/crypto/provider/AsymmetricPrivate.hpp"

struct secp256k1_context_struct;

namespace lumvex::api::crypto
{
class Util;
}  // namespace lumvex::api::crypto

namespace lumvex::crypto::provider::secp256k1
{
// Returns when the key is a scalar in [1, n - 1]; throws
// std::invalid_argument otherwise.
auto validate_seckey(std::span<const std::byte, 32> key) noexcept(false)
    -> void;
// r, s and v of a 65-byte recoverable signature; throws
// std::invalid_argument for any other size.
auto split_recoverable_signature(ReadView signature) noexcept(false)
    -> std::tuple<ReadView, ReadView, ReadView>;
}  // namespace lumvex::crypto::provider::secp256k1

namespace lumvex::crypto::provider
{
class Secp256k1 final : public EllipticCurvePrivate
{
public:
    static constexpr auto supported_subtypes_ =
        std::array{asymmetric::Subtype::none};
    static constexpr auto supported_signatures_ = std::array{
        SignatureFormat::legacy, SignatureFormat::der,
        SignatureFormat::standard, SignatureFormat::recoverable};

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;
    using AsymmetricPrivate::RandomKeypair;
    auto RandomKeypair(
        asymmetric::Subtype subtype,
        Writer&& privateKey,
        Writer&& publicKey,
        asymmetric::Role role,
        const crypto::Parameters& parameters,
        Strategy& alloc,
        Writer&& params) const noexcept -> bool final;
    auto SharedSecret(
        asymmetric::Subtype subtype,
        ReadView publicKey,
        ReadView privateKey,
        SecretStyle style,
        base::Secret& output,
        Strategy& alloc) const noexcept -> bool final;
    // Blinds the context with a random seed; once per process at a time.
    auto Init() noexcept -> void final;
    auto sign_der(
        asymmetric::Subtype subtype,
        ReadView plaintext,
        ReadView privateKey,
        ReadView publicKey,
        HashType hash,
        Writer&& signature,
        Strategy& alloc) const noexcept(false) -> void final;
    // The standard form with each 32-byte half in reverse byte order.
    auto sign_legacy(
        asymmetric::Subtype subtype,
        ReadView plaintext,
        ReadView privateKey,
        ReadView publicKey,
        HashType hash,
        Writer&& signature,
        Strategy& alloc) const noexcept(false) -> void final;
    auto sign_recoverable(
        asymmetric::Subtype subtype,
        ReadView plaintext,
        ReadView privateKey,
        ReadView publicKey,
        HashType hash,
        Writer&& signature,
        Strategy& alloc) const noexcept(false) -> void final;
    auto sign_standard(
        asymmetric::Subtype subtype,
        ReadView plaintext,
        ReadView privateKey,
        ReadView publicKey,
        HashType hash,
        Writer&& signature,
        Strategy& alloc) const noexcept(false) -> void final;
    auto verify_der(
        ReadView plaintext,
        ReadView publicKey,
        ReadView signature,
        HashType hash,
        Strategy& alloc) const noexcept(false) -> bool final;
    auto verify_legacy(
        ReadView plaintext,
        ReadView publicKey,
        ReadView signature,
        HashType hash,
        Strategy& alloc) const noexcept(false) -> bool final;
    // True only when the key recovered from the signature is the given
    // compressed key.
    auto verify_recoverable(
        ReadView plaintext,
        ReadView publicKey,
        ReadView signature,
        HashType hash,
        Strategy& alloc) const noexcept(false) -> bool final;
    auto verify_standard(
        ReadView plaintext,
        ReadView publicKey,
        ReadView signature,
        HashType hash,
        Strategy& alloc) const noexcept(false) -> bool final;
    [[nodiscard]] auto Name() const noexcept -> std::string_view final
    {
        return "libsecp256k1";
    }
    [[nodiscard]] auto Priority() const noexcept -> std::int32_t final
    {
        return 127;
    }
    auto PrivateToPublic(
        asymmetric::Subtype subtype,
        ReadView privateKey,
        Writer&& publicKey,
        Strategy& alloc) const noexcept -> bool final;
    auto SignRecoverable(
        asymmetric::Subtype subtype,
        ReadView plaintext,
        ReadView privateKey,
        HashType hash,
        Writer&& r,
        Writer&& s,
        Writer&& v,
        Strategy& alloc) const noexcept -> bool final;
    using EllipticCurve::PubkeyTweak;
    auto PubkeyTweak(
        ReadView publicKey,
        ReadView tweak,
        Writer&& output,
        Strategy& alloc) const noexcept -> bool final;
    using EllipticCurve::SeckeyTweak;
    auto SeckeyTweak(
        ReadView lhs,
        ReadView rhs,
        Writer&& output,
        asymmetric::Subtype& subtype,
        Strategy& alloc) const noexcept -> bool final;
    [[nodiscard]] auto SupportedEllipticCurve() const noexcept
        -> List<asymmetric::Algorithm> final;
    auto Uncompress(ReadView publicKey, Writer&& output) const noexcept
        -> bool final;
    auto VerifyRecoverable(
        ReadView plaintext,
        ReadView signature,
        HashType hash,
        Writer&& publicKey,
        Strategy& alloc) const noexcept -> bool final;
    auto VerifyRecoverable(
        ReadView plaintext,
        ReadView r,
        ReadView s,
        ReadView v,
        HashType hash,
        Writer&& publicKey,
        Strategy& alloc) const noexcept -> bool final;

    // crypto and util must outlive the provider; util gives the random
    // bytes of keys and of the context's blinding.
    Secp256k1(
        const api::Crypto& crypto,
        const api::crypto::Util& util,
        allocator_type alloc) noexcept;
    Secp256k1(const Secp256k1&) = delete;
    Secp256k1(Secp256k1&&) = delete;
    auto operator=(const Secp256k1&) -> Secp256k1& = delete;
    auto operator=(Secp256k1&&) -> Secp256k1& = delete;
    ~Secp256k1() final;

private:
    // Set while an initialised instance exists.
    static std::atomic<bool> initialized_;

    secp256k1_context_struct* const context_;
    const api::crypto::Util& util_;
    bool blinded_;
};
}  // namespace lumvex::crypto::provider
