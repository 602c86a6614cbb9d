#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "lumvex/api/Session.hpp"
#include "lumvex/api/crypto/HD.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/crypto/Symmetric.hpp"
#include "lumvex/crypto/symmetric/Key.hpp"
#include "lumvex/v2/api/crypto/HD.internal.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/crypto/asymmetric/Key.hpp"
#include "lumvex/crypto/asymmetric/key/EllipticCurve.hpp"
#include "lumvex/crypto/asymmetric/key/HD.hpp"
#include "lumvex/crypto/asymmetric/key/Secp256k1.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/base/PaymentCode.internal.hpp"
#include "lumvex/v2/api/session/Crypto.internal.hpp"
#include "lumvex/v2/crypto/BlankKey.hpp"
#include "lumvex/v2/crypto/asymmetric/Factory.hpp"
#include "lumvex/v2/crypto/asymmetric/Key.internal.hpp"
#include "lumvex/v2/crypto/asymmetric/key/Secp256k1.internal.hpp"
#include "lumvex/v2/crypto/hd/Node.hpp"
#include "lumvex/v2/crypto/hd/Node.internal.hpp"
#include "lumvex/v2/crypto/hd/Root.hpp"
#include "lumvex/v2/crypto/hd/seed/Soft.internal.hpp"
#include "lumvex/v2/crypto/hd/seed/Words.hpp"
#include "util/password/PasswordPrompt.internal.hpp"

