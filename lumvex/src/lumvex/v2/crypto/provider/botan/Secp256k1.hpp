#pragma once

// The secp256k1 provider over Botan's ECDSA and curve arithmetic: standard
// and DER signatures (always low s), ECDH and the derivation tweaks. It
// agrees with the libsecp256k1 provider on keys, digests, signature
// encodings and shared secrets.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "lumvex/v2/crypto/provider/botan/Asymmetric.hpp"

namespace Botan
{
class EC_Group;
}  // namespace Botan

namespace lumvex::crypto::provider::botan
{
class Secp256k1 final : public EllipticProvider
{
public:
    static constexpr auto supported_subtypes_ =
        std::array{asymmetric::Subtype::none};
    static constexpr auto supported_signatures_ =
        std::array{SignatureFormat::standard, SignatureFormat::der};

    // Adds a new provider to table when Botan serves secp256k1; throws when
    // the table already has one.
    static auto Init(
        EllipticTable& table,
        util::alloc::Strategy& alloc) noexcept(false) -> void;
    // The curve, built once.
    static auto group() noexcept(false) -> const ::Botan::EC_Group&;
    // The plaintext's digest fitted to 32 bytes.
    static auto digest(HashType type, ReadView plaintext) noexcept(false)
        -> std::array<std::uint8_t, 32>;
    // Writes the 32-byte secret scalar and the compressed public key.
    static auto raw_encode(
        const ::Botan::Private_Key& secret,
        const ::Botan::Public_Key& pub,
        Writer&& secretKey,
        Writer&& publicKey) noexcept(false) -> void;
    // Replaces s by n - s when s is above n / 2.
    static auto normalize_low_s(std::vector<std::uint8_t>& signature) noexcept(
        false) -> void;
    // Reads one INTEGER at position into the right of output (32 bytes) and
    // moves position past it.
    static auto parse_der_integer(
        std::span<const std::uint8_t> bytes,
        std::size_t& position,
        std::span<std::uint8_t, 32> output) noexcept(false) -> void;
    // r || s of a DER signature.
    static auto parse_der_signature(ReadView signature) noexcept(false)
        -> std::array<std::uint8_t, 64>;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;
    auto SharedSecret(
        asymmetric::Subtype subtype,
        ReadView publicKey,
        ReadView privateKey,
        SecretStyle style,
        base::Secret& output,
        Strategy& alloc) const noexcept -> bool final;
    auto sign_der(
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
    auto verify_standard(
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
    auto Uncompress(ReadView publicKey, Writer&& output) const noexcept
        -> bool final;

    explicit Secp256k1(allocator_type alloc) noexcept;
    ~Secp256k1() final;

private:
    auto do_random_keypair(
        asymmetric::Subtype subtype,
        const crypto::Parameters& parameters,
        ::Botan::RandomNumberGenerator& generator,
        Writer&& privateKey,
        Writer&& publicKey,
        Writer&& params,
        Strategy& alloc) const noexcept(false) -> void final;
    auto get_signature_params(HashType hash, bool verify) const noexcept(false)
        -> SignatureParams final;
    auto instantiate_pubkey(ReadView key) const noexcept(false)
        -> std::unique_ptr<::Botan::Public_Key> final;
    auto instantiate_seckey(ReadView key) const noexcept(false)
        -> std::unique_ptr<::Botan::Private_Key> final;
    auto sign(ReadView plaintext, ReadView secretKey, HashType hash) const
        noexcept(false) -> std::vector<std::uint8_t>;
};
}  // namespace lumvex::crypto::provider::botan
