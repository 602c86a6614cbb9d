#include "lumvex/v2/crypto/asymmetric/KeypairPrivate.hpp"

#include <array>
#include <stdexcept>
#include <utility>

#include "core/armored/Signature.hpp"
#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/crypto/Asymmetric.hpp"
#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/util/Logger.hpp"
#include "lvx/common/crypto/LVSignatureMetadata.hpp"

#include "lumvex/v2/crypto/asymmetric/Factory.hpp"
#include "lumvex/v2/crypto/asymmetric/Key.internal.hpp"
#include "lumvex/v2/crypto/hd/Path.internal.hpp"
#include "lumvex/v2/crypto/parameters/Parameters.internal.hpp"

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
namespace
{
using crypto::hd::internal::Path;

// The last child of a pair's path: the role's name in four ASCII letters
// read as a big-endian number, hardened.
auto role_child(Role role) noexcept(false) -> crypto::hd::Index
{
    switch (role) {
    case Role::Auth: {
        return 0xC1555448U;  // AUTH
    }
    case Role::Encrypt: {
        return 0xC54E4352U;  // ENCR
    }
    case Role::Sign: {
        return 0xD349474EU;  // SIGN
    }
    case Role::Error:
    case Role::Unspecified: {
        break;
    }
    }

    throw std::invalid_argument{"invalid key role"};
}

// The pair of secret and its public key, which is made on the default
// memory resource.
auto pair_of(
    Role role,
    crypto::asymmetric::Key&& secret,
    util::alloc::Strategy& alloc) noexcept(false) -> crypto::asymmetric::Keypair
{
    if (false == secret.IsValid()) {
        throw std::runtime_error{"failed to derive private key"};
    }

    auto pub = secret.AsPublic();

    if (false == pub.IsValid()) {
        throw std::runtime_error{"failed to derive public key"};
    }

    return Keypair(role, std::move(pub), std::move(secret), alloc);
}
}  // namespace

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

auto KeypairHD(
    const api::Session& api,
    VersionNumber version,
    Role role,
    const crypto::Parameters& parameters,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) noexcept(false) -> crypto::asymmetric::Keypair
{
    const auto algorithm = parameters.KeyAlgorithm(role);
    // Refuses a role without a child before anything is derived.
    const auto path = KeypairPath(parameters, algorithm, role, alloc);
    const auto options =
        crypto::Parameters::HDKey(algorithm, parameters.KeyStrength(algorithm));

    return pair_of(
        role,
        parameters.Seed().DeriveKey(
            api, options, path.Type(), path.Children(), role, version, reason),
        alloc);
}

auto KeypairPath(
    const crypto::Parameters& parameters,
    crypto::asymmetric::Algorithm algorithm,
    Role role,
    util::alloc::Strategy& alloc) noexcept(false) -> crypto::hd::Path
{
    const auto children = std::array<crypto::hd::Index, 3>{
        parameters.Authority() | Path::hardened_,
        parameters.Credential() | Path::hardened_, role_child(role)};

    return parameters.Internal()
        .NymPath(algorithm, alloc)
        .Extend(children, alloc);
}

auto KeypairRandom(
    const api::Session& api,
    VersionNumber version,
    Role role,
    const crypto::Parameters& parameters,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) noexcept(false) -> crypto::asymmetric::Keypair
{
    return pair_of(
        role,
        api.Crypto().Asymmetric().NewKey(
            parameters, role, version, reason, alloc),
        alloc);
}
}  // namespace lumvex::factory
