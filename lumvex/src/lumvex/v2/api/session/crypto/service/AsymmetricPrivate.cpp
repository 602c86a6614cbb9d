#include "lumvex/v2/api/session/crypto/service/AsymmetricPrivate.hpp"

#include <memory>
#include <stdexcept>
#include <string>

#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/Factory.hpp"
#include "lumvex/api/session/crypto/Seed.hpp"
#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/crypto/asymmetric/Key.hpp"
#include "lumvex/crypto/hd/Node.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/protobuf/AsymmetricKey.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/session/Crypto.internal.hpp"
#include "lumvex/v2/api/session/Factory.internal.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"
#include "lumvex/v2/api/session/crypto/service/Factory.hpp"
#include "lumvex/v2/crypto/BlankKey.hpp"
#include "lumvex/v2/crypto/Translate.hpp"
#include "lumvex/v2/crypto/asymmetric/Factory.hpp"
#include "lumvex/v2/crypto/hd/Node.internal.hpp"
#include "lumvex/v2/crypto/provider/Asymmetric.hpp"

namespace lumvex::api::session::crypto
{
namespace
{
using lumvex::crypto::asymmetric::Algorithm;

constexpr auto default_role_ = lumvex::crypto::asymmetric::Role::Sign;
constexpr auto default_version_ = VersionNumber{2};
constexpr auto default_subtype_ = lumvex::crypto::asymmetric::Subtype::none;

auto blank(util::alloc::Strategy& alloc) noexcept
    -> lumvex::crypto::asymmetric::Key
{
    using namespace lumvex::crypto::asymmetric;

    return make_blank(blank_key_, alloc.result);
}

auto invalid_type(Algorithm algorithm, util::alloc::Strategy& alloc) noexcept
    -> lumvex::crypto::asymmetric::Key
{
    util::LogError()(LVX_LOC)("Invalid key type: ")(
        lumvex::crypto::asymmetric::print(algorithm))
        .Flush();

    return blank(alloc);
}
}  // namespace

AsymmetricPrivate::AsymmetricPrivate(
    const api::internal::Session& session) noexcept
    : session_(session)
{
}

auto AsymmetricPrivate::API() const noexcept -> const api::Session&
{
    return session_.Self();
}

auto AsymmetricPrivate::InstantiateKey(
    const Node& node,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) const noexcept -> Key
{
    return InstantiateKey(node, default_role_, default_version_, reason, alloc);
}

auto AsymmetricPrivate::InstantiateKey(
    const Node& node,
    Role role,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) const noexcept -> Key
{
    return InstantiateKey(node, role, default_version_, reason, alloc);
}

auto AsymmetricPrivate::InstantiateKey(
    const Node& node,
    VersionNumber version,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) const noexcept -> Key
{
    return InstantiateKey(node, default_role_, version, reason, alloc);
}

auto AsymmetricPrivate::InstantiateKey(
    const Node& node,
    Role role,
    VersionNumber version,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) const noexcept -> Key
{
    try {
        return instantiate_hd_key(node, role, version, reason, alloc);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return blank(alloc);
    }
}

auto AsymmetricPrivate::InstantiateKey(
    const lumvex::crypto::hd::Seed* seed,
    const protobuf::AsymmetricKey& record,
    util::alloc::Strategy& alloc) const noexcept -> Key
{
    try {
        const auto algorithm = protobuf::translate(record.type());
        const auto subtype =
            record.has_subtype()
                ? lumvex::crypto::asymmetric::decode_subtype(record.subtype())
                      .value_or(default_subtype_)
                : default_subtype_;
        const auto& api = session_.Self();
        const auto& crypto = session_.SessionCrypto();

        switch (algorithm) {
        case Algorithm::Secp256k1:
        case Algorithm::ED25519: {
            return instantiate_serialized_key(
                algorithm, subtype, seed, record, alloc);
        }
        case Algorithm::Legacy: {
            return lumvex::factory::RSAKey(
                api, crypto.AsymmetricProvider(algorithm, subtype), record,
                alloc);
        }
        case Algorithm::ML_DSA: {
            return lumvex::factory::MLDSAKey(
                api, crypto.AsymmetricProvider(algorithm, subtype), record,
                alloc);
        }
        case Algorithm::ML_KEM: {
            return lumvex::factory::MLKEMKey(
                api, crypto.AsymmetricProvider(algorithm, subtype), record,
                alloc);
        }
        case Algorithm::Curve25519: {
            return lumvex::factory::Curve25519Key(
                api, crypto.AsymmetricProvider(algorithm, subtype), record,
                alloc);
        }
        case Algorithm::invalid_asymmetric_algorithm:
        case Algorithm::Null: {
        } break;
        }

        return invalid_type(algorithm, alloc);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return blank(alloc);
    }
}

auto AsymmetricPrivate::instantiate_hd_key(
    const Node& handle,
    Role role,
    VersionNumber version,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) const noexcept(false) -> Key
{
    const auto& api = session_.Self();
    const auto& crypto = session_.SessionCrypto();
    const auto& node = handle.Internal();
    const auto type = node.Type();
    const auto subtype = node.Subtype();

    switch (type) {
    case Algorithm::Secp256k1: {
        return lumvex::factory::Secp256k1Key(
            api, crypto.EllipticProvider(type, subtype), node.SecretKey(),
            node.Chaincode(), node.PublicKey(crypto), node.Witness(),
            node.Scalar(), node.Seed(), node.Path(), node.Parent(), subtype,
            role, version, reason, alloc);
    }
    case Algorithm::ED25519: {
        return lumvex::factory::Ed25519Key(
            api, crypto.EllipticProvider(type, subtype), node.SecretKey(),
            node.Chaincode(), node.PublicKey(crypto), node.Witness(),
            node.Scalar(), node.Seed(), node.Path(), node.Parent(), subtype,
            role, version, reason, alloc);
    }
    case Algorithm::ML_DSA: {
        return lumvex::factory::MLDSAKey(
            api, crypto.AsymmetricProvider(type, subtype), handle, role,
            version, reason, alloc);
    }
    case Algorithm::ML_KEM: {
        return lumvex::factory::MLKEMKey(
            api, crypto.AsymmetricProvider(type, subtype), handle, role,
            version, reason, alloc);
    }
    case Algorithm::Curve25519: {
        return lumvex::factory::Curve25519Key(
            api, crypto.AsymmetricProvider(type, subtype), handle, role,
            version, reason, alloc);
    }
    case Algorithm::invalid_asymmetric_algorithm:
    case Algorithm::Null:
    case Algorithm::Legacy: {
    } break;
    }

    return invalid_type(type, alloc);
}

auto AsymmetricPrivate::instantiate_serialized_key(
    Algorithm algorithm,
    Subtype subtype,
    const lumvex::crypto::hd::Seed* seed,
    const protobuf::AsymmetricKey& record,
    util::alloc::Strategy& alloc) const noexcept(false) -> Key
{
    const auto& api = session_.Self();
    const auto& provider =
        session_.SessionCrypto().EllipticProvider(algorithm, subtype);
    const auto& chosen = [&]() -> lumvex::crypto::hd::Seed {
        if (nullptr != seed) { return *seed; }

        if (record.has_path()) {
            const auto path = lumvex::factory::HDPath(
                session_.SessionFactory().Self(), record.path(), alloc);

            return api.Crypto().Seed().Load(path.DerivedFrom(), alloc);
        }

        return lumvex::crypto::hd::Seed::Null();
    }();

    if (Algorithm::ED25519 == algorithm) {
        return lumvex::factory::Ed25519Key(
            api, provider, chosen, record, alloc);
    }

    return lumvex::factory::Secp256k1Key(api, provider, chosen, record, alloc);
}

auto AsymmetricPrivate::NewKey(
    const Parameters& parameters,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) const noexcept -> Key
{
    return NewKey(
        parameters, default_subtype_, default_role_, default_version_, reason,
        alloc);
}

auto AsymmetricPrivate::NewKey(
    const Parameters& parameters,
    Role role,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) const noexcept -> Key
{
    return NewKey(
        parameters, default_subtype_, role, default_version_, reason, alloc);
}

auto AsymmetricPrivate::NewKey(
    const Parameters& parameters,
    VersionNumber version,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) const noexcept -> Key
{
    return NewKey(
        parameters, default_subtype_, default_role_, version, reason, alloc);
}

auto AsymmetricPrivate::NewKey(
    const Parameters& parameters,
    Role role,
    VersionNumber version,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) const noexcept -> Key
{
    return NewKey(parameters, default_subtype_, role, version, reason, alloc);
}

auto AsymmetricPrivate::NewKey(
    const Parameters& parameters,
    Subtype subtype,
    Role role,
    VersionNumber version,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) const noexcept -> Key
{
    using lumvex::crypto::asymmetric::print;

    try {
        const auto& api = session_.Self();
        const auto& crypto = session_.SessionCrypto();
        const auto type = parameters.KeyAlgorithm(role);
        const auto trace = [&](const auto& provider) {
            util::LogTrace()(LVX_LOC)("using provider ")(provider.Name())(
                " for key type ")(print(type))(", subtype: ")(print(subtype))
                .Flush();
        };

        switch (type) {
        case Algorithm::Secp256k1: {
            const auto& provider = crypto.EllipticProvider(type, subtype);
            trace(provider);

            return lumvex::factory::Secp256k1Key(
                api, provider, subtype, role, version, reason, alloc);
        }
        case Algorithm::ED25519: {
            const auto& provider = crypto.EllipticProvider(type, subtype);
            trace(provider);

            return lumvex::factory::Ed25519Key(
                api, provider, subtype, role, version, reason, alloc);
        }
        case Algorithm::Legacy: {
            const auto& provider = crypto.AsymmetricProvider(type, subtype);
            trace(provider);

            return lumvex::factory::RSAKey(
                api, provider, subtype, role, version, parameters, reason,
                alloc);
        }
        case Algorithm::ML_DSA: {
            const auto& provider = crypto.AsymmetricProvider(type, subtype);
            trace(provider);

            return lumvex::factory::MLDSAKey(
                api, provider, subtype, role, version, parameters, reason,
                alloc);
        }
        case Algorithm::ML_KEM: {
            const auto& provider = crypto.AsymmetricProvider(type, subtype);
            trace(provider);

            return lumvex::factory::MLKEMKey(
                api, provider, subtype, role, version, parameters, reason,
                alloc);
        }
        case Algorithm::Curve25519: {
            const auto& provider = crypto.AsymmetricProvider(type, subtype);
            trace(provider);

            return lumvex::factory::Curve25519Key(
                api, provider, subtype, role, version, parameters, reason,
                alloc);
        }
        case Algorithm::invalid_asymmetric_algorithm:
        case Algorithm::Null: {
        } break;
        }

        return invalid_type(type, alloc);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return blank(alloc);
    }
}

AsymmetricPrivate::~AsymmetricPrivate() = default;
}  // namespace lumvex::api::session::crypto

namespace lumvex::factory
{
auto AsymmetricAPI(const api::internal::Session& session) noexcept
    -> std::unique_ptr<api::session::crypto::internal::Asymmetric>
{
    try {
        return std::make_unique<api::session::crypto::AsymmetricPrivate>(
            session);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return {};
    }
}
}  // namespace lumvex::factory
