#include "lumvex/v2/crypto/asymmetric/key/Ed25519Private.hpp"

#include <array>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "lumvex/api/Factory.hpp"
#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/Factory.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/util/Bytes.hpp"
#include "lumvex/v2/crypto/provider/Asymmetric.hpp"
#include "lumvex/v2/crypto/provider/ed25519/Ed25519.hpp"

namespace lumvex::crypto::asymmetric::key
{
namespace
{
constexpr auto capabilities = std::array{
    Capability::Sign,
    Capability::Encrypt,
    Capability::Authenticate,
};

namespace ed25519 = crypto::provider::ed25519;
}  // namespace

Ed25519Private::Ed25519Private(
    const api::Session& api,
    const crypto::provider::EllipticCurve& ecdsa,
    const asymmetric::Subtype subtype,
    const asymmetric::Role role,
    const VersionNumber version,
    symmetric::Key& sessionKey,
    const PasswordPrompt& reason,
    allocator_type alloc) noexcept(false)
    : asymmetric::internal::Key(alloc)
    , internal::EllipticCurve(alloc)
    , internal::HD(alloc)
    , internal::Ed25519(alloc)
    , HDPrivate(
          api,
          ecdsa,
          Algorithm::ED25519,
          capabilities,
          subtype,
          role,
          version,
          sessionKey,
          reason,
          alloc)
    , self_(util::pmr::unique_ptr<asymmetric::internal::Key>{this}, alloc)
{
}

Ed25519Private::Ed25519Private(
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
    allocator_type alloc) noexcept(false)
    : asymmetric::internal::Key(alloc)
    , internal::EllipticCurve(alloc)
    , internal::HD(alloc)
    , internal::Ed25519(alloc)
    , HDPrivate(
          api,
          ecdsa,
          Algorithm::ED25519,
          capabilities,
          subtype,
          privateKey,
          publicKey,
          witness,
          scalar,
          chaincode,
          role,
          version,
          sessionKey,
          reason,
          alloc)
    , self_(util::pmr::unique_ptr<asymmetric::internal::Key>{this}, alloc)
{
}

Ed25519Private::Ed25519Private(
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
    allocator_type alloc) noexcept(false)
    : asymmetric::internal::Key(alloc)
    , internal::EllipticCurve(alloc)
    , internal::HD(alloc)
    , internal::Ed25519(alloc)
    , HDPrivate(
          api,
          ecdsa,
          Algorithm::ED25519,
          capabilities,
          subtype,
          privateKey,
          chaincode,
          publicKey,
          witness,
          scalar,
          seed,
          path,
          parent,
          role,
          version,
          sessionKey,
          reason,
          alloc)
    , self_(util::pmr::unique_ptr<asymmetric::internal::Key>{this}, alloc)
{
}

Ed25519Private::Ed25519Private(
    const api::Session& api,
    const crypto::provider::EllipticCurve& ecdsa,
    const hd::Seed& seed,
    const protobuf::AsymmetricKey& serializedKey,
    allocator_type alloc) noexcept(false)
    : asymmetric::internal::Key(alloc)
    , internal::EllipticCurve(alloc)
    , internal::HD(alloc)
    , internal::Ed25519(alloc)
    , HDPrivate(api, ecdsa, seed, serializedKey, capabilities, alloc)
    , self_(util::pmr::unique_ptr<asymmetric::internal::Key>{this}, alloc)
{
}

Ed25519Private::Ed25519Private(
    const Ed25519Private& rhs,
    allocator_type alloc) noexcept
    : asymmetric::internal::Key(alloc)
    , internal::EllipticCurve(alloc)
    , internal::HD(alloc)
    , internal::Ed25519(alloc)
    , HDPrivate(rhs, alloc)
    , self_(util::pmr::unique_ptr<asymmetric::internal::Key>{this}, alloc)
{
}

Ed25519Private::Ed25519Private(
    const Ed25519Private& rhs,
    const ReadView newPublic,
    allocator_type alloc) noexcept
    : asymmetric::internal::Key(alloc)
    , internal::EllipticCurve(alloc)
    , internal::HD(alloc)
    , internal::Ed25519(alloc)
    , HDPrivate(rhs, newPublic, alloc)
    , self_(util::pmr::unique_ptr<asymmetric::internal::Key>{this}, alloc)
{
}

Ed25519Private::Ed25519Private(
    const Ed25519Private& rhs,
    const asymmetric::Subtype subtype,
    base::Secret&& newSecretKey,
    allocator_type alloc) noexcept
    : asymmetric::internal::Key(alloc)
    , internal::EllipticCurve(alloc)
    , internal::HD(alloc)
    , internal::Ed25519(alloc)
    , HDPrivate(rhs, subtype, std::move(newSecretKey), alloc)
    , self_(util::pmr::unique_ptr<asymmetric::internal::Key>{this}, alloc)
{
}

auto Ed25519Private::clone(allocator_type alloc) const noexcept
    -> util::pmr::unique_ptr<asymmetric::internal::Key>
{
    return util::pmr::unique_ptr<asymmetric::internal::Key>{
        util::pmr::construct<Ed25519Private>(alloc, *this, alloc)};
}

auto Ed25519Private::CreateType() const noexcept -> int
{
    return 3;
}

auto Ed25519Private::Expand(const PasswordPrompt& reason, allocator_type alloc)
    const noexcept(false) -> key::Ed25519
{
    auto expanded = [&] {
        const auto lock = this->lock();

        return ed25519::expand_secret(
            ed25519::check_seckey(private_key(lock, reason)));
    }();

    return {
        util::pmr::unique_ptr<asymmetric::internal::Key>{
            util::pmr::construct<Ed25519Private>(
                alloc, *this, asymmetric::Subtype::expanded,
                std::move(expanded), alloc)},
        alloc};
}

auto Ed25519Private::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Ed25519Private::normalize_hash_sign(HashType hash) const noexcept
    -> HashType
{
    if ((HashType::Sha512 == hash) && (Version() < 3)) {
        return HashType::Blake2b256;
    }

    return hash;
}

auto Ed25519Private::normalize_hash_verify(HashType hash) const noexcept
    -> HashType
{
    if ((HashType::Blake2b256 == hash) && (Version() < 3)) {
        return HashType::Sha512;
    }

    return hash;
}

auto Ed25519Private::PreferredHash() const noexcept -> HashType
{
    return HashType::Sha512;
}

auto Ed25519Private::replace_public_key(ReadView pubkey, allocator_type alloc)
    const noexcept(false) -> util::pmr::unique_ptr<asymmetric::internal::Key>
{
    return util::pmr::unique_ptr<asymmetric::internal::Key>{
        util::pmr::construct<Ed25519Private>(alloc, *this, pubkey, alloc)};
}

auto Ed25519Private::replace_secret_key(
    asymmetric::Subtype subtype,
    base::Secret&& privateKey,
    allocator_type alloc) const noexcept(false)
    -> util::pmr::unique_ptr<asymmetric::internal::Key>
{
    return util::pmr::unique_ptr<asymmetric::internal::Key>{
        util::pmr::construct<Ed25519Private>(
            alloc, *this, subtype, std::move(privateKey), alloc)};
}

auto Ed25519Private::TweakPrivate(
    Tweak tweak,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) const noexcept(false) -> key::EllipticCurve
{
    auto child = api_.Factory().Secret(64);
    {
        const auto lock = this->lock();
        const auto& parent = get_private_key(lock, reason);
        ed25519::seckey_tweak(
            ed25519::check_seckey(parent.Bytes()), ed25519::HashView{tweak},
            ed25519::write_seckey(child));
    }

    return {
        util::pmr::unique_ptr<asymmetric::internal::Key>{
            util::pmr::construct<Ed25519Private>(
                alloc.result, *this, Subtype(), std::move(child),
                alloc.result)},
        alloc.result};
}

auto Ed25519Private::TweakPublic(Tweak tweak, util::alloc::Strategy& alloc)
    const noexcept(false) -> key::EllipticCurve
{
    auto child = util::make_buffer(32, {alloc.work, alloc.work});
    ed25519::pubkey_tweak(
        ed25519::check_pubkey(PublicKey()), ed25519::HashView{tweak},
        ed25519::write_pubkey(child));

    return {
        util::pmr::unique_ptr<asymmetric::internal::Key>{
            util::pmr::construct<Ed25519Private>(
                alloc.result, *this, child.Bytes(), alloc.result)},
        alloc.result};
}

Ed25519Private::~Ed25519Private()
{
    self_.release();
}
}  // namespace lumvex::crypto::asymmetric::key
