#pragma once

// Providers of asymmetric keys and of elliptic curves: key generation,
// signing and verifying in five signature formats, key agreement, public-key
// formatting and, for elliptic curves, what hierarchical derivation needs.
// Every operation has a harmless base answer (false, empty, or an exception
// that Sign and Verify turn into false), so a provider overrides only what
// its library implements.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "lumvex/crypto/Provider.hpp"
#include "lumvex/crypto/Types.hpp"

namespace lumvex
{
using ReadView = std::string_view;
class Writer;
}  // namespace lumvex

namespace lumvex::api
{
class Crypto;
}  // namespace lumvex::api

namespace lumvex::base
{
class Secret;
}  // namespace lumvex::base

namespace lumvex::crypto
{
class DeterministicRandom;
class Parameters;
}  // namespace lumvex::crypto

namespace lumvex::crypto::hd
{
enum class Algorithm : std::uint8_t;
}  // namespace lumvex::crypto::hd

namespace lumvex::crypto::provider
{
class Asymmetric : virtual public crypto::Provider
{
public:
    using Strategy = util::alloc::Strategy;

    // One process-wide object answering as a provider that serves nothing.
    static auto Null() noexcept -> const Asymmetric&;

    // Selects sign_<format>; true when it returned. A thrown exception, or a
    // format outside the enumeration, is logged and gives false.
    auto Sign(
        asymmetric::Subtype subtype,
        ReadView plaintext,
        ReadView privateKey,
        ReadView publicKey,
        HashType hash,
        SignatureFormat format,
        Writer&& signature,
        Strategy& alloc) const noexcept -> bool;
    // Selects verify_<format> and returns its answer; a thrown exception is
    // logged and gives false.
    auto Verify(
        ReadView plaintext,
        ReadView publicKey,
        ReadView signature,
        HashType hash,
        SignatureFormat format,
        Strategy& alloc) const noexcept -> bool;

    // No provider implements key encapsulation: false.
    virtual auto DeEncapsulateKey(
        ReadView,
        HashType,
        ReadView,
        std::size_t,
        ReadView,
        Writer&&,
        Strategy&) const noexcept -> bool;
    // The base throws std::invalid_argument naming the provider.
    virtual auto DeterministicKey(
        asymmetric::Subtype subtype,
        const crypto::Parameters& parameters,
        ReadView seed,
        Writer&& privateKey,
        Strategy& alloc) const noexcept(false) -> bool;
    // Failures are thrown; the generator is the caller's.
    virtual auto DeterministicKeypair(
        asymmetric::Subtype subtype,
        const crypto::Parameters& parameters,
        Writer&& privateKey,
        Writer&& publicKey,
        crypto::DeterministicRandom& random,
        Strategy& alloc) const noexcept(false) -> void;
    virtual auto DeterministicKeypair(
        asymmetric::Subtype subtype,
        const crypto::Parameters& parameters,
        ReadView seed,
        Writer&& privateKey,
        Writer&& publicKey,
        Strategy& alloc) const noexcept(false) -> bool;
    virtual auto EncapsulateKey(
        ReadView,
        HashType,
        ReadView,
        std::size_t,
        Writer&&,
        Writer&&,
        Strategy&) const noexcept -> bool;
    // The base copies the key unchanged; throws when the writer cannot take
    // it.
    virtual auto FormatPubkey(
        hd::Algorithm algorithm,
        ReadView publicKey,
        Writer&& output,
        Strategy& alloc) const noexcept(false) -> void;
    // The last writer of each form is a further output handed on unchanged.
    // The first three forms reach the fourth with role Sign and the default
    // key parameters where the caller gives none.
    virtual auto RandomKeypair(
        asymmetric::Subtype subtype,
        Writer&& privateKey,
        Writer&& publicKey,
        Strategy& alloc,
        Writer&& params) const noexcept -> bool;
    virtual auto RandomKeypair(
        asymmetric::Subtype subtype,
        Writer&& privateKey,
        Writer&& publicKey,
        asymmetric::Role role,
        Strategy& alloc,
        Writer&& params) const noexcept -> bool;
    virtual auto RandomKeypair(
        asymmetric::Subtype subtype,
        Writer&& privateKey,
        Writer&& publicKey,
        const crypto::Parameters& parameters,
        Strategy& alloc,
        Writer&& params) const noexcept -> bool;
    virtual auto RandomKeypair(
        asymmetric::Subtype subtype,
        Writer&& privateKey,
        Writer&& publicKey,
        asymmetric::Role role,
        const crypto::Parameters& parameters,
        Strategy& alloc,
        Writer&& params) const noexcept -> bool;
    // The Curve25519 key pair of an Ed25519 secret key.
    virtual auto SecretKeyToCurve25519(
        const api::Crypto& crypto,
        asymmetric::Subtype subtype,
        ReadView privateKey,
        ReadView publicKey,
        Writer&& curvePrivate,
        Writer&& curvePublic,
        Strategy& alloc) const noexcept -> bool;
    virtual auto SharedSecret(
        asymmetric::Subtype subtype,
        ReadView publicKey,
        ReadView privateKey,
        SecretStyle style,
        base::Secret& output,
        Strategy& alloc) const noexcept -> bool;
    // Sorted ascending; empty for an algorithm the provider does not serve.
    [[nodiscard]] virtual auto SupportedSignatures(
        asymmetric::Algorithm) const noexcept -> List<SignatureFormat>;
    [[nodiscard]] virtual auto SupportedSubtypes(
        asymmetric::Algorithm) const noexcept -> List<asymmetric::Subtype>;
    // Called once by the crypto service after the object factory exists.
    virtual auto Init() noexcept -> void;
    // One per signature format; the third view is the signing key's public
    // key, which a provider that does not need it ignores. The base throws
    // std::invalid_argument "unsupported signature format: <format>".
    virtual auto sign_der(
        asymmetric::Subtype subtype,
        ReadView plaintext,
        ReadView privateKey,
        ReadView publicKey,
        HashType hash,
        Writer&& signature,
        Strategy& alloc) const noexcept(false) -> void;
    virtual auto sign_legacy(
        asymmetric::Subtype subtype,
        ReadView plaintext,
        ReadView privateKey,
        ReadView publicKey,
        HashType hash,
        Writer&& signature,
        Strategy& alloc) const noexcept(false) -> void;
    virtual auto sign_pem(
        asymmetric::Subtype subtype,
        ReadView plaintext,
        ReadView privateKey,
        ReadView publicKey,
        HashType hash,
        Writer&& signature,
        Strategy& alloc) const noexcept(false) -> void;
    virtual auto sign_recoverable(
        asymmetric::Subtype subtype,
        ReadView plaintext,
        ReadView privateKey,
        ReadView publicKey,
        HashType hash,
        Writer&& signature,
        Strategy& alloc) const noexcept(false) -> void;
    virtual auto sign_standard(
        asymmetric::Subtype subtype,
        ReadView plaintext,
        ReadView privateKey,
        ReadView publicKey,
        HashType hash,
        Writer&& signature,
        Strategy& alloc) const noexcept(false) -> void;
    virtual auto verify_der(
        ReadView plaintext,
        ReadView publicKey,
        ReadView signature,
        HashType hash,
        Strategy& alloc) const noexcept(false) -> bool;
    virtual auto verify_legacy(
        ReadView plaintext,
        ReadView publicKey,
        ReadView signature,
        HashType hash,
        Strategy& alloc) const noexcept(false) -> bool;
    virtual auto verify_pem(
        ReadView plaintext,
        ReadView publicKey,
        ReadView signature,
        HashType hash,
        Strategy& alloc) const noexcept(false) -> bool;
    virtual auto verify_recoverable(
        ReadView plaintext,
        ReadView publicKey,
        ReadView signature,
        HashType hash,
        Strategy& alloc) const noexcept(false) -> bool;
    virtual auto verify_standard(
        ReadView plaintext,
        ReadView publicKey,
        ReadView signature,
        HashType hash,
        Strategy& alloc) const noexcept(false) -> bool;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit Asymmetric(allocator_type alloc) noexcept;
    ~Asymmetric() override;
};

class EllipticCurve : virtual public Asymmetric
{
public:
    // One process-wide object answering as a provider that serves nothing.
    static auto Null() noexcept -> const EllipticCurve&;

