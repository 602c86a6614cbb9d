// The makers of Curve25519 keys: each gives a blank key, with an error line,
// when the key cannot be built.

#include <exception>
#include <utility>

#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/Factory.hpp"
#include "lumvex/api/session/crypto/Symmetric.hpp"
#include "lumvex/base/ByteArray.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/crypto/symmetric/Key.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/crypto/asymmetric/Factory.hpp"
#include "lumvex/v2/crypto/asymmetric/key/Curve25519Private.hpp"
#include "lumvex/v2/crypto/asymmetric/key/Make.hpp"
#include "lumvex/v2/crypto/hd/Node.internal.hpp"

namespace lumvex::factory
{
namespace
{
using crypto::asymmetric::key::Curve25519Private;
using crypto::asymmetric::key::new_session_key;
using Handle = crypto::asymmetric::key::Curve25519;

auto blank(util::alloc::Strategy& alloc, const std::exception& e) noexcept
    -> Handle
{
    util::LogError()(LVX_LOC)(e.what()).Flush();

    return Handle{alloc.result};
}

template <typename... Args>
auto make(util::alloc::Strategy& alloc, Args&&... args) noexcept(false)
    -> Handle
{
    return crypto::asymmetric::key::construct<Curve25519Private, Handle>(
        alloc, std::forward<Args>(args)...);
}
}  // namespace

auto Curve25519Key(
    const api::Session& api,
    const crypto::provider::Asymmetric& provider,
    const protobuf::AsymmetricKey& record,
    util::alloc::Strategy& alloc) noexcept -> Handle
{
    try {
        return make(alloc, api, provider, record);
    } catch (const std::exception& e) {
        return blank(alloc, e);
    }
}

auto Curve25519Key(
    const api::Session& api,
    const crypto::provider::Asymmetric& provider,
    const crypto::hd::Node& node,
    Role role,
    VersionNumber version,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) noexcept(false) -> Handle
{
    auto key = new_session_key(api, reason);

    try {
        const auto& imp = node.Internal();
        auto privateKey = api.Factory().Secret(0);
        auto publicKey = base::ByteArray{};
        imp.BuildKey(
            api.Crypto(), privateKey.WriteInto(base::Secret::Mode::Bytes),
            publicKey.WriteInto(), alloc);

        return make(
            alloc, api, provider, imp.Path(), imp.Parent(), privateKey.Bytes(),
            publicKey.Bytes(), imp.Witness(), imp.Scalar(), imp.Chaincode(),
            imp.Subtype(), imp.KeyStrength(), role, version, key, reason);
    } catch (const std::exception& e) {
        return blank(alloc, e);
    }
}

auto Curve25519Key(
    const api::Session& api,
    const crypto::provider::Asymmetric& provider,
    Subtype subtype,
    Role role,
    VersionNumber version,
    const crypto::Parameters& parameters,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) noexcept(false) -> Handle
{
    auto key = new_session_key(api, reason);

    try {
        // What the provider writes besides the key pair is not kept.
        auto params = base::ByteArray{};

        return make(
            alloc, api, provider, subtype, role, version, parameters, params,
            key, reason);
    } catch (const std::exception& e) {
        return blank(alloc, e);
    }
}
}  // namespace lumvex::factory
