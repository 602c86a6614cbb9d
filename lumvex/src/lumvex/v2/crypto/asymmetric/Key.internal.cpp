#include "lumvex/v2/crypto/asymmetric/Key.internal.hpp"

#include <array>

#include "lumvex/api/crypto/Hash.hpp"
#include "lumvex/base/ByteArray.hpp"
#include "lumvex/crypto/Hasher.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/crypto/asymmetric/key/Curve25519.internal.hpp"
#include "lumvex/v2/crypto/asymmetric/key/Ed25519.internal.hpp"
#include "lumvex/v2/crypto/asymmetric/key/EllipticCurve.internal.hpp"
#include "lumvex/v2/crypto/asymmetric/key/HD.internal.hpp"
#include "lumvex/v2/crypto/asymmetric/key/MLDSA.internal.hpp"
#include "lumvex/v2/crypto/asymmetric/key/MLKEM.internal.hpp"
#include "lumvex/v2/crypto/asymmetric/key/RSA.internal.hpp"
#include "lumvex/v2/crypto/asymmetric/key/Secp256k1.internal.hpp"

namespace lumvex::crypto::asymmetric::internal
{
Key::Key(allocator_type alloc) noexcept
    : Allocated(alloc)
{
}

Key::Key(const Key&, allocator_type alloc) noexcept
    : Allocated(alloc)
{
}

Key::~Key() = default;

auto Key::Blank(allocator_type alloc) noexcept -> util::pmr::unique_ptr<Key>
{
    return util::pmr::unique_ptr<Key>{util::pmr::construct<Key>(alloc, alloc)};
}

auto Key::CalculateFingerprint(
    const api::crypto::Hash& hash,
    ReadView publicKey) noexcept -> hd::Fingerprint
{
    constexpr auto compressed = std::size_t{33};

    if (compressed != publicKey.size()) {
        util::LogError()(LVX_LOC)("Invalid public key").Flush();

        return 0;
    }

    auto strategy = util::alloc::Strategy{};
    auto hasher = hash.HasherBasic(HashType::Bitcoin, strategy);
    auto digest = std::array<char, 20>{};

    if (!hasher(publicKey, WriteBuffer{digest.data(), digest.size()})) {
        util::LogError()(LVX_LOC)("Failed to calculate public key hash")
            .Flush();

        return 0;
    }

    auto bytes = base::ByteArray{ReadView{digest.data(), digest.size()}};
    auto out = hd::Fingerprint{};

    if (!bytes.Extract(out, 0)) {
        util::LogError()(LVX_LOC)("Failed to set output").Flush();

        return 0;
    }

    return out;
}

auto Key::AsCurve25519() const noexcept -> const key::internal::Curve25519&
{
    return key::internal::Curve25519::Null();
}

auto Key::AsCurve25519Public() const noexcept -> const key::Curve25519&
{
    return key::Curve25519::Blank();
}

auto Key::AsEd25519() const noexcept -> const key::internal::Ed25519&
{
    return key::internal::Ed25519::Null();
}

auto Key::AsEd25519Public() const noexcept -> const key::Ed25519&
{
    return key::Ed25519::Blank();
}

auto Key::AsEllipticCurve() const noexcept
    -> const key::internal::EllipticCurve&
{
    return key::internal::EllipticCurve::Null();
}

auto Key::AsEllipticCurvePublic() const noexcept -> const key::EllipticCurve&
{
    return key::EllipticCurve::Blank();
}

auto Key::AsHd() const noexcept -> const key::internal::HD&
{
    return key::internal::HD::Null();
}

auto Key::AsHdPublic() const noexcept -> const key::HD&
{
    return key::HD::Blank();
}

auto Key::AsMlDsa() const noexcept -> const key::internal::MLDSA&
{
    return key::internal::MLDSA::Null();
}

auto Key::AsMlDsaPublic() const noexcept -> const key::MLDSA&
{
    return key::MLDSA::Blank();
}

auto Key::AsMlKem() const noexcept -> const key::internal::MLKEM&
{
    return key::internal::MLKEM::Null();
}

auto Key::AsMlKemPublic() const noexcept -> const key::MLKEM&
{
    return key::MLKEM::Blank();
}

auto Key::AsPublic(allocator_type) const noexcept -> asymmetric::Key
{
    return asymmetric::Key{};
}

auto Key::AsRsa() const noexcept -> const key::internal::RSA&
{
    return key::internal::RSA::Null();
}

auto Key::AsRsaPublic() const noexcept -> const key::RSA&
{
    return key::RSA::Blank();
}

auto Key::AsSecp256k1() const noexcept -> const key::internal::Secp256k1&
{
    return key::internal::Secp256k1::Null();
}

auto Key::AsSecp256k1Public() const noexcept -> const key::Secp256k1&
{
    return key::Secp256k1::Blank();
}

auto Key::CalculateHash(HashType, const PasswordPrompt&) const noexcept
    -> ByteArray
{
    return ByteArray{get_allocator()};
}

auto Key::CalculateID(Identifier&) const noexcept -> bool
{
    return false;
}

auto Key::CalculateSessionPassword(
    const asymmetric::Key&,
    const PasswordPrompt&,
    Secret&) const noexcept -> bool
{
    return false;
}

auto Key::CalculateTag(
    const asymmetric::Key&,
    const Identifier&,
    const PasswordPrompt&,
    std::uint32_t&) const noexcept -> bool
{
    return false;
}

auto Key::CalculateTag(
    const identity::Authority&,
    Algorithm,
    const PasswordPrompt&,
    std::uint32_t&,
    Secret&) const noexcept -> bool
{
    return false;
}

auto Key::Capabilities() const noexcept -> std::span<const Capability>
{
    return {};
}

auto Key::Chaincode(const PasswordPrompt&) const noexcept -> ReadView
{
    return {};
}

auto Key::clone(allocator_type alloc) const noexcept
    -> util::pmr::unique_ptr<Key>
{
    return Blank(alloc);
}

auto Key::DeEncapsulateKey(
    HashType,
    ReadView,
    std::size_t,
    ReadView,
    const PasswordPrompt&,
    Secret&,
    util::alloc::Strategy&) const noexcept -> bool
{
    return false;
}

auto Key::Depth() const noexcept -> int
{
    return -1;
}

auto Key::EncapsulateKey(
    HashType,
    ReadView,
    std::size_t,
    Secret&,
    Secret&,
    util::alloc::Strategy&) const noexcept -> bool
{
    return false;
}

auto Key::ErasePrivateData() noexcept -> bool
{
    return true;
}

auto Key::Fingerprint() const noexcept -> hd::Fingerprint
{
    return 0;
}

auto Key::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Key::GetMetadata() const noexcept -> const LVSignatureMetadata*
{
    return nullptr;
}

auto Key::HasCapability(Capability) const noexcept -> bool
{
    return false;
}

auto Key::HasCapability(identity::NymCapability) const noexcept -> bool
{
    return false;
}

auto Key::HasPrivate() const noexcept -> bool
{
    return false;
}

auto Key::HasPublic() const noexcept -> bool
{
    return false;
}

auto Key::IsEC() const noexcept -> bool
{
    return false;
}

auto Key::IsHD() const noexcept -> bool
{
    return false;
}

auto Key::IsValid() const noexcept -> bool
{
    return false;
}

auto Key::operator==(const protobuf::AsymmetricKey&) const noexcept -> bool
{
    return false;
}

auto Key::Params() const noexcept -> ReadView
{
    return {};
}

auto Key::Parent() const noexcept -> hd::Fingerprint
{
    return 0;
}

auto Key::Path() const noexcept -> const hd::Path&
{
    return hd::Path::Null();
}

auto Key::PreferredHash() const noexcept -> HashType
{
    return HashType::invalid;
}

auto Key::PrivateKey(const PasswordPrompt&) const noexcept -> ReadView
{
    return {};
}

auto Key::PublicKey() const noexcept -> ReadView
{
    return {};
}

auto Key::Role() const noexcept -> asymmetric::Role
{
    return asymmetric::Role::Error;
}

auto Key::Scalar(const PasswordPrompt&) const noexcept -> ReadView
{
    return {};
}

auto Key::Serialize(protobuf::AsymmetricKey&) const noexcept -> bool
{
    return false;
}

auto Key::SharedSecret(
    SecretStyle,
    const asymmetric::Key&,
    const PasswordPrompt&,
    Secret&,
    util::alloc::Strategy&) const noexcept -> bool
{
    return false;
}

auto Key::Sign(
    ReadView,
    Writer&&,
    HashType,
    SignatureFormat,
    const PasswordPrompt&) const noexcept -> bool
{
    return false;
}

auto Key::Sign(
    GetPreimage,
    SignatureRole,
    protobuf::Signature&,
    const Identifier&,
    HashType,
    SignatureFormat,
    const PasswordPrompt&) const noexcept -> bool
{
    return false;
}

auto Key::Sign(
    GetPreimage,
    SignatureRole,
    SignatureFormat,
    protobuf::Signature&,
    const Identifier&,
    const PasswordPrompt&) const noexcept -> bool
{
    return false;
}

auto Key::Sign(
    const lvx::String&,
    HashType,
    SignatureFormat,
    Signature&,
    const PasswordPrompt&,
    util::alloc::Strategy&) const noexcept -> bool
{
    return false;
}

auto Key::Subtype() const noexcept -> asymmetric::Subtype
{
    return asymmetric::Subtype::none;
}

auto Key::TransportKey(Data&, Secret&, const PasswordPrompt&) const noexcept
    -> bool
{
    return false;
}

auto Key::Type() const noexcept -> Algorithm
{
    return Algorithm::invalid_asymmetric_algorithm;
}

auto Key::Verify(ReadView, const protobuf::Signature&) const noexcept -> bool
{
    return false;
}

auto Key::Verify(ReadView, HashType, SignatureFormat, ReadView) const noexcept
    -> bool
{
    return false;
}

auto Key::Verify(
    const lvx::String&,
    const Signature&,
    HashType,
    SignatureFormat,
    util::alloc::Strategy&) const noexcept -> bool
{
    return false;
}

auto Key::Version() const noexcept -> VersionNumber
{
    return 0;
}

auto Key::Witness(const PasswordPrompt&) const noexcept -> ReadView
{
    return {};
}

auto Key::AsCurve25519() noexcept -> key::internal::Curve25519&
{
    return const_cast<key::internal::Curve25519&>(
        key::internal::Curve25519::Null());
}

auto Key::AsCurve25519Public() noexcept -> key::Curve25519&
{
    return key::Curve25519::Blank();
}

auto Key::AsEd25519() noexcept -> key::internal::Ed25519&
{
    return const_cast<key::internal::Ed25519&>(key::internal::Ed25519::Null());
}

auto Key::AsEd25519Public() noexcept -> key::Ed25519&
{
    return key::Ed25519::Blank();
}

auto Key::AsEllipticCurve() noexcept -> key::internal::EllipticCurve&
{
    return const_cast<key::internal::EllipticCurve&>(
        key::internal::EllipticCurve::Null());
}

auto Key::AsEllipticCurvePublic() noexcept -> key::EllipticCurve&
{
    return key::EllipticCurve::Blank();
}

auto Key::AsHd() noexcept -> key::internal::HD&
{
    return const_cast<key::internal::HD&>(key::internal::HD::Null());
}

auto Key::AsHdPublic() noexcept -> key::HD&
{
    return key::HD::Blank();
}

auto Key::AsMlDsa() noexcept -> key::internal::MLDSA&
{
    return const_cast<key::internal::MLDSA&>(key::internal::MLDSA::Null());
}

auto Key::AsMlDsaPublic() noexcept -> key::MLDSA&
{
    return key::MLDSA::Blank();
}

auto Key::AsMlKem() noexcept -> key::internal::MLKEM&
{
    return const_cast<key::internal::MLKEM&>(key::internal::MLKEM::Null());
}

auto Key::AsMlKemPublic() noexcept -> key::MLKEM&
{
    return key::MLKEM::Blank();
}

auto Key::AsRsa() noexcept -> key::internal::RSA&
{
    return const_cast<key::internal::RSA&>(key::internal::RSA::Null());
}

auto Key::AsRsaPublic() noexcept -> key::RSA&
{
    return key::RSA::Blank();
}

auto Key::AsSecp256k1() noexcept -> key::internal::Secp256k1&
{
    return const_cast<key::internal::Secp256k1&>(
        key::internal::Secp256k1::Null());
}

auto Key::AsSecp256k1Public() noexcept -> key::Secp256k1&
{
    return key::Secp256k1::Blank();
}
}  // namespace lumvex::crypto::asymmetric::internal
