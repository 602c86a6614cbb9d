#include "lumvex/v2/crypto/asymmetric/KeypairPrivate.hpp"

#include <utility>

#include "core/armored/Signature.hpp"
#include "lumvex/util/Logger.hpp"
#include "lvx/common/crypto/LVSignatureMetadata.hpp"

#include "lumvex/v2/crypto/asymmetric/Factory.hpp"
#include "lumvex/v2/crypto/asymmetric/Key.internal.hpp"

namespace lumvex::crypto::asymmetric
{
KeypairPrivate::KeypairPrivate(
    asymmetric::Role role,
    asymmetric::Key&& publicKey,
    asymmetric::Key&& secretKey,
    allocator_type alloc) noexcept
    : internal::Keypair(alloc)
    , secret_key_(std::move(secretKey), alloc)
    , public_key_(std::move(publicKey), alloc)
    , role_(role)
{
}

KeypairPrivate::KeypairPrivate(
    const KeypairPrivate& rhs,
    allocator_type alloc) noexcept
    : internal::Keypair(alloc)
    , secret_key_(rhs.secret_key_, alloc)
    , public_key_(rhs.public_key_, alloc)
    , role_(rhs.role_)
{
}

KeypairPrivate::~KeypairPrivate() = default;

auto KeypairPrivate::clone(allocator_type alloc) const noexcept
    -> util::pmr::unique_ptr<internal::Keypair>
{
    return util::pmr::unique_ptr<internal::Keypair>{
        util::pmr::construct<KeypairPrivate>(alloc, *this, alloc)};
}

auto KeypairPrivate::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto KeypairPrivate::GetPublicKeyBySignature(
    Keys& keys,
    const Signature& signature,
    bool inclusive) const noexcept -> std::int32_t
{
    const auto* mine = public_key_.Internal().GetMetadata();

    // A peer's key whose record did not build is blank: it made nothing.
    if ((!public_key_.IsValid()) || (nullptr == mine)) {
        util::LogError()(LVX_LOC)("the ")(print(role_))(
            " key pair holds no valid public key")
            .Flush();

        return 0;
    }

    const auto& theirs = signature.GetMetaData();

    if ((!inclusive) && (!theirs.HasMetadata())) { return 0; }

    if (theirs.HasMetadata() && mine->HasMetadata() && (!(theirs == *mine))) {
        return 0;
    }

    keys.emplace_back(&public_key_);

    return 1;
}

auto KeypairPrivate::GetTransportKey(
    base::Data& publicOut,
    base::Secret& privateOut,
    const PasswordPrompt& reason) const noexcept -> bool
{
    return secret_key_.Internal().TransportKey(publicOut, privateOut, reason);
}

auto KeypairPrivate::HasCapability(
    identity::NymCapability capability) const noexcept -> bool
{
    return secret_key_.HasCapability(capability) ||
           public_key_.HasCapability(capability);
}

auto KeypairPrivate::Serialize(protobuf::AsymmetricKey& out, bool withPrivate)
    const noexcept -> bool
{
    if (withPrivate) { return secret_key_.Internal().Serialize(out); }

    return public_key_.Internal().Serialize(out);
}
}  // namespace lumvex::crypto::asymmetric

namespace lumvex::factory
{
auto Keypair(
    Role role,
    crypto::asymmetric::Key&& publicKey,
    crypto::asymmetric::Key&& secretKey,
    util::alloc::Strategy& alloc) noexcept -> crypto::asymmetric::Keypair
{
    using crypto::asymmetric::KeypairPrivate;

    return crypto::asymmetric::Keypair{
        util::pmr::unique_ptr<crypto::asymmetric::internal::Keypair>{
            util::pmr::construct<KeypairPrivate>(
                alloc.result, role, std::move(publicKey), std::move(secretKey),
                alloc.result)},
        alloc.result};
}
}  // namespace lumvex::factory
