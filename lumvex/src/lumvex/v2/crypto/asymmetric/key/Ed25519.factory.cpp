// The makers of Ed25519 keys: each gives a blank key, with an error line,
// when the key cannot be built.

#include <utility>

#include "lumvex/v2/crypto/asymmetric/Factory.hpp"
#include "lumvex/v2/crypto/asymmetric/key/Ed25519Private.hpp"
#include "lumvex/v2/crypto/asymmetric/key/Make.hpp"

namespace lumvex::factory
{
namespace
{
using crypto::asymmetric::key::new_session_key;
using Handle = crypto::asymmetric::key::Ed25519;

template <typename... Args>
auto make(util::alloc::Strategy& alloc, Args&&... args) noexcept -> Handle
{
    return crypto::asymmetric::key::make<
        crypto::asymmetric::key::Ed25519Private, Handle>(
        alloc, std::forward<Args>(args)...);
}
}  // namespace

auto Ed25519Key(
    const api::Session& api,
    const crypto::provider::EllipticCurve& ecdsa,
    Subtype subtype,
    Role role,
    VersionNumber version,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) noexcept(false) -> Handle
{
    auto key = new_session_key(api, reason);

    return make(alloc, api, ecdsa, subtype, role, version, key, reason);
}

auto Ed25519Key(
    const api::Session& api,
    const crypto::provider::EllipticCurve& ecdsa,
    ReadView privateKey,
    ReadView publicKey,
    ReadView witness,
    ReadView scalar,
    ReadView chaincode,
    Subtype subtype,
    Role role,
    VersionNumber version,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) noexcept(false) -> Handle
{
    auto key = new_session_key(api, reason);

    return make(
        alloc, api, ecdsa, privateKey, publicKey, witness, scalar, chaincode,
        subtype, role, version, key, reason);
}

auto Ed25519Key(
    const api::Session& api,
    const crypto::provider::EllipticCurve& ecdsa,
    ReadView privateKey,
    ReadView chaincode,
    ReadView publicKey,
    ReadView witness,
    ReadView scalar,
    const crypto::hd::Seed& seed,
    const crypto::hd::Path& path,
    crypto::hd::Fingerprint parent,
    Subtype subtype,
    Role role,
    VersionNumber version,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) noexcept(false) -> Handle
{
    auto key = new_session_key(api, reason);

    return Ed25519Key(
        api, ecdsa, privateKey, chaincode, publicKey, witness, scalar, seed,
        path, parent, subtype, role, version, key, reason, alloc);
}

auto Ed25519Key(
    const api::Session& api,
    const crypto::provider::EllipticCurve& ecdsa,
    ReadView privateKey,
    ReadView chaincode,
    ReadView publicKey,
    ReadView witness,
    ReadView scalar,
    const crypto::hd::Seed& seed,
    const crypto::hd::Path& path,
    crypto::hd::Fingerprint parent,
    Subtype subtype,
    Role role,
    VersionNumber version,
    crypto::symmetric::Key& sessionKey,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) noexcept(false) -> Handle
{
    return make(
        alloc, api, ecdsa, privateKey, chaincode, publicKey, witness, scalar,
        seed, path, parent, subtype, role, version, sessionKey, reason);
}

auto Ed25519Key(
    const api::Session& api,
    const crypto::provider::EllipticCurve& ecdsa,
    const crypto::hd::Seed& seed,
    const protobuf::AsymmetricKey& record,
    util::alloc::Strategy& alloc) noexcept -> Handle
{
    return make(alloc, api, ecdsa, seed, record);
}
}  // namespace lumvex::factory
