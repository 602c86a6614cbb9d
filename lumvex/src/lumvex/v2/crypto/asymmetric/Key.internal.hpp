#pragma once

// The interface behind every asymmetric key handle. This class itself is the
// blank key: every answer below is false, empty, zero or a process-wide blank
// object, and implementations override what they do.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "lumvex/crypto/Types.hpp"
#include "lumvex/crypto/asymmetric/Key.hpp"
#include "lumvex/crypto/hd/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex
{
class LVSignatureMetadata;
class Signature;
}  // namespace lumvex

namespace lumvex::api::crypto
{
class Hash;
}  // namespace lumvex::api::crypto

namespace lumvex::base
{
class ByteArray;
class Data;
class Identifier;
}  // namespace lumvex::base

namespace lumvex::identity
{
class Authority;
}  // namespace lumvex::identity

namespace lumvex::lvx
{
class String;
}  // namespace lumvex::lvx

namespace lumvex::protobuf
{
class AsymmetricKey;
class Signature;
}  // namespace lumvex::protobuf

namespace lumvex::crypto
{
// Gives the bytes to sign.
using GetPreimage = std::function<std::string()>;
}  // namespace lumvex::crypto

namespace lumvex::crypto::asymmetric::key
{
class Curve25519;
class Ed25519;
class HD;
class MLDSA;
class MLKEM;
class RSA;
class Secp256k1;
}  // namespace lumvex::crypto::asymmetric::key

namespace lumvex::crypto::asymmetric::key::internal
{
class Curve25519;
class Ed25519;
class EllipticCurve;
class HD;
class MLDSA;
class MLKEM;
class RSA;
class Secp256k1;
}  // namespace lumvex::crypto::asymmetric::key::internal

namespace lumvex::crypto::asymmetric::internal
{
class Key : public util::pmr::Allocated
{
public:
    using ByteArray = base::ByteArray;
    using Data = base::Data;
    using Identifier = base::Identifier;
    using Secret = base::Secret;

    // A new blank key on alloc.
    static auto Blank(allocator_type alloc) noexcept
        -> util::pmr::unique_ptr<Key>;
    // The HD fingerprint of a 33-byte public key: the first four bytes, read
    // big-endian, of its RIPEMD-160 over SHA-256; 0 on any failure.
    static auto CalculateFingerprint(
        const api::crypto::Hash& hash,
        ReadView publicKey) noexcept -> hd::Fingerprint;

