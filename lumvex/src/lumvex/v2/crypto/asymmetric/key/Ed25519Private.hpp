#pragma once

// Ed25519 keys: an HD key that expands its secret key, applies the two
// halves of a BIP32-Ed25519 child step and prefers SHA-512.

#include "lumvex/v2/crypto/asymmetric/key/Ed25519.internal.hpp"
#include "lumvex/v2/crypto/asymmetric/key/HDPrivate.hpp"

namespace lumvex::crypto::asymmetric::key
{
class Ed25519Private final
    : public internal::Ed25519
    , public HDPrivate
{
public:
    [[nodiscard]] auto AsEd25519Public() const noexcept
        -> const key::Ed25519& final
    {
        return self_;
    }
    [[nodiscard]] auto AsEllipticCurvePublic() const noexcept
        -> const key::EllipticCurve& final
    {
        return self_;
    }
    [[nodiscard]] auto AsHdPublic() const noexcept -> const key::HD& final
    {
        return self_;
    }
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept
        -> util::pmr::unique_ptr<asymmetric::internal::Key> final;
    [[nodiscard]] auto CreateType() const noexcept -> int final;
    [[nodiscard]] auto Expand(
        const PasswordPrompt& reason,
        allocator_type alloc) const noexcept(false) -> key::Ed25519 final;
    [[nodiscard]] auto PreferredHash() const noexcept -> HashType final;
    [[nodiscard]] auto TweakPrivate(
        Tweak tweak,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept(false)
        -> key::EllipticCurve final;
    [[nodiscard]] auto TweakPublic(Tweak tweak, util::alloc::Strategy& alloc)
        const noexcept(false) -> key::EllipticCurve final;
    [[nodiscard]] auto AsEd25519Public() noexcept -> key::Ed25519& final
    {
        return self_;
    }
    [[nodiscard]] auto AsEllipticCurvePublic() noexcept
        -> key::EllipticCurve& final
    {
        return self_;
    }
    [[nodiscard]] auto AsHdPublic() noexcept -> key::HD& final { return self_; }
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    // A new random key.
    Ed25519Private(
        const api::Session& api,
        const crypto::provider::EllipticCurve& ecdsa,
        const asymmetric::Subtype subtype,
        const asymmetric::Role role,
        const VersionNumber version,
        symmetric::Key& sessionKey,
        const PasswordPrompt& reason,
        allocator_type alloc) noexcept(false);
    // From key material, without a place in a tree.
    Ed25519Private(
        const api::Session& api,
        const crypto::provider::EllipticCurve& ecdsa,
        const ReadView privateKey,
        const ReadView publicKey,
        const ReadView witness,
        const ReadView scalar,
        const ReadView chaincode,
        const asymmetric::Subtype subtype,
        const asymmetric::Role role,
        const VersionNumber version,
        symmetric::Key& sessionKey,
        const PasswordPrompt& reason,
        allocator_type alloc) noexcept(false);
    // From the key material of an HD node; the chain code comes second.
    Ed25519Private(
        const api::Session& api,
        const crypto::provider::EllipticCurve& ecdsa,
        const ReadView privateKey,
        const ReadView chaincode,
        const ReadView publicKey,
        const ReadView witness,
        const ReadView scalar,
        const hd::Seed& seed,
        const hd::Path& path,
        const hd::Fingerprint parent,
        const asymmetric::Subtype subtype,
        const asymmetric::Role role,
        const VersionNumber version,
        symmetric::Key& sessionKey,
        const PasswordPrompt& reason,
        allocator_type alloc) noexcept(false);
    // From a stored record.
    Ed25519Private(
        const api::Session& api,
        const crypto::provider::EllipticCurve& ecdsa,
        const hd::Seed& seed,
        const protobuf::AsymmetricKey& serializedKey,
        allocator_type alloc) noexcept(false);
    Ed25519Private(const Ed25519Private& rhs, allocator_type alloc) noexcept;
    Ed25519Private(
        const Ed25519Private& rhs,
        const ReadView newPublic,
        allocator_type alloc) noexcept;
    Ed25519Private(
        const Ed25519Private& rhs,
        const asymmetric::Subtype subtype,
        base::Secret&& newSecretKey,
        allocator_type alloc) noexcept;
    Ed25519Private(const Ed25519Private&) = delete;
    Ed25519Private(Ed25519Private&&) = delete;
    auto operator=(const Ed25519Private&) -> Ed25519Private& = delete;
    auto operator=(Ed25519Private&&) -> Ed25519Private& = delete;

    ~Ed25519Private() final;

private:
    key::Ed25519 self_;

    // Keys written before version 3 name Blake2b256 in their signature
    // records where the scheme hashes with SHA-512.
    [[nodiscard]] auto normalize_hash_sign(HashType hash) const noexcept
        -> HashType final;
    [[nodiscard]] auto normalize_hash_verify(HashType hash) const noexcept
        -> HashType final;
    [[nodiscard]] auto replace_public_key(ReadView pubkey, allocator_type alloc)
        const noexcept(false)
            -> util::pmr::unique_ptr<asymmetric::internal::Key> final;
    [[nodiscard]] auto replace_secret_key(
        asymmetric::Subtype subtype,
        base::Secret&& privateKey,
        allocator_type alloc) const noexcept(false)
        -> util::pmr::unique_ptr<asymmetric::internal::Key> final;
};
}  // namespace lumvex::crypto::asymmetric::key
