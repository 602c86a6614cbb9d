#pragma once

// The common implementation of secp256k1 and Ed25519 keys: the key model
// plus the elliptic-curve provider, tweaks and recoverable signatures, and
// the three ways such a key comes to life (at random, from key material,
// from a stored record).

#include <functional>
#include <optional>
#include <span>

#include "lumvex/v2/crypto/asymmetric/KeyPrivate.hpp"
#include "lumvex/v2/crypto/asymmetric/key/EllipticCurve.internal.hpp"
#include "lumvex/v2/crypto/asymmetric/key/Material.hpp"

namespace lumvex::crypto::symmetric
{
class Key;
}  // namespace lumvex::crypto::symmetric

namespace lumvex::crypto::asymmetric::key
{
class EllipticCurvePrivate
    : virtual public internal::EllipticCurve
    , public KeyPrivate
{
public:
    // Which kind of concrete key this is (for the key's own callers).
    [[nodiscard]] virtual auto CreateType() const noexcept -> int = 0;
    [[nodiscard]] auto ECDSA() const noexcept
        -> const crypto::provider::EllipticCurve& final;
    [[nodiscard]] auto IncrementPrivate(
        ReadView tweak,
        const PasswordPrompt& reason,
        allocator_type alloc) const noexcept -> key::EllipticCurve final;
    [[nodiscard]] auto IncrementPublic(ReadView tweak, allocator_type alloc)
        const noexcept -> key::EllipticCurve final;
    [[nodiscard]] auto SignRecoverable(
        crypto::HashType hash,
        ReadView preimage,
        const PasswordPrompt& reason,
        Writer&& r,
        Writer&& s,
        Writer&& v) const noexcept -> bool final;
    [[nodiscard]] auto VerifyRecoverable(
        crypto::HashType hash,
        ReadView preimage,
        ReadView signature) const noexcept
        -> std::optional<key::EllipticCurve> final;
    [[nodiscard]] auto VerifyRecoverable(
        crypto::HashType hash,
        ReadView preimage,
        ReadView r,
        ReadView s,
        ReadView v) const noexcept -> std::optional<key::EllipticCurve> final;

    EllipticCurvePrivate(const EllipticCurvePrivate&) = delete;
    EllipticCurvePrivate(EllipticCurvePrivate&&) = delete;
    auto operator=(const EllipticCurvePrivate&)
        -> EllipticCurvePrivate& = delete;
    auto operator=(EllipticCurvePrivate&&) -> EllipticCurvePrivate& = delete;

    ~EllipticCurvePrivate() override;

protected:
    using Capabilities = std::span<const Capability>;

    const crypto::provider::EllipticCurve& ecdsa_;

    // A new public-only key of the concrete class.
    [[nodiscard]] virtual auto replace_public_key(
        ReadView pubkey,
        allocator_type alloc) const noexcept(false)
        -> util::pmr::unique_ptr<asymmetric::internal::Key> = 0;
    // A new key of the concrete class with the given secret key.
    [[nodiscard]] virtual auto replace_secret_key(
        asymmetric::Subtype subtype,
        base::Secret&& privateKey,
        allocator_type alloc) const noexcept(false)
        -> util::pmr::unique_ptr<asymmetric::internal::Key> = 0;

    // From a stored record.
    EllipticCurvePrivate(
        const api::Session& api,
        const crypto::provider::EllipticCurve& ecdsa,
        const protobuf::AsymmetricKey& serializedKey,
        Capabilities capabilities,
        allocator_type alloc) noexcept(false);
    // A new random key.
    EllipticCurvePrivate(
        const api::Session& api,
        const crypto::provider::EllipticCurve& ecdsa,
        const Algorithm keyType,
        Capabilities capabilities,
        const asymmetric::Subtype subtype,
        const asymmetric::Role role,
        const VersionNumber version,
        symmetric::Key& sessionKey,
        const PasswordPrompt& reason,
        allocator_type alloc) noexcept(false);
    // From key material, encrypted at once with sessionKey.
    EllipticCurvePrivate(
        const api::Session& api,
        const crypto::provider::EllipticCurve& ecdsa,
        const Algorithm keyType,
        Capabilities capabilities,
        const asymmetric::Subtype subtype,
        const std::optional<hd::Path>& path,
        const std::optional<hd::Fingerprint> parent,
        const ReadView privateKey,
        const ReadView publicKey,
        const ReadView witness,
        const ReadView scalar,
        const ReadView chaincode,
        const asymmetric::Role role,
        const VersionNumber version,
        symmetric::Key& sessionKey,
        const PasswordPrompt& reason,
        allocator_type alloc) noexcept(false);
    EllipticCurvePrivate(
        const EllipticCurvePrivate& rhs,
        allocator_type alloc) noexcept;
    // Public-only, with the given public key.
    EllipticCurvePrivate(
        const EllipticCurvePrivate& rhs,
        const ReadView newPublic,
        allocator_type alloc) noexcept;
    // The same key under another subtype and secret key; the provider is
    // looked up again.
    EllipticCurvePrivate(
        const EllipticCurvePrivate& rhs,
        const asymmetric::Subtype subtype,
        base::Secret&& newSecretKey,
        allocator_type alloc) noexcept;
    EllipticCurvePrivate(
        const EllipticCurvePrivate& rhs,
        const crypto::provider::EllipticCurve& ecdsa,
        const asymmetric::Subtype subtype,
        base::Secret&& newSecretKey,
        allocator_type alloc) noexcept;

private:
    // Whether the private key of a key built from material was encrypted.
    struct Encrypted
    {
        bool value_{false};
    };

    EllipticCurvePrivate(
        const api::Session& api,
        const crypto::provider::EllipticCurve& ecdsa,
        const Algorithm keyType,
        Capabilities capabilities,
        const asymmetric::Subtype subtype,
        const std::optional<hd::Path>& path,
        const std::optional<hd::Fingerprint> parent,
        const ReadView privateKey,
        const ReadView publicKey,
        const asymmetric::Role role,
        const VersionNumber version,
        Encrypted&& encrypted,
        const std::function<Material(bool&)>& extractors,
        allocator_type alloc) noexcept(false);
    EllipticCurvePrivate(
        const api::Session& api,
        const crypto::provider::EllipticCurve& ecdsa,
        const Algorithm keyType,
        Capabilities capabilities,
        const asymmetric::Subtype subtype,
        const std::optional<hd::Path>& path,
        const std::optional<hd::Fingerprint> parent,
        const ReadView privateKey,
        const ReadView publicKey,
        const asymmetric::Role role,
        const VersionNumber version,
        const Encrypted& encrypted,
        Material&& extract,
        allocator_type alloc) noexcept(false);

    // The public key of a re-keyed copy; empty (and logged) on failure.
    [[nodiscard]] static auto public_key(
        const api::Session& api,
        const crypto::provider::EllipticCurve& ecdsa,
        const asymmetric::Subtype subtype,
        const base::Secret& privateKey) noexcept -> base::ByteArray;
    [[nodiscard]] auto recoverable_provider() const noexcept
        -> const crypto::provider::EllipticCurve*;
    [[nodiscard]] auto accept_recovered(ReadView recovered) const noexcept
        -> std::optional<key::EllipticCurve>;
};
}  // namespace lumvex::crypto::asymmetric::key
