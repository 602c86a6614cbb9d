#pragma once

// What the Botan key providers share: the tables through which the Botan
// provider owns them, the base that generates keys, signs and verifies
// through Botan's public-key objects, its elliptic-curve form, and the
// adapter that lets Botan draw from a deterministic generator.

#include <botan/auto_rng.h>
#include <botan/pubkey.h>
#include <botan/rng.h>

#include <memory>
#include <memory_resource>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "lumvex/crypto/DeterministicRandom.hpp"
#include "lumvex/v2/crypto/provider/AsymmetricPrivate.hpp"
#include "lumvex/v2/crypto/provider/botan/Botan.hpp"

namespace Botan
{
class Private_Key;
class Public_Key;
}  // namespace Botan

namespace lumvex::crypto::provider::botan
{
// Lets Botan draw from a deterministic generator; takes no added input.
class DeterministicRandom final : public ::Botan::RandomNumberGenerator
{
public:
    auto accepts_input() const -> bool final { return false; }
    auto add_entropy(const std::uint8_t[], std::size_t) -> void final {}
    auto clear() -> void final {}
    auto is_seeded() const -> bool final { return true; }
    auto name() const -> std::string final
    {
        return "deterministic random number generator";
    }
    // Fills output with the next bytes of the wrapped generator.
    auto randomize(std::uint8_t output[], std::size_t length) -> void final;

    explicit DeterministicRandom(crypto::DeterministicRandom random) noexcept;
    ~DeterministicRandom() final;

private:
    crypto::DeterministicRandom random_;
};

// Generates, signs and verifies through Botan's key objects; each derived
// provider says how its keys are read and which signing parameters it uses.
// Every operation reports the name "botan".
class AsymmetricProvider : public AsymmetricPrivate
{
public:
    // A Botan padding-scheme name and signature format.
    using SignatureParams = std::pair<std::string, ::Botan::Signature_Format>;

    using AsymmetricPrivate::RandomKeypair;
    // Failures are thrown; the caller's generator is not advanced.
    auto DeterministicKeypair(
        asymmetric::Subtype subtype,
        const crypto::Parameters& parameters,
        Writer&& privateKey,
        Writer&& publicKey,
        crypto::DeterministicRandom& random,
        Strategy& alloc) const noexcept(false) -> void override;
    using Asymmetric::DeterministicKeypair;
    // Only for qbip32 paths: the key's raw public bits. The key is read
    // first; another HD algorithm is thrown.
    auto FormatPubkey(
        hd::Algorithm algorithm,
        ReadView publicKey,
        Writer&& output,
        Strategy& alloc) const noexcept(false) -> void override;
    auto RandomKeypair(
        asymmetric::Subtype subtype,
        Writer&& privateKey,
        Writer&& publicKey,
        asymmetric::Role role,
        const crypto::Parameters& parameters,
        Strategy& alloc,
        Writer&& params) const noexcept -> bool override;
    auto SharedSecret(
        asymmetric::Subtype subtype,
        ReadView publicKey,
        ReadView privateKey,
        SecretStyle style,
        base::Secret& output,
        Strategy& alloc) const noexcept -> bool override;
    auto sign_der(
        asymmetric::Subtype subtype,
        ReadView plaintext,
        ReadView privateKey,
        ReadView publicKey,
        HashType hash,
        Writer&& signature,
        Strategy& alloc) const noexcept(false) -> void override;
    auto sign_legacy(
        asymmetric::Subtype subtype,
        ReadView plaintext,
        ReadView privateKey,
        ReadView publicKey,
        HashType hash,
        Writer&& signature,
        Strategy& alloc) const noexcept(false) -> void override;
    auto sign_standard(
        asymmetric::Subtype subtype,
        ReadView plaintext,
        ReadView privateKey,
        ReadView publicKey,
        HashType hash,
        Writer&& signature,
        Strategy& alloc) const noexcept(false) -> void override;
    auto verify_der(
        ReadView plaintext,
        ReadView publicKey,
        ReadView signature,
        HashType hash,
        Strategy& alloc) const noexcept(false) -> bool override;
    auto verify_legacy(
        ReadView plaintext,
        ReadView publicKey,
        ReadView signature,
        HashType hash,
        Strategy& alloc) const noexcept(false) -> bool override;
    auto verify_standard(
        ReadView plaintext,
        ReadView publicKey,
        ReadView signature,
        HashType hash,
        Strategy& alloc) const noexcept(false) -> bool override;
    [[nodiscard]] auto Name() const noexcept -> std::string_view override
    {
        return "botan";
    }

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    AsymmetricProvider(const AsymmetricProvider&) = delete;
    AsymmetricProvider(AsymmetricProvider&&) = delete;
    auto operator=(const AsymmetricProvider&) -> AsymmetricProvider& = delete;
    auto operator=(AsymmetricProvider&&) -> AsymmetricProvider& = delete;
    ~AsymmetricProvider() override;

protected:
    // Botan's automatically seeded generator locks itself: shared by every
    // thread that uses the provider.
    mutable ::Botan::AutoSeeded_RNG rng_;

    // Writes a new key pair drawn from generator.
    virtual auto do_random_keypair(
        asymmetric::Subtype subtype,
        const crypto::Parameters& parameters,
        ::Botan::RandomNumberGenerator& generator,
        Writer&& privateKey,
        Writer&& publicKey,
        Writer&& params,
        Strategy& alloc) const noexcept(false) -> void = 0;
    // verify is false for signing. The base throws.
    virtual auto get_signature_params(HashType hash, bool verify) const
        noexcept(false) -> SignatureParams;
    // Null, or an exception, for bytes that are not a key.
    virtual auto instantiate_pubkey(ReadView key) const noexcept(false)
        -> std::unique_ptr<::Botan::Public_Key>;
    virtual auto instantiate_seckey(ReadView key) const noexcept(false)
        -> std::unique_ptr<::Botan::Private_Key>;
    auto instantiate_seckey_or_throw(ReadView key) const noexcept(false)
        -> std::unique_ptr<::Botan::Private_Key>;
    // The signer keeps the key it signs with alive.
    auto get_signer(ReadView secretKey, HashType hash) const noexcept(false)
        -> std::pair<
            std::unique_ptr<::Botan::Private_Key>,
            std::unique_ptr<::Botan::PK_Signer>>;
    auto get_verifier(ReadView publicKey, HashType hash) const noexcept(false)
        -> std::pair<
            std::unique_ptr<::Botan::Public_Key>,
            std::unique_ptr<::Botan::PK_Verifier>>;

    AsymmetricProvider(
        asymmetric::Algorithm algorithm,
        std::span<const asymmetric::Subtype> subtypes,
        std::span<const SignatureFormat> signatures,
        allocator_type alloc) noexcept;
};

// An elliptic-curve provider over Botan; the curve operations are the
// derived provider's.
class EllipticProvider
    : public AsymmetricProvider
    , virtual public EllipticCurve
{
public:
    [[nodiscard]] auto GetEllipticCurve(asymmetric::Algorithm algorithm)
        const noexcept -> const EllipticCurve* override;
    [[nodiscard]] auto SupportedEllipticCurve() const noexcept
        -> List<asymmetric::Algorithm> override;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    ~EllipticProvider() override;

protected:
    EllipticProvider(
        asymmetric::Algorithm algorithm,
        std::span<const asymmetric::Subtype> subtypes,
        std::span<const SignatureFormat> signatures,
        allocator_type alloc) noexcept;
};
}  // namespace lumvex::crypto::provider::botan