namespace lumvex::crypto::hd::seed
{
namespace
{
constexpr auto hardened_ = Index{0x80000000U};

// Four ASCII letters read as a big-endian number, hardened.
constexpr auto letters(const char (&text)[5]) noexcept -> Index
{
    auto out = Index{0};

    for (auto i = 0U; i < 4U; ++i) {
        out = (out << 8U) | static_cast<unsigned char>(text[i]);
    }

    return out | hardened_;
}

// Where a seed's storage key is derived: m/LVFS'/ENCR'.
constexpr auto storage_path_ =
    std::array<Index, 2>{letters("LVFS"), letters("ENCR")};

// The key of a node of this library's trees, of the node's key algorithm.
auto instantiate(
    const api::Session& api,
    const hd::internal::Node& node,
    asymmetric::Role role,
    VersionNumber version,
    symmetric::Key& sessionKey,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) noexcept(false) -> asymmetric::Key
{
    using Algorithm = asymmetric::Algorithm;
    const auto& crypto = api.Crypto().InternalSession();
    const auto type = node.Type();

    switch (type) {
    case Algorithm::Secp256k1: {
        return factory::Secp256k1Key(
            api, crypto.EllipticProvider(type, node.Subtype()),
            node.SecretKey(), node.Chaincode(), node.PublicKey(crypto),
            node.Witness(), node.Scalar(), node.Seed(), node.Path(),
            node.Parent(), node.Subtype(), role, version, sessionKey, reason,
            alloc);
    }
    case Algorithm::ED25519: {
        return factory::Ed25519Key(
            api, crypto.EllipticProvider(type, node.Subtype()),
            node.SecretKey(), node.Chaincode(), node.PublicKey(crypto),
            node.Witness(), node.Scalar(), node.Seed(), node.Path(),
            node.Parent(), node.Subtype(), role, version, sessionKey, reason,
            alloc);
    }
    case Algorithm::invalid_asymmetric_algorithm:
    case Algorithm::Null:
    case Algorithm::Legacy:
    case Algorithm::ML_DSA:
    case Algorithm::ML_KEM:
    case Algorithm::Curve25519: {
    } break;
    }

    throw std::invalid_argument{
        std::string{"Invalid key type: "}.append(asymmetric::print(type))};
}
}  // namespace

auto Soft::get_root(const api::Session& api, const PasswordPrompt& reason) const
    noexcept(false) -> const seed::Root&
{
    const auto& secrets = [&]() -> const Secrets& {
        try {
            return get_secrets(api, reason);
        } catch (const std::exception& e) {
            throw std::runtime_error{
                std::string{"can not generate root node without the seed's "
                            "secrets: "}
                    .append(e.what())};
        }
    }();
    auto lock = std::lock_guard{secrets_lock_};

    if (root_.has_value()) { return *root_; }

    auto out = seed::Root{};
    expand_entropy(
        api, secrets.entropy_,
        secrets.words_.has_value() ? *secrets.words_ : null(),
        secrets.passphrase_.has_value() ? *secrets.passphrase_ : null(), style_,
        out);

    return root_.emplace(std::move(out));
}

auto Soft::make_key(
    const api::Session& api,
    const hd::internal::Node& node,
    asymmetric::Role role,
    VersionNumber version,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) const noexcept(false) -> asymmetric::Key
{
    if (const auto minimum = node.MinimumKeyVersion(); version < minimum) {
        throw std::invalid_argument{
            std::string{"requested key version "}
                .append(std::to_string(version))
                .append(" is lower than minimum allowed version ")
                .append(std::to_string(minimum))};
    }

    // The password callback a new key may ask is never called under the
    // lock; a key made meanwhile by another thread is kept instead.
    auto* sessionKey = [&]() -> symmetric::Key* {
        auto lock = std::lock_guard{key_lock_};

        return session_key_.has_value() ? &*session_key_ : nullptr;
    }();

    if (nullptr == sessionKey) {
        auto key = api.Crypto().Symmetric().Key(
            symmetric::Algorithm::ChaCha20Poly1305, reason);

        if (false == key.IsValid()) {
            throw std::runtime_error{"failed to get encryption key"};
        }

        auto lock = std::lock_guard{key_lock_};

        if (false == session_key_.has_value()) {
            session_key_.emplace(std::move(key));
        }

        sessionKey = &*session_key_;
    }

    return instantiate(api, node, role, version, *sessionKey, reason, alloc);
}

auto Soft::DeriveKey(
    const api::Session& api,
    const hd::Seed& seed,
    const crypto::Parameters& options,
    Algorithm algorithm,
    std::span<const Index> children,
    asymmetric::Role role,
    VersionNumber version,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) const noexcept -> asymmetric::Key
{
    try {
        const auto node = api.Crypto().HD().Internal().DeriveKey(
            api, seed, options, algorithm, children, reason, alloc);

        return make_key(api, node.Internal(), role, version, reason, alloc);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return asymmetric::make_blank(asymmetric::blank_key_, alloc.result);
    }
}

auto Soft::DeriveKey(
    const api::session::Crypto& crypto,
    const hd::Node& parent,
    Index index,
    asymmetric::Role role,
    VersionNumber version,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) const noexcept(false) -> asymmetric::Key
{
    // The session whose password the prompt carries makes the key.
    const auto& node = parent.Internal();
    const auto child = node.HasSecret()
                           ? node.DerivePrivate(crypto, index, alloc)
                           : node.DerivePublic(crypto, index, alloc);
    util::LogTrace()(LVX_LOC)("successfully derived child pubkey (")(
        child.Internal().PublicKey(crypto))(")")
        .Flush();

    return make_key(
        reason.Internal().API(), child.Internal(), role, version, reason,
        alloc);
}

auto Soft::DerivePaymentCode(
    const api::Session& api,
    const hd::Seed& seed,
    const hd::Path& path,
    VersionNumber version,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) const noexcept -> asymmetric::key::HD
{
    using base::internal::PaymentCode;

    try {
        const auto algorithm = path.Type();

        if (algorithm != PaymentCode::HDAlgorithm(version)) {
            throw std::invalid_argument{"wrong algorithm on path"};
        }

        const auto parameters =
            crypto::Parameters::HDKey(PaymentCode::KeyAlgorithm(version), 0);
        auto key = DeriveKey(
            api, seed, parameters, algorithm, path.Children(),
            asymmetric::Role::Sign, asymmetric::Key::MaxVersion(), reason,
            alloc);

        if (false == key.IsValid()) {
            throw std::runtime_error{"key derivation failed"};
        }

        // Version 3 and 4 codes publish a key whose chain code is made from
        // the public key.
        constexpr auto compressed = std::array<VersionNumber, 2>{3U, 4U};
        const auto compress =
            (Algorithm::bip32 == algorithm) &&
            ((compressed[0] == version) || (compressed[1] == version));

        if (compress) {
            return asymmetric::key::HD{
                key.Internal().AsSecp256k1().OBPP5Compress(api, reason, alloc),
                alloc.result};
        }

        return std::move(std::move(key).AsEllipticCurve()).AsHd();
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return asymmetric::key::HD{alloc.result};
    }
}

auto Soft::DeriveStorageKey(
    const api::Session& api,
    const hd::Seed& seed,
    Algorithm algorithm,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) const noexcept -> symmetric::Key
{
    try {
        const auto key = DeriveKey(
            api, seed,
            crypto::Parameters::HDKey(asymmetric::Algorithm::Secp256k1, 0),
            algorithm, storage_path_, asymmetric::Role::Sign,
            asymmetric::Key::DefaultVersion(), reason, alloc);

        if (key.IsValid()) {
            const auto secret =
                factory::Secret(key.Internal().PrivateKey(reason), true);

            return api.Crypto().Symmetric().Key(secret, 0U, 0U, alloc.result);
        }
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }

    util::LogError()(LVX_LOC)("Failed to derive storage key.").Flush();

    return symmetric::Key{alloc.result};
}

auto Soft::Root(
    const api::Session& api,
    const hd::Seed& seed,
    const crypto::Parameters& options,
    Algorithm algorithm,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) const noexcept(false) -> hd::Node
{
    const auto& root = get_root(api, reason);
    auto lock = Lock{metadata_lock_};

    return factory::HDNode(api.Crypto(), seed, options, algorithm, root, alloc);
}
}  // namespace lumvex::crypto::hd::seed
