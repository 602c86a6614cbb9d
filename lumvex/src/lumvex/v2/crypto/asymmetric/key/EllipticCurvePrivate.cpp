#include "lumvex/v2/crypto/asymmetric/key/EllipticCurvePrivate.hpp"

#include <lumvex/protobuf/Enums.pb.h>

#include <memory>
#include <stdexcept>
#include <utility>

#include "lumvex/api/Factory.hpp"
#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/Factory.hpp"
#include "lumvex/base/ByteArray.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/crypto/Crypto.internal.hpp"
#include "lumvex/v2/crypto/asymmetric/key/Material.hpp"
#include "lumvex/v2/crypto/provider/Asymmetric.hpp"

namespace lumvex::crypto::asymmetric::key
{
namespace
{
// The key of a record, and its encrypted private key when the record is of
// a private key.
auto extract_key(
    const protobuf::AsymmetricKey& proto,
    base::Data& publicKey) noexcept(false) -> KeyPrivate::EncryptedKey
{
    publicKey.Assign(proto.key());

    if ((protobuf::KEYMODE_PRIVATE == proto.mode()) &&
        proto.has_encryptedkey()) {
        return std::make_unique<const protobuf::Ciphertext>(
            proto.encryptedkey());
    }

    return {};
}
}  // namespace

EllipticCurvePrivate::EllipticCurvePrivate(
    const api::Session& api,
    const crypto::provider::EllipticCurve& ecdsa,
    const protobuf::AsymmetricKey& proto,
    Capabilities capabilities,
    allocator_type alloc) noexcept(false)
    : asymmetric::internal::Key(alloc)
    , internal::EllipticCurve(alloc)
    , KeyPrivate(
          api,
          ecdsa,
          proto,
          capabilities,
          deserialize_path(api, proto, alloc),
          deserialize_parent(proto, alloc),
          [&](auto& pub, auto&) { return extract_key(proto, pub); },
          [&](auto&) { return deserialize_witness(proto); },
          [&](auto&) { return deserialize_scalar(proto); },
          [&](auto&) { return deserialize_chaincode(proto); },
          alloc)
    , ecdsa_(ecdsa)
{
}

EllipticCurvePrivate::EllipticCurvePrivate(
    const api::Session& api,
    const crypto::provider::EllipticCurve& ecdsa,
    const Algorithm keyType,
    Capabilities capabilities,
    const asymmetric::Subtype subtype,
    const asymmetric::Role role,
    const VersionNumber version,
    symmetric::Key& sessionKey,
    const PasswordPrompt& reason,
    allocator_type alloc) noexcept(false)
    : asymmetric::internal::Key(alloc)
    , internal::EllipticCurve(alloc)
    , KeyPrivate(
          api,
          ecdsa,
          keyType,
          capabilities,
          subtype,
          0,
          role,
          version,
          std::nullopt,
          std::nullopt,
          [&](auto& pub, auto& prv) {
              // The provider's parameter output is not kept.
              return create_key(
                  sessionKey, ecdsa, crypto::Parameters{}, subtype, role,
                  pub.WriteInto(), prv.WriteInto(base::Secret::Mode::Bytes),
                  prv, Writer{}, reason);
          },
          [](auto&) { return std::optional<protobuf::Ciphertext>{}; },
          [](auto&) { return std::optional<protobuf::Ciphertext>{}; },
          [](auto&) { return std::optional<protobuf::Ciphertext>{}; },
          alloc)
    , ecdsa_(ecdsa)
{
}

EllipticCurvePrivate::EllipticCurvePrivate(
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
    allocator_type alloc) noexcept(false)
    : EllipticCurvePrivate(
          api,
          ecdsa,
          keyType,
          capabilities,
          subtype,
          path,
          parent,
          privateKey,
          publicKey,
          role,
          version,
          Encrypted{},
          [&](bool& encrypted) {
              return material(
                  privateKey, witness, scalar, chaincode, sessionKey, reason,
                  &encrypted);
          },
          alloc)
{
}

EllipticCurvePrivate::EllipticCurvePrivate(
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
    allocator_type alloc) noexcept(false)
    : EllipticCurvePrivate(
          api,
          ecdsa,
          keyType,
          capabilities,
          subtype,
          path,
          parent,
          privateKey,
          publicKey,
          role,
          version,
          encrypted,
          extractors(encrypted.value_),
          alloc)
{
}

EllipticCurvePrivate::EllipticCurvePrivate(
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
    allocator_type alloc) noexcept(false)
    : asymmetric::internal::Key(alloc)
    , internal::EllipticCurve(alloc)
    , KeyPrivate(
          api,
          ecdsa,
          keyType,
          capabilities,
          subtype,
          0,
          role,
          true,
          false == privateKey.empty(),
          version,
          base::ByteArray{publicKey, alloc},
          path,
          parent,
          std::move(extract.key_),
          std::move(extract.plaintext_key_),
          std::move(extract.witness_),
          std::move(extract.plaintext_witness_),
          std::move(extract.scalar_),
          std::move(extract.plaintext_scalar_),
          std::move(extract.chaincode_),
          std::move(extract.plaintext_chaincode_),
          alloc)
    , ecdsa_(ecdsa)
{
    const auto lock = this->lock();

    if (has_private(lock) && (false == encrypted.value_)) {
        throw std::runtime_error{"Failed to instantiate encrypted_key_"};
    }
}

EllipticCurvePrivate::EllipticCurvePrivate(
    const EllipticCurvePrivate& rhs,
    allocator_type alloc) noexcept
    : asymmetric::internal::Key(alloc)
    , internal::EllipticCurve(alloc)
    , KeyPrivate(rhs, alloc)
    , ecdsa_(rhs.ecdsa_)
{
}

EllipticCurvePrivate::EllipticCurvePrivate(
    const EllipticCurvePrivate& rhs,
    const ReadView newPublic,
    allocator_type alloc) noexcept
    : asymmetric::internal::Key(alloc)
    , internal::EllipticCurve(alloc)
    , KeyPrivate(rhs, newPublic, alloc)
    , ecdsa_(rhs.ecdsa_)
{
}

EllipticCurvePrivate::EllipticCurvePrivate(
    const EllipticCurvePrivate& rhs,
    const asymmetric::Subtype subtype,
    base::Secret&& newSecretKey,
    allocator_type alloc) noexcept
    : EllipticCurvePrivate(
          rhs,
          rhs.api_.Crypto().Internal().EllipticProvider(rhs.Type(), subtype),
          subtype,
          std::move(newSecretKey),
          alloc)
{
}

EllipticCurvePrivate::EllipticCurvePrivate(
    const EllipticCurvePrivate& rhs,
    const crypto::provider::EllipticCurve& ecdsa,
    const asymmetric::Subtype subtype,
    base::Secret&& newSecretKey,
    allocator_type alloc) noexcept
    : asymmetric::internal::Key(alloc)
    , internal::EllipticCurve(alloc)
    , KeyPrivate(
          rhs,
          subtype,
          public_key(rhs.api_, ecdsa, subtype, newSecretKey),
          std::move(newSecretKey),
          rhs.api_.Factory().Secret(0),
          rhs.api_.Factory().Secret(0),
          rhs.api_.Factory().Secret(0),
          std::nullopt,
          std::nullopt,
          alloc)
    , ecdsa_(ecdsa)
{
}

auto EllipticCurvePrivate::accept_recovered(ReadView recovered) const noexcept
    -> std::optional<key::EllipticCurve>
{
    if (recovered != PublicKey()) { return std::nullopt; }

    try {
        const auto alloc = get_allocator();

        return key::EllipticCurve{replace_public_key(recovered, alloc), alloc};
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return std::nullopt;
    }
}

auto EllipticCurvePrivate::ECDSA() const noexcept
    -> const crypto::provider::EllipticCurve&
{
    return ecdsa_;
}

auto EllipticCurvePrivate::IncrementPrivate(
    ReadView tweak,
    const PasswordPrompt& reason,
    allocator_type alloc) const noexcept -> key::EllipticCurve
{
    try {
        const auto lock = this->lock();
        const auto& key = get_private_key(lock, reason);
        auto out = api_.Factory().Secret(0);
        auto subtype = Subtype();
        auto strategy = util::alloc::Strategy{alloc, util::alloc::System()};

        if (false == ecdsa_.SeckeyTweak(
                         key.Bytes(), tweak,
                         out.WriteInto(base::Secret::Mode::Bytes), subtype,
                         strategy)) {
            throw std::runtime_error{"Failed to increment private key"};
        }

        return {replace_secret_key(subtype, std::move(out), alloc), alloc};
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return key::EllipticCurve{alloc};
    }
}

auto EllipticCurvePrivate::IncrementPublic(ReadView tweak, allocator_type alloc)
    const noexcept -> key::EllipticCurve
{
    try {
        auto out = base::ByteArray{alloc};
        auto strategy = util::alloc::Strategy{alloc, util::alloc::System()};

        if (false ==
            ecdsa_.PubkeyTweak(PublicKey(), tweak, out.WriteInto(), strategy)) {
            throw std::runtime_error{"Failed to increment public key"};
        }

        return {replace_public_key(out.Bytes(), alloc), alloc};
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return key::EllipticCurve{alloc};
    }
}

auto EllipticCurvePrivate::public_key(
    const api::Session&,
    const crypto::provider::EllipticCurve& ecdsa,
    const asymmetric::Subtype subtype,
    const base::Secret& privateKey) noexcept -> base::ByteArray
{
    auto out = base::ByteArray{};
    auto strategy = util::alloc::Strategy{};

    if (false == ecdsa.PrivateToPublic(
                     subtype, privateKey.Bytes(), out.WriteInto(), strategy)) {
        util::LogError()(LVX_LOC)("Failed to calculate public key").Flush();
        out.clear();
    }

    return out;
}

auto EllipticCurvePrivate::recoverable_provider() const noexcept
    -> const crypto::provider::EllipticCurve*
{
    // The key's own provider may not sign in this format.
    const auto& provider = api_.Crypto().Internal().AsymmetricProvider(
        Type(), Subtype(), SignatureFormat::recoverable);

    return provider.GetEllipticCurve(Type());
}

auto EllipticCurvePrivate::SignRecoverable(
    crypto::HashType hash,
    ReadView preimage,
    const PasswordPrompt& reason,
    Writer&& r,
    Writer&& s,
    Writer&& v) const noexcept -> bool
{
    const auto* provider = recoverable_provider();

    if (nullptr == provider) { return false; }

    auto key = base::Secret::Blank(base::Secret::Mode::Bytes);

    try {
        const auto lock = this->lock();
        key = get_private_key(lock, reason);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }

    auto strategy = util::alloc::Strategy{};

    return provider->SignRecoverable(
        Subtype(), preimage, key.Bytes(), hash, std::move(r), std::move(s),
        std::move(v), strategy);
}

auto EllipticCurvePrivate::VerifyRecoverable(
    crypto::HashType hash,
    ReadView preimage,
    ReadView signature) const noexcept -> std::optional<key::EllipticCurve>
{
    const auto* provider = recoverable_provider();

    if (nullptr == provider) { return std::nullopt; }

    auto recovered = base::ByteArray{};
    auto strategy = util::alloc::Strategy{};

    if (false ==
        provider->VerifyRecoverable(
            preimage, signature, hash, recovered.WriteInto(), strategy)) {
        return std::nullopt;
    }

    return accept_recovered(recovered.Bytes());
}

auto EllipticCurvePrivate::VerifyRecoverable(
    crypto::HashType hash,
    ReadView preimage,
    ReadView r,
    ReadView s,
    ReadView v) const noexcept -> std::optional<key::EllipticCurve>
{
    const auto* provider = recoverable_provider();

    if (nullptr == provider) { return std::nullopt; }

    auto recovered = base::ByteArray{};
    auto strategy = util::alloc::Strategy{};

    if (false ==
        provider->VerifyRecoverable(
            preimage, r, s, v, hash, recovered.WriteInto(), strategy)) {
        return std::nullopt;
    }

    return accept_recovered(recovered.Bytes());
}

EllipticCurvePrivate::~EllipticCurvePrivate() = default;
}  // namespace lumvex::crypto::asymmetric::key