    // Every operation answers false unless a provider overrides it.
    virtual auto PrivateToPublic(
        asymmetric::Subtype subtype,
        ReadView privateKey,
        Writer&& publicKey,
        Strategy& alloc) const noexcept -> bool;
    // r, s and v into three writers.
    virtual auto SignRecoverable(
        asymmetric::Subtype subtype,
        ReadView plaintext,
        ReadView privateKey,
        HashType hash,
        Writer&& r,
        Writer&& s,
        Writer&& v,
        Strategy& alloc) const noexcept -> bool;
    // Verifies and writes the recovered public key.
    virtual auto VerifyRecoverable(
        ReadView plaintext,
        ReadView signature,
        HashType hash,
        Writer&& publicKey,
        Strategy& alloc) const noexcept -> bool;
    virtual auto VerifyRecoverable(
        ReadView plaintext,
        ReadView r,
        ReadView s,
        ReadView v,
        HashType hash,
        Writer&& publicKey,
        Strategy& alloc) const noexcept -> bool;
    // A derivation step: the public key plus the tweak.
    virtual auto PubkeyTweak(
        ReadView publicKey,
        ReadView tweak,
        Writer&& output,
        Strategy& alloc) const noexcept -> bool;
    virtual auto PubkeyTweak(
        std::span<const std::byte, 32> publicKey,
        std::span<const std::byte, 64> tweak,
        std::span<std::byte, 32> output,
        Strategy& alloc) const noexcept -> bool;
    // A derivation step on a secret key; subtype receives the result's.
    virtual auto SeckeyTweak(
        ReadView lhs,
        ReadView rhs,
        Writer&& output,
        asymmetric::Subtype& subtype,
        Strategy& alloc) const noexcept -> bool;
    virtual auto SeckeyTweak(
        std::span<const std::byte, 64> lhs,
        std::span<const std::byte, 64> rhs,
        std::span<std::byte, 64> output,
        asymmetric::Subtype& subtype,
        Strategy& alloc) const noexcept -> bool;
    virtual auto Uncompress(ReadView publicKey, Writer&& output) const noexcept
        -> bool;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit EllipticCurve(allocator_type alloc) noexcept;
    ~EllipticCurve() override;
};
}  // namespace lumvex::crypto::provider