    // Views of the key as one of the concrete classes; the process-wide
    // blank object of that class when the key is not one.
    [[nodiscard]] virtual auto AsCurve25519() const noexcept
        -> const key::internal::Curve25519&;
    [[nodiscard]] virtual auto AsCurve25519Public() const noexcept
        -> const key::Curve25519&;
    [[nodiscard]] virtual auto AsEd25519() const noexcept
        -> const key::internal::Ed25519&;
    [[nodiscard]] virtual auto AsEd25519Public() const noexcept
        -> const key::Ed25519&;
    [[nodiscard]] virtual auto AsEllipticCurve() const noexcept
        -> const key::internal::EllipticCurve&;
    [[nodiscard]] virtual auto AsEllipticCurvePublic() const noexcept
        -> const key::EllipticCurve&;
    [[nodiscard]] virtual auto AsHd() const noexcept
        -> const key::internal::HD&;
    [[nodiscard]] virtual auto AsHdPublic() const noexcept -> const key::HD&;
    [[nodiscard]] virtual auto AsMlDsa() const noexcept
        -> const key::internal::MLDSA&;
    [[nodiscard]] virtual auto AsMlDsaPublic() const noexcept
        -> const key::MLDSA&;
    [[nodiscard]] virtual auto AsMlKem() const noexcept
        -> const key::internal::MLKEM&;
    [[nodiscard]] virtual auto AsMlKemPublic() const noexcept
        -> const key::MLKEM&;
    // A copy without private material on alloc; blank when that fails.
    [[nodiscard]] virtual auto AsPublic(allocator_type alloc) const noexcept
        -> asymmetric::Key;
    [[nodiscard]] virtual auto AsRsa() const noexcept
        -> const key::internal::RSA&;
    [[nodiscard]] virtual auto AsRsaPublic() const noexcept -> const key::RSA&;
    [[nodiscard]] virtual auto AsSecp256k1() const noexcept
        -> const key::internal::Secp256k1&;
    [[nodiscard]] virtual auto AsSecp256k1Public() const noexcept
        -> const key::Secp256k1&;
    // The hash of the private key when the key has one, else of the public
    // key; empty on failure.
    [[nodiscard]] virtual auto CalculateHash(
        HashType type,
        const PasswordPrompt& reason) const noexcept -> ByteArray;
    // The identifier of the public key.
    virtual auto CalculateID(Identifier& out) const noexcept -> bool;
    virtual auto CalculateSessionPassword(
        const asymmetric::Key& remote,
        const PasswordPrompt& reason,
        Secret& out) const noexcept -> bool;
    // A 32-bit tag from the shared secret with remote and an identifier.
    virtual auto CalculateTag(
        const asymmetric::Key& remote,
        const Identifier& id,
        const PasswordPrompt& reason,
        std::uint32_t& tag) const noexcept -> bool;
    // The tag and session password towards another nym's authority.
    virtual auto CalculateTag(
        const identity::Authority& authority,
        Algorithm type,
        const PasswordPrompt& reason,
        std::uint32_t& tag,
        Secret& password) const noexcept -> bool;
    // Sorted ascending.
    [[nodiscard]] virtual auto Capabilities() const noexcept
        -> std::span<const Capability>;
    [[nodiscard]] virtual auto Chaincode(
        const PasswordPrompt& reason) const noexcept -> ReadView;
    [[nodiscard]] virtual auto clone(allocator_type alloc) const noexcept
        -> util::pmr::unique_ptr<Key>;
    virtual auto DeEncapsulateKey(
        HashType hash,
        ReadView input,
        std::size_t size,
        ReadView second,
        const PasswordPrompt& reason,
        Secret& out,
        util::alloc::Strategy& alloc) const noexcept -> bool;
    // The depth of the key's HD path; -1 without a path.
    [[nodiscard]] virtual auto Depth() const noexcept -> int;
    virtual auto EncapsulateKey(
        HashType hash,
        ReadView input,
        std::size_t size,
        Secret& first,
        Secret& second,
        util::alloc::Strategy& alloc) const noexcept -> bool;
    [[nodiscard]] virtual auto Fingerprint() const noexcept -> hd::Fingerprint;
    [[nodiscard]] virtual auto GetMetadata() const noexcept
        -> const LVSignatureMetadata*;
    [[nodiscard]] virtual auto HasCapability(
        Capability capability) const noexcept -> bool;
    [[nodiscard]] virtual auto HasCapability(
        identity::NymCapability capability) const noexcept -> bool;
    [[nodiscard]] virtual auto HasPrivate() const noexcept -> bool;
    [[nodiscard]] virtual auto HasPublic() const noexcept -> bool;
    [[nodiscard]] virtual auto IsEC() const noexcept -> bool;
    [[nodiscard]] virtual auto IsHD() const noexcept -> bool;
    [[nodiscard]] virtual auto IsValid() const noexcept -> bool;
    // Whether the key serialises to the same bytes as the record.
    [[nodiscard]] virtual auto operator==(
        const protobuf::AsymmetricKey& rhs) const noexcept -> bool;
    [[nodiscard]] virtual auto Params() const noexcept -> ReadView;
    // The fingerprint of the HD parent; 0 without one.
    [[nodiscard]] virtual auto Parent() const noexcept -> hd::Fingerprint;
    [[nodiscard]] virtual auto Path() const noexcept -> const hd::Path&;
    [[nodiscard]] virtual auto PreferredHash() const noexcept -> HashType;
    [[nodiscard]] virtual auto PrivateKey(
        const PasswordPrompt& reason) const noexcept -> ReadView;
    [[nodiscard]] virtual auto PublicKey() const noexcept -> ReadView;
    [[nodiscard]] virtual auto Role() const noexcept -> asymmetric::Role;
    [[nodiscard]] virtual auto Scalar(
        const PasswordPrompt& reason) const noexcept -> ReadView;
    virtual auto Serialize(protobuf::AsymmetricKey& out) const noexcept -> bool;
    virtual auto SharedSecret(
        SecretStyle style,
        const asymmetric::Key& remote,
        const PasswordPrompt& reason,
        Secret& out,
        util::alloc::Strategy& alloc) const noexcept -> bool;
    virtual auto Sign(
        ReadView preimage,
        Writer&& output,
        HashType hash,
        SignatureFormat format,
        const PasswordPrompt& reason) const noexcept -> bool;
    // Fills a signature record; a hash of invalid means the preferred hash.
    virtual auto Sign(
        GetPreimage preimage,
        SignatureRole role,
        protobuf::Signature& out,
        const Identifier& credential,
        HashType hash,
        SignatureFormat format,
        const PasswordPrompt& reason) const noexcept -> bool;
    virtual auto Sign(
        GetPreimage preimage,
        SignatureRole role,
        SignatureFormat format,
        protobuf::Signature& out,
        const Identifier& credential,
        const PasswordPrompt& reason) const noexcept -> bool;
    // Signs a legacy document's text, its characters and one zero byte.
    virtual auto Sign(
        const lvx::String& plaintext,
        HashType hash,
        SignatureFormat format,
        Signature& out,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept -> bool;
    [[nodiscard]] virtual auto Subtype() const noexcept -> asymmetric::Subtype;
    // The Curve25519 form of the key pair.
    virtual auto TransportKey(
        Data& publicOut,
        Secret& privateOut,
        const PasswordPrompt& reason) const noexcept -> bool;
    [[nodiscard]] virtual auto Type() const noexcept -> Algorithm;
    [[nodiscard]] virtual auto Verify(
        ReadView preimage,
        const protobuf::Signature& signature) const noexcept -> bool;
    [[nodiscard]] virtual auto Verify(
        ReadView preimage,
        HashType hash,
        SignatureFormat format,
        ReadView signature) const noexcept -> bool;
    [[nodiscard]] virtual auto Verify(
        const lvx::String& plaintext,
        const Signature& signature,
        HashType hash,
        SignatureFormat format,
        util::alloc::Strategy& alloc) const noexcept -> bool;
    [[nodiscard]] virtual auto Version() const noexcept -> VersionNumber;
    [[nodiscard]] virtual auto Witness(
        const PasswordPrompt& reason) const noexcept -> ReadView;

    [[nodiscard]] virtual auto AsCurve25519() noexcept
        -> key::internal::Curve25519&;
    [[nodiscard]] virtual auto AsCurve25519Public() noexcept
        -> key::Curve25519&;
    [[nodiscard]] virtual auto AsEd25519() noexcept -> key::internal::Ed25519&;
    [[nodiscard]] virtual auto AsEd25519Public() noexcept -> key::Ed25519&;
    [[nodiscard]] virtual auto AsEllipticCurve() noexcept
        -> key::internal::EllipticCurve&;
    [[nodiscard]] virtual auto AsEllipticCurvePublic() noexcept
        -> key::EllipticCurve&;
    [[nodiscard]] virtual auto AsHd() noexcept -> key::internal::HD&;
    [[nodiscard]] virtual auto AsHdPublic() noexcept -> key::HD&;
    [[nodiscard]] virtual auto AsMlDsa() noexcept -> key::internal::MLDSA&;
    [[nodiscard]] virtual auto AsMlDsaPublic() noexcept -> key::MLDSA&;
    [[nodiscard]] virtual auto AsMlKem() noexcept -> key::internal::MLKEM&;
    [[nodiscard]] virtual auto AsMlKemPublic() noexcept -> key::MLKEM&;
    [[nodiscard]] virtual auto AsRsa() noexcept -> key::internal::RSA&;
    [[nodiscard]] virtual auto AsRsaPublic() noexcept -> key::RSA&;
    [[nodiscard]] virtual auto AsSecp256k1() noexcept
        -> key::internal::Secp256k1&;
    [[nodiscard]] virtual auto AsSecp256k1Public() noexcept -> key::Secp256k1&;
    virtual auto ErasePrivateData() noexcept -> bool;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit Key(allocator_type alloc) noexcept;
    Key() = delete;
    Key(const Key& rhs, allocator_type alloc) noexcept;
    Key(const Key&) = delete;
    Key(Key&&) = delete;
    auto operator=(const Key&) -> Key& = delete;
    auto operator=(Key&&) -> Key& = delete;
    ~Key() override;
};
}  // namespace lumvex::crypto::asymmetric::internal
