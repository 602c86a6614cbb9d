#pragma once

// The common implementation of keys that sit in an HD tree: the seed they
// were derived from, child derivation and extended keys.

#include <cstdint>
#include <tuple>

#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/v2/crypto/asymmetric/key/EllipticCurvePrivate.hpp"
#include "lumvex/v2/crypto/asymmetric/key/HD.internal.hpp"

namespace lumvex::crypto::hd::internal
{
class Node;
}  // namespace lumvex::crypto::hd::internal

namespace lumvex::crypto::asymmetric::key
{
class HDPrivate
    : virtual public internal::HD
    , public EllipticCurvePrivate
{
public:
    [[nodiscard]] auto ChildKey(
        const api::session::Crypto& crypto,
        const hd::Index index,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept -> key::HD final;
    [[nodiscard]] auto Seed() const noexcept -> const hd::Seed& final;
    [[nodiscard]] auto Xprv(const PasswordPrompt& reason, Writer&& out)
        const noexcept -> bool final;
    [[nodiscard]] auto Xpub(const PasswordPrompt& reason, Writer&& out)
        const noexcept -> bool final;

    HDPrivate(const HDPrivate&) = delete;
    HDPrivate(HDPrivate&&) = delete;
    auto operator=(const HDPrivate&) -> HDPrivate& = delete;
    auto operator=(HDPrivate&&) -> HDPrivate& = delete;

    ~HDPrivate() override;

protected:
    // From a stored record.
    HDPrivate(
        const api::Session& api,
        const crypto::provider::EllipticCurve& ecdsa,
        const hd::Seed& seed,
        const protobuf::AsymmetricKey& serializedKey,
        Capabilities capabilities,
        allocator_type alloc) noexcept(false);
    // A new random key.
    HDPrivate(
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
    // From key material, without a place in a tree.
    HDPrivate(
        const api::Session& api,
        const crypto::provider::EllipticCurve& ecdsa,
        const Algorithm keyType,
        Capabilities capabilities,
        const asymmetric::Subtype subtype,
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
    // From the key material of an HD node; the chain code comes second.
    HDPrivate(
        const api::Session& api,
        const crypto::provider::EllipticCurve& ecdsa,
        const Algorithm keyType,
        Capabilities capabilities,
        const asymmetric::Subtype subtype,
        const ReadView privateKey,
        const ReadView chaincode,
        const ReadView publicKey,
        const ReadView witness,
        const ReadView scalar,
        const hd::Seed& seed,
        const hd::Path& path,
        const hd::Fingerprint parent,
        const asymmetric::Role role,
        const VersionNumber version,
        symmetric::Key& sessionKey,
        const PasswordPrompt& reason,
        allocator_type alloc) noexcept(false);
    HDPrivate(const HDPrivate& rhs, allocator_type alloc) noexcept;
    HDPrivate(
        const HDPrivate& rhs,
        const ReadView newPublic,
        allocator_type alloc) noexcept;
    HDPrivate(
        const HDPrivate& rhs,
        const asymmetric::Subtype subtype,
        base::Secret&& newSecretKey,
        allocator_type alloc) noexcept;

private:
    struct Params
    {
        bool ok_{false};
        std::uint8_t depth_{0};
        hd::Index index_{0};
    };

    const hd::Seed seed_;

    [[nodiscard]] auto get_params(const Lock& lock) const noexcept -> Params;
    // The key of a derived node, of this key's class.
    [[nodiscard]] auto instantiate(
        const hd::internal::Node& node,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept(false) -> key::HD;
    [[nodiscard]] auto serialize(
        bool isPrivate,
        const PasswordPrompt& reason,
        Writer&& out) const noexcept -> bool;
};
}  // namespace lumvex::crypto::asymmetric::key
