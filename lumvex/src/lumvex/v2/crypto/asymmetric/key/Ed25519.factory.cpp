// The makers of Ed25519 keys: each gives a blank key, with an error line,
// when the key cannot be built.

#include <exception>
#include <utility>

#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/crypto/Symmetric.hpp"
#include "lumvex/crypto/symmetric/Key.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/crypto/asymmetric/Factory.hpp"
#include "lumvex/v2/crypto/asymmetric/key/Ed25519Private.hpp"

namespace lumvex::factory
{
namespace
{
using crypto::asymmetric::key::Ed25519Private;
using Handle = crypto::asymmetric::key::Ed25519;

// The new key's material is encrypted under a new session key; failing to
// make that key reaches the caller.
auto session_key(const api::Session& api, const PasswordPrompt& reason)
    -> crypto::symmetric::Key
{
    return api.Crypto().Symmetric().Key(
        crypto::symmetric::Algorithm::ChaCha20Poly1305, reason);
}

template <typename... Args>
auto make(util::alloc::Strategy& alloc, Args&&... args) noexcept -> Handle
{
    try {
        return Handle{
            util::pmr::unique_ptr<crypto::asymmetric::internal::Key>{
                util::pmr::construct<Ed25519Private>(
                    alloc.result, std::forward<Args>(args)..., alloc.result)},
            alloc.result};
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return Handle{alloc.result};
    }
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
    auto key = session_key(api, reason);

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
    auto key = session_key(api, reason);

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
    auto key = session_key(api, reason);

    return make(
        alloc, api, ecdsa, privateKey, chaincode, publicKey, witness, scalar,
        seed, path, parent, subtype, role, version, key, reason);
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
