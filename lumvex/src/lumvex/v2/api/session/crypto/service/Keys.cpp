#include "lumvex/v2/api/session/crypto/service/Keys.hpp"

#include <lumvex/protobuf/AsymmetricKey.pb.h>
#include <lumvex/protobuf/Envelope.pb.h>

#include <array>
#include <stdexcept>
#include <string>

#include "core/armored/Armored.hpp"
#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/base/ByteArray.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/crypto/Envelope.hpp"
#include "lumvex/crypto/asymmetric/Key.hpp"
#include "lumvex/crypto/asymmetric/Keypair.hpp"
#include "lumvex/crypto/asymmetric/key/HD.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/session/Crypto.internal.hpp"
#include "lumvex/v2/api/session/crypto/Asymmetric.internal.hpp"
#include "lumvex/v2/crypto/Translate.hpp"
#include "lumvex/v2/crypto/asymmetric/Factory.hpp"
#include "lumvex/v2/crypto/asymmetric/Key.internal.hpp"
#include "lumvex/v2/crypto/asymmetric/key/HD.internal.hpp"
#include "lumvex/v2/crypto/provider/Asymmetric.hpp"
#include "lumvex/v2/protobuf/syntax/check/Envelope.hpp"

namespace lumvex::api::session::crypto
{
namespace
{
using Key = lumvex::crypto::asymmetric::Key;
using Pair = lumvex::crypto::asymmetric::Keypair;

auto system_strategy() noexcept -> util::alloc::Strategy
{
    return {util::alloc::System(), util::alloc::System()};
}

// The private key and the three further secrets of every public-only key:
// empty, made once on first use, kept until the process ends.
auto empty_secrets() noexcept(false) -> const std::array<base::Secret, 4>&
{
    static const auto* secrets = new std::array<base::Secret, 4>{
        lumvex::factory::Secret(0), lumvex::factory::Secret(0),
        lumvex::factory::Secret(0), lumvex::factory::Secret(0)};

    return *secrets;
}

auto unsupported(Algorithm algorithm) -> std::runtime_error
{
    return std::runtime_error{std::string{"unsupported key type: "}.append(
        lumvex::crypto::asymmetric::print(algorithm))};
}

auto elliptic(
    const api::Session& session,
    Algorithm algorithm,
    Subtype subtype) noexcept -> const lumvex::crypto::provider::EllipticCurve&
{
    return session.Crypto().InternalSession().EllipticProvider(
        algorithm, subtype);
}
}  // namespace

auto AsymmetricKey(
    const internal::Asymmetric& keys,
    VersionNumber version,
    Role role,
    Subtype subtype,
    const lumvex::crypto::Parameters& parameters,
    const PasswordPrompt& reason) noexcept(false) -> Key
{
    auto alloc = system_strategy();
    auto out = keys.NewKey(parameters, subtype, role, version, reason, alloc);

    if (false == out.IsValid()) {
        throw std::runtime_error{"Failed to create asymmetric key"};
    }

    return out;
}

auto AsymmetricKey(
    const internal::Asymmetric& keys,
    const protobuf::AsymmetricKey& record) noexcept -> Key
{
    auto alloc = system_strategy();
    auto out = keys.InstantiateKey(nullptr, record, alloc);

    if (out.IsValid()) { return out; }

    util::LogError()(LVX_LOC)("Failed to instantiate asymmetric key").Flush();

    return lumvex::crypto::asymmetric::Key{Key::Null(), alloc.result};
}

auto AsymmetricKey(
    const api::Session& session,
    VersionNumber version,
    Role role,
    Algorithm algorithm,
    Subtype subtype,
    const base::Secret& privateKey,
    const base::Secret& secret2,
    const base::Secret& secret3,
    const base::Secret& secret4,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) noexcept -> Key
{
    try {
        auto publicKey = std::string{};
        const auto& provider = elliptic(session, algorithm, subtype);

        if (false ==
            provider.PrivateToPublic(
                subtype, privateKey.Bytes(), util::writer(publicKey), alloc)) {
            throw std::runtime_error{"failed to calculate pubkey"};
        }

        switch (algorithm) {
        case Algorithm::ED25519: {
            return lumvex::factory::Ed25519Key(
                session, provider, privateKey.Bytes(), publicKey,
                secret2.Bytes(), secret3.Bytes(), secret4.Bytes(), subtype,
                role, version, reason, alloc);
        }
        case Algorithm::Secp256k1: {
            return lumvex::factory::Secp256k1Key(
                session, provider, privateKey.Bytes(), publicKey,
                secret2.Bytes(), secret3.Bytes(), secret4.Bytes(), subtype,
                role, version, reason, alloc);
        }
        case Algorithm::invalid_asymmetric_algorithm:
        case Algorithm::Null:
        case Algorithm::Legacy:
        case Algorithm::ML_DSA:
        case Algorithm::ML_KEM:
        case Algorithm::Curve25519: {
            throw unsupported(algorithm);
        }
        }

        throw unsupported(algorithm);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what())(" ")(
            lumvex::crypto::asymmetric::print(algorithm))
            .Flush();

        return Key{Key::Null(), {}};
    }
}

