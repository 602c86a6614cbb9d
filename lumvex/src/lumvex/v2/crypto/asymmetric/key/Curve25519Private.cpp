#include "lumvex/v2/crypto/asymmetric/key/Curve25519Private.hpp"

#include <array>
#include <utility>

#include "lumvex/base/ByteArray.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/crypto/asymmetric/key/Material.hpp"
#include "lumvex/v2/crypto/provider/Asymmetric.hpp"

namespace lumvex::crypto::asymmetric::key
{
namespace
{
constexpr auto capabilities = std::array{
    Capability::Encrypt,
    Capability::Authenticate,
};

// The public key of a stored key, and its encrypted private key when the
// record has one.
auto deserialize_key(
    const protobuf::AsymmetricKey& proto,
    base::Data& publicKey) noexcept(false) -> KeyPrivate::EncryptedKey
{
    publicKey.Assign(proto.key());

    if (proto.has_encryptedkey()) {
        return std::make_unique<const protobuf::Ciphertext>(
            proto.encryptedkey());
    }

    return {};
}
}  // namespace

Curve25519Private::Curve25519Private(
    const api::Session& api,
    const crypto::provider::Asymmetric& engine,
    const hd::Path& path,
    const hd::Fingerprint parent,
    const ReadView privateKey,
    const ReadView publicKey,
    const ReadView witness,
    const ReadView scalar,
    const ReadView chaincode,
    const asymmetric::Subtype subtype,
    const KeyStrength strength,
    const asymmetric::Role role,
    const VersionNumber version,
    symmetric::Key& sessionKey,
    const PasswordPrompt& reason,
    allocator_type alloc) noexcept(false)
    : Curve25519Private(
          api,
          engine,
          path,
          parent,
          privateKey,
          publicKey,
          subtype,
          strength,
          role,
          version,
          material(
              privateKey,
              witness,
              scalar,
              chaincode,
              sessionKey,
              reason,
              nullptr),
          alloc)
{
}

Curve25519Private::Curve25519Private(
    const api::Session& api,
    const crypto::provider::Asymmetric& engine,
    const hd::Path& path,
    const hd::Fingerprint parent,
    const ReadView privateKey,
    const ReadView publicKey,
    const asymmetric::Subtype subtype,
    const KeyStrength strength,
    const asymmetric::Role role,
    const VersionNumber version,
    Material&& extract,
    allocator_type alloc) noexcept(false)
    : asymmetric::internal::Key(alloc)
    , internal::Curve25519(alloc)
    , KeyPrivate(
          api,
          engine,
          Algorithm::Curve25519,
          capabilities,
          subtype,
          strength,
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
    , self_(util::pmr::unique_ptr<asymmetric::internal::Key>{this}, alloc)
{
}

Curve25519Private::Curve25519Private(
    const api::Session& api,
    const crypto::provider::Asymmetric& engine,
    const asymmetric::Subtype subtype,
    const asymmetric::Role role,
    const VersionNumber version,
    const crypto::Parameters& options,
    base::Data& params,
    symmetric::Key& sessionKey,
    const PasswordPrompt& reason,
    allocator_type alloc) noexcept(false)
    : asymmetric::internal::Key(alloc)
    , internal::Curve25519(alloc)
    , KeyPrivate(
          api,
          engine,
          Algorithm::Curve25519,
          capabilities,
          subtype,
          options.KeyStrength(Algorithm::Curve25519),
          role,
          version,
          std::nullopt,
          std::nullopt,
          [&](auto& pub, auto& prv) {
              return create_key(
                  sessionKey, engine, options, subtype, role, pub.WriteInto(),
                  prv.WriteInto(base::Secret::Mode::Bytes), prv,
                  params.WriteInto(), reason);
          },
          [](auto&) { return std::optional<protobuf::Ciphertext>{}; },
          [](auto&) { return std::optional<protobuf::Ciphertext>{}; },
          [](auto&) { return std::optional<protobuf::Ciphertext>{}; },
          alloc)
    , self_(util::pmr::unique_ptr<asymmetric::internal::Key>{this}, alloc)
{
}

Curve25519Private::Curve25519Private(
    const api::Session& api,
    const crypto::provider::Asymmetric& engine,
    const protobuf::AsymmetricKey& proto,
    allocator_type alloc) noexcept(false)
    : asymmetric::internal::Key(alloc)
    , internal::Curve25519(alloc)
    , KeyPrivate(
          api,
          engine,
          proto,
          capabilities,
          deserialize_path(api, proto, alloc),
          deserialize_parent(proto, alloc),
          [&](auto& pub, auto&) { return deserialize_key(proto, pub); },
          [&](auto&) { return deserialize_witness(proto); },
          [&](auto&) { return deserialize_scalar(proto); },
          [&](auto&) { return deserialize_chaincode(proto); },
          alloc)
    , self_(util::pmr::unique_ptr<asymmetric::internal::Key>{this}, alloc)
{
}

Curve25519Private::Curve25519Private(
    const Curve25519Private& rhs,
    allocator_type alloc) noexcept
    : asymmetric::internal::Key(alloc)
    , internal::Curve25519(alloc)
    , KeyPrivate(rhs, alloc)
    , self_(util::pmr::unique_ptr<asymmetric::internal::Key>{this}, alloc)
{
}

auto Curve25519Private::clone(allocator_type alloc) const noexcept
    -> util::pmr::unique_ptr<asymmetric::internal::Key>
{
    return util::pmr::unique_ptr<asymmetric::internal::Key>{
        util::pmr::construct<Curve25519Private>(alloc, *this, alloc)};
}

auto Curve25519Private::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

Curve25519Private::~Curve25519Private()
{
    self_.release();
}
}  // namespace lumvex::crypto::asymmetric::key
