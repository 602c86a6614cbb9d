#include "lumvex/v2/crypto/asymmetric/key/HDPrivate.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <stdexcept>
#include <utility>

#include "lumvex/api/Crypto.hpp"
#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/Factory.hpp"
#include "lumvex/api/crypto/HD.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/crypto/asymmetric/Factory.hpp"
#include "lumvex/v2/crypto/hd/Node.internal.hpp"
#include "lumvex/v2/crypto/hd/Seed.internal.hpp"

namespace lumvex::crypto::asymmetric::key
{
namespace
{
// A copy of the path on the default resource; none for the blank path,
// which a key without a place in a tree hands on.
auto placed(const hd::Path& path) noexcept(false) -> std::optional<hd::Path>
{
    if (hd::Algorithm::invalid_algorithm == path.Type()) {
        return std::nullopt;
    }

    return std::make_optional<hd::Path>(path, util::alloc::Default{});
}

auto to_hex(ReadView bytes) noexcept -> std::string
{
    static constexpr auto digits = std::string_view{"0123456789abcdef"};
    auto out = std::string{};
    out.reserve(bytes.size() * 2U);

    for (const auto c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        out += digits[byte >> 4U];
        out += digits[byte & 0x0FU];
    }

    return out;
}

struct Versions
{
    std::uint32_t private_;
    std::uint32_t public_;
};

// The version bytes of BIP-32 extended keys; the same on every chain.
auto versions(Algorithm type) noexcept(false) -> Versions
{
    switch (type) {
    case Algorithm::Secp256k1:
        return {0x0488ADE4, 0x0488B21E};
    case Algorithm::ED25519:
        return {0x435D8CC4, 0x14031244};
    case Algorithm::invalid_asymmetric_algorithm:
    case Algorithm::Null:
    case Algorithm::Legacy:
    case Algorithm::ML_DSA:
    case Algorithm::ML_KEM:
    case Algorithm::Curve25519:
        break;
    }

    throw std::runtime_error{"unsupported key type"};
}
}  // namespace

HDPrivate::HDPrivate(
    const api::Session& api,
    const crypto::provider::EllipticCurve& ecdsa,
    const hd::Seed& seed,
    const protobuf::AsymmetricKey& serializedKey,
    Capabilities capabilities,
    allocator_type alloc) noexcept(false)
    : asymmetric::internal::Key(alloc)
    , internal::EllipticCurve(alloc)
    , internal::HD(alloc)
    , EllipticCurvePrivate(api, ecdsa, serializedKey, capabilities, alloc)
    , seed_(seed)
{
}

HDPrivate::HDPrivate(
    const api::Session& api,
    const crypto::provider::EllipticCurve& ecdsa,
    const Algorithm keyType,
    Capabilities capabilities,
    const asymmetric::Subtype subtype,
    const asymmetric::Role role,
    const VersionNumber version,
    symmetric::Key& sessionKey,
    const PasswordPrompt& reason,
    allocator_type alloc) noexcept(false)
    : asymmetric::internal::Key(alloc)
    , internal::EllipticCurve(alloc)
    , internal::HD(alloc)
    , EllipticCurvePrivate(
          api,
          ecdsa,
          keyType,
          capabilities,
          subtype,
          role,
          version,
          sessionKey,
          reason,
          alloc)
    , seed_(hd::Seed::Null())
{
}

HDPrivate::HDPrivate(
    const api::Session& api,
    const crypto::provider::EllipticCurve& ecdsa,
    const Algorithm keyType,
    Capabilities capabilities,
    const asymmetric::Subtype subtype,
    const ReadView privateKey,
    const ReadView publicKey,
    const ReadView witness,
    const ReadView scalar,
    const ReadView chaincode,
    const asymmetric::Role role,
    const VersionNumber version,
    symmetric::Key& sessionKey,
    const PasswordPrompt& reason,
    allocator_type alloc) noexcept(false)
    : asymmetric::internal::Key(alloc)
    , internal::EllipticCurve(alloc)
    , internal::HD(alloc)
    , EllipticCurvePrivate(
          api,
          ecdsa,
          keyType,
          capabilities,
          subtype,
          std::nullopt,
          std::nullopt,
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
    , seed_(hd::Seed::Null())
{
}

HDPrivate::HDPrivate(
    const api::Session& api,
    const crypto::provider::EllipticCurve& ecdsa,
    const Algorithm keyType,
    Capabilities capabilities,
    const asymmetric::Subtype subtype,
    const ReadView privateKey,
    const ReadView chaincode,
    const ReadView publicKey,
    const ReadView witness,
    const ReadView scalar,
    const hd::Seed& seed,
    const hd::Path& path,
    const hd::Fingerprint parent,
    const asymmetric::Role role,
    const VersionNumber version,
    symmetric::Key& sessionKey,
    const PasswordPrompt& reason,
    allocator_type alloc) noexcept(false)
    : asymmetric::internal::Key(alloc)
    , internal::EllipticCurve(alloc)
    , internal::HD(alloc)
    , EllipticCurvePrivate(
          api,
          ecdsa,
          keyType,
          capabilities,
          subtype,
          placed(path),
          parent,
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
    , seed_(seed)
{
}

HDPrivate::HDPrivate(const HDPrivate& rhs, allocator_type alloc) noexcept
    : asymmetric::internal::Key(alloc)
    , internal::EllipticCurve(alloc)
    , internal::HD(alloc)
    , EllipticCurvePrivate(rhs, alloc)
    , seed_(rhs.seed_)
{
}

HDPrivate::HDPrivate(
    const HDPrivate& rhs,
    const ReadView newPublic,
    allocator_type alloc) noexcept
    : asymmetric::internal::Key(alloc)
    , internal::EllipticCurve(alloc)
    , internal::HD(alloc)
    , EllipticCurvePrivate(rhs, newPublic, alloc)
    , seed_(rhs.seed_)
{
}

HDPrivate::HDPrivate(
    const HDPrivate& rhs,
    const asymmetric::Subtype subtype,
    base::Secret&& newSecretKey,
    allocator_type alloc) noexcept
    : asymmetric::internal::Key(alloc)
    , internal::EllipticCurve(alloc)
    , internal::HD(alloc)
    , EllipticCurvePrivate(rhs, subtype, std::move(newSecretKey), alloc)
    , seed_(rhs.seed_)
{
}

auto HDPrivate::ChildKey(
    const api::session::Crypto& crypto,
    const hd::Index index,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) const noexcept -> key::HD
{
    try {
        const auto path = [this] {
            const auto lock = this->lock();

            return hd::Path{get_path(lock), allocator_type{}};
        }();
        const auto algorithm = path.Type();

        if (hd::Algorithm::invalid_algorithm == algorithm) {
            throw std::runtime_error{"invalid hd algorithm on path"};
        }

        const auto options = get_options(Type(), strength());
        const auto [parent, isPrivate] = [&] {
            const auto lock = this->lock();
            const auto& chaincode = get_chaincode(lock, reason);

            if (has_private(lock)) {
                return std::make_pair(
                    factory::HDNodeFromSecret(
                        crypto, seed_, options, algorithm, scalar(lock, reason),
                        private_key(lock, reason), witness(lock, reason),
                        chaincode.Bytes(), PublicKey(), path.Children(), alloc),
                    true);
            }

            return std::make_pair(
                factory::HDNodeFromPublic(
                    crypto, seed_, options, algorithm, PublicKey(),
                    chaincode.Bytes(), path.Children(), alloc),
                false);
        }();

        if (seed_.IsValid()) {
            auto derived = seed_.Internal().DeriveKey(
                crypto, parent, index, Role(), Version(), reason, alloc);

            return std::move(derived).AsEllipticCurve().AsHd();
        }

        const auto child =
            isPrivate ? parent.Internal().DerivePrivate(crypto, index, alloc)
                      : parent.Internal().DerivePublic(crypto, index, alloc);
        const auto& node = child.Internal();
        // A private child computes its public key on demand; the key is
        // made with it.
        const auto pubkey = node.PublicKey(crypto);
        util::LogTrace()(LVX_LOC)("successfully derived child pubkey (")(
            to_hex(pubkey))(")")
            .Flush();

        return instantiate(node, reason, alloc);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return key::HD{alloc.result};
    }
}

auto HDPrivate::get_params(const Lock& lock) const noexcept -> Params
{
    try {
        const auto& path = get_path(lock);
        const auto depth = path.Depth();

        if (0 == depth) { return {true, 0, 0}; }

        return {true, static_cast<std::uint8_t>(depth), path.Children().back()};
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return {};
    }
}

auto HDPrivate::Seed() const noexcept -> const hd::Seed&
{
    return seed_;
}

auto HDPrivate::serialize(
    bool isPrivate,
    const PasswordPrompt& reason,
    Writer&& out) const noexcept -> bool
{
    try {
        const auto version = [&] {
            const auto table = versions(Type());

            return isPrivate ? table.private_ : table.public_;
        }();
        const auto lock = this->lock();
        const auto [ok, depth, index] = get_params(lock);

        if (false == ok) {
            throw std::runtime_error{"hd parameters not available"};
        }

        const auto& hd = api_.Crypto().HD();
        const auto chaincode = this->chaincode(lock, reason);

        if (isPrivate) {
            return hd.SerializePrivate(
                version, depth, Parent(), index, chaincode,
                private_key(lock, reason), std::move(out));
        } else {
            return hd.SerializePublic(
                version, depth, Parent(), index, chaincode, PublicKey(),
                std::move(out));
        }
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto HDPrivate::Xprv(const PasswordPrompt& reason, Writer&& out) const noexcept
    -> bool
{
    return serialize(true, reason, std::move(out));
}

auto HDPrivate::Xpub(const PasswordPrompt& reason, Writer&& out) const noexcept
    -> bool
{
    return serialize(false, reason, std::move(out));
}

auto HDPrivate::instantiate(
    const hd::internal::Node& node,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) const noexcept(false) -> key::HD
{
    switch (Type()) {
    case Algorithm::Secp256k1: {
        return factory::Secp256k1Key(
            api_, ecdsa_, node.SecretKey(), node.Chaincode(), node.PublicKey(),
            node.Witness(), node.Scalar(), seed_, node.Path(), node.Parent(),
            node.Subtype(), Role(), Version(), reason, alloc);
    }
    case Algorithm::ED25519: {
        return factory::Ed25519Key(
            api_, ecdsa_, node.SecretKey(), node.Chaincode(), node.PublicKey(),
            node.Witness(), node.Scalar(), seed_, node.Path(), node.Parent(),
            node.Subtype(), Role(), Version(), reason, alloc);
    }
    case Algorithm::invalid_asymmetric_algorithm:
    case Algorithm::Null:
    case Algorithm::Legacy:
    case Algorithm::ML_DSA:
    case Algorithm::ML_KEM:
    case Algorithm::Curve25519:
        break;
    }

    throw std::runtime_error{"unsupported key type"};
}

HDPrivate::~HDPrivate() = default;
}  // namespace lumvex::crypto::asymmetric::key
