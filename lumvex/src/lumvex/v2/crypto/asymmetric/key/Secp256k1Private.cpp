#include "lumvex/v2/crypto/asymmetric/key/Secp256k1Private.hpp"

#include <array>
#include <stdexcept>
#include <utility>

#include "lumvex/api/Crypto.hpp"
#include "lumvex/api/Factory.hpp"
#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/Factory.hpp"
#include "lumvex/api/crypto/Hash.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/crypto/Hasher.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/crypto/asymmetric/Factory.hpp"
#include "lumvex/v2/crypto/provider/Asymmetric.hpp"

namespace lumvex::crypto::asymmetric::key
{
namespace
{
constexpr auto capabilities = std::array{
    Capability::Sign,
    Capability::Encrypt,
    Capability::Authenticate,
};
}  // namespace

Secp256k1Private::Secp256k1Private(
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
    , internal::Secp256k1(alloc)
    , HDPrivate(
          api,
          ecdsa,
          Algorithm::Secp256k1,
          capabilities,
          subtype,
          role,
          version,
          sessionKey,
          reason,
          alloc)
    , uncompressed_ready_(false)
    , self_(util::pmr::unique_ptr<asymmetric::internal::Key>{this}, alloc)
{
    // The generated key pair is held in plaintext from the start.
    if (private_key(this->lock(), reason).empty()) {
        self_.release();

        throw std::invalid_argument{"invalid plaintext_key_"};
    }
}

Secp256k1Private::Secp256k1Private(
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
    , internal::Secp256k1(alloc)
    , HDPrivate(
          api,
          ecdsa,
          Algorithm::Secp256k1,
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
    , uncompressed_ready_(false)
    , self_(util::pmr::unique_ptr<asymmetric::internal::Key>{this}, alloc)
{
}

Secp256k1Private::Secp256k1Private(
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
    , internal::Secp256k1(alloc)
    , HDPrivate(
          api,
          ecdsa,
          Algorithm::Secp256k1,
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
    , uncompressed_ready_(false)
    , self_(util::pmr::unique_ptr<asymmetric::internal::Key>{this}, alloc)
{
}

Secp256k1Private::Secp256k1Private(
    const api::Session& api,
    const crypto::provider::EllipticCurve& ecdsa,
    const hd::Seed& seed,
    const protobuf::AsymmetricKey& serializedKey,
    allocator_type alloc) noexcept(false)
    : asymmetric::internal::Key(alloc)
    , internal::EllipticCurve(alloc)
    , internal::HD(alloc)
    , internal::Secp256k1(alloc)
    , HDPrivate(api, ecdsa, seed, serializedKey, capabilities, alloc)
    , uncompressed_ready_(false)
    , self_(util::pmr::unique_ptr<asymmetric::internal::Key>{this}, alloc)
{
}

Secp256k1Private::Secp256k1Private(
    const Secp256k1Private& rhs,
    allocator_type alloc) noexcept
    : asymmetric::internal::Key(alloc)
    , internal::EllipticCurve(alloc)
    , internal::HD(alloc)
    , internal::Secp256k1(alloc)
    , HDPrivate(rhs, alloc)
    , uncompressed_ready_(false)
    , self_(util::pmr::unique_ptr<asymmetric::internal::Key>{this}, alloc)
{
    if (rhs.uncompressed_ready_.load(std::memory_order_acquire)) {
        std::call_once(uncompressed_once_, [&] {
            uncompressed_.Assign(rhs.uncompressed_.Bytes());
        });
        uncompressed_ready_.store(true, std::memory_order_release);
    }
}

Secp256k1Private::Secp256k1Private(
    const Secp256k1Private& rhs,
    const ReadView newPublic,
    allocator_type alloc) noexcept
    : asymmetric::internal::Key(alloc)
    , internal::EllipticCurve(alloc)
    , internal::HD(alloc)
    , internal::Secp256k1(alloc)
    , HDPrivate(rhs, newPublic, alloc)
    , uncompressed_ready_(false)
    , self_(util::pmr::unique_ptr<asymmetric::internal::Key>{this}, alloc)
{
}

Secp256k1Private::Secp256k1Private(
    const Secp256k1Private& rhs,
    const asymmetric::Subtype subtype,
    base::Secret&& newSecretKey,
    allocator_type alloc) noexcept
    : asymmetric::internal::Key(alloc)
    , internal::EllipticCurve(alloc)
    , internal::HD(alloc)
    , internal::Secp256k1(alloc)
    , HDPrivate(rhs, subtype, std::move(newSecretKey), alloc)
    , uncompressed_ready_(false)
    , self_(util::pmr::unique_ptr<asymmetric::internal::Key>{this}, alloc)
{
}

auto Secp256k1Private::clone(allocator_type alloc) const noexcept
    -> util::pmr::unique_ptr<asymmetric::internal::Key>
{
    return util::pmr::unique_ptr<asymmetric::internal::Key>{
        util::pmr::construct<Secp256k1Private>(alloc, *this, alloc)};
}

auto Secp256k1Private::CreateType() const noexcept -> int
{
    return 3;
}

auto Secp256k1Private::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Secp256k1Private::OBPP5Compress(
    const api::Session& api,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) const noexcept(false) -> key::Secp256k1
{
    auto chaincode = api.Factory().Secret(0);
    auto work = util::alloc::Strategy{};
    auto hasher = api.Crypto().Hash().HasherBasic(HashType::Sha256D, work);

    if (false ==
        hasher(PublicKey(), chaincode.WriteInto(base::Secret::Mode::Bytes))) {
        throw std::runtime_error{"pubkey hashing failed"};
    }

    return factory::Secp256k1Key(
        api, ecdsa_, PrivateKey(reason), chaincode.Bytes(), PublicKey(),
        Witness(reason), Scalar(reason), hd::Seed{Seed()}, Path(), Parent(),
        Subtype(), Role(), Version(), reason, alloc);
}

auto Secp256k1Private::replace_public_key(ReadView pubkey, allocator_type alloc)
    const noexcept(false) -> util::pmr::unique_ptr<asymmetric::internal::Key>
{
    return util::pmr::unique_ptr<asymmetric::internal::Key>{
        util::pmr::construct<Secp256k1Private>(alloc, *this, pubkey, alloc)};
}

auto Secp256k1Private::replace_secret_key(
    asymmetric::Subtype subtype,
    base::Secret&& privateKey,
    allocator_type alloc) const noexcept(false)
    -> util::pmr::unique_ptr<asymmetric::internal::Key>
{
    return util::pmr::unique_ptr<asymmetric::internal::Key>{
        util::pmr::construct<Secp256k1Private>(
            alloc, *this, subtype, std::move(privateKey), alloc)};
}

auto Secp256k1Private::UncompressedPubkey() const noexcept -> ReadView
{
    // Computed once; a failure is not retried.
    std::call_once(uncompressed_once_, [this] {
        if (false ==
            ecdsa_.Uncompress(PublicKey(), uncompressed_.WriteInto())) {
            uncompressed_.clear();
        }
    });
    uncompressed_ready_.store(true, std::memory_order_release);

    return uncompressed_.Bytes();
}

Secp256k1Private::~Secp256k1Private()
{
    self_.release();
}
}  // namespace lumvex::crypto::asymmetric::key