auto AsymmetricPubkey(
    const api::Session& session,
    VersionNumber version,
    Role role,
    Algorithm algorithm,
    ReadView publicKey,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) noexcept -> Key
{
    try {
        const auto& empty = empty_secrets();
        constexpr auto none = Subtype::none;

        switch (algorithm) {
        case Algorithm::ED25519: {
            return lumvex::factory::Ed25519Key(
                session, elliptic(session, algorithm, none), empty[0].Bytes(),
                publicKey, empty[1].Bytes(), empty[2].Bytes(), empty[3].Bytes(),
                none, role, version, reason, alloc);
        }
        case Algorithm::Secp256k1: {
            return lumvex::factory::Secp256k1Key(
                session, elliptic(session, algorithm, none), empty[0].Bytes(),
                publicKey, empty[1].Bytes(), empty[2].Bytes(), empty[3].Bytes(),
                none, role, version, reason, alloc);
        }
        case Algorithm::invalid_asymmetric_algorithm:
        case Algorithm::Null:
        case Algorithm::Legacy:
        case Algorithm::ML_DSA:
        case Algorithm::ML_KEM:
        case Algorithm::Curve25519: {
            throw unsupported(algorithm);
        }
        }

        throw unsupported(algorithm);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return Key{Key::Null(), alloc.result};
    }
}

auto Keypair(
    const internal::Asymmetric& keys,
    const protobuf::AsymmetricKey& publicKey,
    const protobuf::AsymmetricKey& privateKey,
    util::alloc::Strategy& alloc) noexcept -> Pair
{
    try {
        auto secret = keys.InstantiateKey(nullptr, privateKey, alloc);

        if (false == secret.IsValid()) {
            throw std::runtime_error{"Failed to instantiate private key"};
        }

        const auto& seed = secret.Internal().AsHd().Seed();
        auto pub = keys.InstantiateKey(&seed, publicKey, alloc);

        if (false == pub.IsValid()) {
            throw std::runtime_error{"Failed to instantiate public key"};
        }

        const auto role = secret.Role();

        return lumvex::factory::Keypair(
            role, std::move(pub), std::move(secret), alloc);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return Pair{Pair::Null(), {}};
    }
}

auto Keypair(
    const internal::Asymmetric& keys,
    const protobuf::AsymmetricKey& publicKey,
    util::alloc::Strategy& alloc) noexcept -> Pair
{
    try {
        auto pub = keys.InstantiateKey(nullptr, publicKey, alloc);

        if (false == pub.IsValid()) {
            throw std::runtime_error{"Failed to instantiate public key"};
        }

        return lumvex::factory::Keypair(
            protobuf::translate(publicKey.role()), std::move(pub),
            Key{alloc.result}, alloc);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return Pair{Pair::Null(), {}};
    }
}

auto Envelope(const api::Session& session) noexcept(false)
    -> std::unique_ptr<lumvex::crypto::Envelope>
{
    auto out = lumvex::factory::Envelope(session);
    util::Expects(nullptr != out);

    return out;
}

auto Envelope(
    const api::Session& session,
    const lumvex::Armored& armored) noexcept(false)
    -> std::unique_ptr<lumvex::crypto::Envelope>
{
    auto bytes = base::ByteArray{};

    if (false == armored.GetData(bytes, true)) {
        throw std::runtime_error{"Invalid armored envelope"};
    }

    auto record = protobuf::Envelope{};

    if (false ==
        record.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) {
        throw std::runtime_error{"Invalid serialized envelope"};
    }

    return Envelope(session, record);
}

auto Envelope(
    const api::Session& session,
    const protobuf::Envelope& record) noexcept(false)
    -> std::unique_ptr<lumvex::crypto::Envelope>
{
    if (false == protobuf::syntax::check(util::LogError(), record)) {
        throw std::runtime_error{"Invalid serialized envelope"};
    }

    auto out = lumvex::factory::Envelope(session, record);
    util::Expects(nullptr != out);

    return out;
}

auto Envelope(const api::Session& session, ReadView bytes) noexcept(false)
    -> std::unique_ptr<lumvex::crypto::Envelope>
{
    auto out = lumvex::factory::Envelope(session, bytes);
    util::Expects(nullptr != out);

    return out;
}
}  // namespace lumvex::api::session::crypto
