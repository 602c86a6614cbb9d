#pragma once

// secp256k1 keys: an HD key with its uncompressed public key computed once
// on demand.

#include <atomic>
#include <mutex>

#include "lumvex/base/ByteArray.hpp"
#include "lumvex/v2/crypto/asymmetric/key/HDPrivate.hpp"
#include "lumvex/v2/crypto/asymmetric/key/Secp256k1.internal.hpp"

namespace lumvex::crypto::asymmetric::key
{
class Secp256k1Private final
    : public internal::Secp256k1
    , public HDPrivate
{
public:
    [[nodiscard]] auto AsEllipticCurvePublic() const noexcept
        -> const key::EllipticCurve& final
    {
        return self_;
    }
    [[nodiscard]] auto AsHdPublic() const noexcept -> const key::HD& final
    {
        return self_;
    }
    [[nodiscard]] auto AsSecp256k1Public() const noexcept
        -> const key::Secp256k1& final
    {
        return self_;
    }
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept
        -> util::pmr::unique_ptr<asymmetric::internal::Key> final;
    [[nodiscard]] auto CreateType() const noexcept -> int final;
    [[nodiscard]] auto OBPP5Compress(
        const api::Session& api,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept(false)
        -> key::Secp256k1 final;
    [[nodiscard]] auto UncompressedPubkey() const noexcept -> ReadView final;
    [[nodiscard]] auto AsEllipticCurvePublic() noexcept
        -> key::EllipticCurve& final
    {
        return self_;
    }
    [[nodiscard]] auto AsHdPublic() noexcept -> key::HD& final { return self_; }
    [[nodiscard]] auto AsSecp256k1Public() noexcept -> key::Secp256k1& final
    {
        return self_;
    }
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    // A new random key.
    Secp256k1Private(
        const api::Session& api,
        const crypto::provider::EllipticCurve& ecdsa,
        const asymmetric::Subtype subtype,
        const asymmetric::Role role,
        const VersionNumber version,
        symmetric::Key& sessionKey,
        const PasswordPrompt& reason,
        allocator_type alloc) noexcept(false);
    // From key material, without a place in a tree.
    Secp256k1Private(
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
    Secp256k1Private(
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
    Secp256k1Private(
        const api::Session& api,
        const crypto::provider::EllipticCurve& ecdsa,
        const hd::Seed& seed,
        const protobuf::AsymmetricKey& serializedKey,
        allocator_type alloc) noexcept(false);
    Secp256k1Private(
        const Secp256k1Private& rhs,
        allocator_type alloc) noexcept;
    Secp256k1Private(
        const Secp256k1Private& rhs,
        const ReadView newPublic,
        allocator_type alloc) noexcept;
    Secp256k1Private(
        const Secp256k1Private& rhs,
        const asymmetric::Subtype subtype,
        base::Secret&& newSecretKey,
        allocator_type alloc) noexcept;
    Secp256k1Private(const Secp256k1Private&) = delete;
    Secp256k1Private(Secp256k1Private&&) = delete;
    auto operator=(const Secp256k1Private&) -> Secp256k1Private& = delete;
    auto operator=(Secp256k1Private&&) -> Secp256k1Private& = delete;

    ~Secp256k1Private() final;

private:
    // Filled once, by the first caller of UncompressedPubkey.
    mutable std::once_flag uncompressed_once_;
    mutable base::ByteArray uncompressed_;
    // Set, with release ordering, once uncompressed_ is final.
    mutable std::atomic<bool> uncompressed_ready_;
    key::Secp256k1 self_;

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
