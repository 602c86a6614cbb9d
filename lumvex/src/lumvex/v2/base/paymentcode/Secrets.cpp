#include "lumvex/v2/base/paymentcode/Secrets.hpp"

#include <array>
#include <span>
#include <exception>
#include <stdexcept>
#include <string>

#include "lumvex/api/Crypto.hpp"
#include "lumvex/api/crypto/Hash.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/crypto/hd/Node.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/crypto/Types.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/blockchain/params/ChainData.hpp"
#include "lumvex/v2/crypto/hd/Node.hpp"
#include "lumvex/v2/crypto/hd/Node.internal.hpp"
#include "lumvex/v2/crypto/provider/Asymmetric.hpp"
#include "lumvex/v2/crypto/provider/ed25519/Ed25519.hpp"

namespace lumvex::base::paymentcode
{
namespace
{
using lumvex::crypto::HashType;

constexpr auto ed25519_version_ = Version{5};
constexpr auto newest_secp256k1_version_ = Version{4};
constexpr auto version_2_prefix_ = '\x02';

auto system_strategy() noexcept -> util::alloc::Strategy
{
    return util::alloc::Strategy{
        util::alloc::Default{util::alloc::System()},
        util::alloc::Default{util::alloc::System()}};
}

auto hmac(
    const api::Crypto& crypto,
    HashType type,
    ReadView key,
    ReadView data,
    const char* error) noexcept(false) -> std::string
{
    auto out = std::string{};

    if (!crypto.Hash().HMAC(type, key, data, util::writer(out))) {
        throw std::runtime_error{error};
    }

    return out;
}

auto sha256(
    const api::Crypto& crypto,
    ReadView data,
    const char* error) noexcept(false) -> std::string
{
    auto alloc = system_strategy();
    auto hasher = crypto.Hash().HasherBasic(HashType::Sha256, alloc);
    auto out = std::string{};

    if (!hasher(data, util::writer(out))) { throw std::runtime_error{error}; }

    return out;
}

auto hmac_secret(
    const api::Crypto& crypto,
    ReadView key,
    ReadView data,
    const char* error) noexcept(false) -> base::Secret
{
    auto out = factory::Secret(0);

    if (!crypto.Hash().HMAC(HashType::Sha512, key, data, out.WriteInto())) {
        throw std::runtime_error{error};
    }

    return out;
}

auto sha256_secret(
    const api::Crypto& crypto,
    ReadView data,
    const char* error) noexcept(false) -> base::Secret
{
    auto alloc = system_strategy();
    auto hasher = crypto.Hash().HasherBasic(HashType::Sha256, alloc);
    auto out = factory::Secret(0);

    if (!hasher(data, out.WriteInto())) { throw std::runtime_error{error}; }

    return out;
}

auto big_endian(std::uint32_t value) noexcept -> std::array<char, 4>
{
    return {
        static_cast<char>(value >> 24U), static_cast<char>(value >> 16U),
        static_cast<char>(value >> 8U), static_cast<char>(value)};
}

auto coin_type(blockchain::Type chain) noexcept(false) -> std::array<char, 4>
{
    return big_endian(blockchain::params::get(chain).Bip44Code());
}

auto locator(
    const api::Crypto& crypto,
    ReadView key,
    Version requested) noexcept(false) -> std::string
{
    const auto data = static_cast<char>(requested);
    auto out = hmac(
        crypto, HashType::Sha512, key, ReadView{&data, 1},
        "Failed to hash locator");
    out.resize(locator_size_);

    return out;
}
}  // namespace

auto LocatorFromChaincode(
    const api::Crypto& crypto,
    ReadView chaincode,
    Version requested) noexcept(false) -> std::string
{
    return locator(crypto, chaincode, requested);
}

auto LocatorFromKey(
    const api::Crypto& crypto,
    ReadView key,
    Version requested) noexcept(false) -> std::string
{
    return locator(crypto, key, requested);
}

auto LocatorV2(const api::Crypto& crypto, const BinaryPreimage& code) noexcept(
    false) -> std::string
{
    return version_2_prefix_ +
           sha256(crypto, code.Bytes(), "Failed to calculate version 2 hash");
}

auto MatchLocator(Version version, ReadView F, ReadView locator) noexcept(false)
    -> bool
{
    if (F.size() < ExpectedPubkeySize(version)) { return false; }

    if ((1U <= version) && (version <= newest_secp256k1_version_)) {
        // A locator with its own prefix byte (version 2) matches on the
        // bytes after it, the way F carries it.
        const auto body =
            (locator.size() > locator_size_) ? locator.substr(1) : locator;

        return (F.size() > body.size()) && (F.substr(1, body.size()) == body);
    }

    if (ed25519_version_ == version) { return F == locator; }

    throw std::invalid_argument{
        "undefined version: " + std::to_string(version)};
}

auto ChildPublicKey(
    const api::Crypto& crypto,
    ReadView key,
    ReadView chaincode,
    std::uint32_t index) noexcept(false) -> std::string
{
    static const auto parameters = lumvex::crypto::Parameters::HDKey(
        lumvex::crypto::asymmetric::Algorithm::Secp256k1, 0);
    auto alloc = system_strategy();

    try {
        const auto node = factory::HDNodeFromPublic(
            crypto, lumvex::crypto::hd::Seed::Null(), parameters,
            lumvex::crypto::hd::Algorithm::bip32, key, chaincode, alloc);
        const auto child = node.Internal().DerivePublic(crypto, index, alloc);
        auto out = std::string{child.Internal().PublicKey(crypto)};

        if (!out.empty()) { return out; }
    } catch (const std::exception&) {
    }

    throw std::runtime_error{"Failed to derive child key"};
}

auto SharedSecretX(
    const crypto::provider::EllipticCurve& secp256k1,
    ReadView privateKey,
    ReadView publicKey) noexcept(false) -> base::Secret
{
    auto alloc = system_strategy();
    auto secret = base::Secret::Blank(base::Secret::Mode::Bytes);

    if (!secp256k1.SharedSecret(
            lumvex::crypto::asymmetric::Subtype::none, publicKey, privateKey,
            lumvex::crypto::SecretStyle::X_only, secret, alloc) ||
        (locator_size_ != secret.size())) {
        throw std::runtime_error{"Failed to calculate shared secret"};
    }

    return secret;
}

auto BipMask(const api::Crypto& crypto, ReadView outpoint, ReadView x) noexcept(
    false) -> base::Secret
{
    return hmac_secret(crypto, outpoint, x, "Failed to derive mask");
}

auto ObppMask(const api::Crypto& crypto, ReadView x, ReadView data) noexcept(
    false) -> base::Secret
{
    return hmac_secret(crypto, x, data, "Failed to derive mask");
}

auto PaymentSecretV1(const api::Crypto& crypto, ReadView x) noexcept(false)
    -> base::Secret
{
    return sha256_secret(crypto, x, "Failed to hash shared secret");
}

auto PaymentSecretV3(
    const api::Crypto& crypto,
    ReadView x,
    blockchain::Type chain) noexcept(false) -> base::Secret
{
    const auto coin = coin_type(chain);
    const auto mac = hmac_secret(
        crypto, x, ReadView{coin.data(), coin.size()},
        "Failed to calculate shared secret hmac");

    return sha256_secret(crypto, mac.Bytes(), "Failed to hash shared secret");
}

auto PaymentSecretV5(
    const api::Crypto& crypto,
    ReadView secret,
    ReadView recipient,
    ReadView sender,
    blockchain::Type chain,
    std::uint32_t index) noexcept(false) -> base::Secret
{
    const auto coin = coin_type(chain);
    const auto position = big_endian(index);
    auto message = std::string{recipient};
    message.append(sender);
    message.append(coin.data(), coin.size());
    message.append(position.data(), position.size());

    return hmac_secret(
        crypto, secret, message, "failed to derive payment secret");
}

auto OutgoingKey(
    const crypto::provider::EllipticCurve& secp256k1,
    ReadView publicKey,
    ReadView secret) noexcept(false) -> std::string
{
    auto alloc = system_strategy();
    auto out = std::string{};

    if (!secp256k1.PubkeyTweak(publicKey, secret, util::writer(out), alloc)) {
        throw std::runtime_error{"Failed to derive outgoing key"};
    }

    return out;
}

auto IncomingKey(
    const crypto::provider::EllipticCurve& secp256k1,
    ReadView privateKey,
    ReadView secret) noexcept(false) -> base::Secret
{
    auto alloc = system_strategy();
    auto out = factory::Secret(0);
    auto subtype = lumvex::crypto::asymmetric::Subtype::none;

    if (!secp256k1.SeckeyTweak(
            privateKey, secret, out.WriteInto(), subtype, alloc)) {
        throw std::runtime_error{"Failed to derive incoming key"};
    }

    return out;
}

auto OutgoingKeyEd25519(ReadView publicKey, ReadView secret) noexcept(false)
    -> std::string
{
    namespace ed25519 = lumvex::crypto::provider::ed25519;
    const auto tweak = ed25519::check_hash(secret);
    auto out = std::string(ed25519::pubkey_size_, '\0');
    ed25519::pubkey_tweak(
        ed25519::check_pubkey(publicKey), tweak,
        ed25519::write_pubkey(std::as_writable_bytes(std::span{out})));

    return out;
}

auto IncomingKeyEd25519(ReadView expandedKey, ReadView secret) noexcept(false)
    -> base::Secret
{
    namespace ed25519 = lumvex::crypto::provider::ed25519;
    const auto tweak = ed25519::check_hash(secret);
    auto out = factory::Secret(ed25519::seckey_size_);
    ed25519::seckey_tweak(
        ed25519::check_seckey(expandedKey), tweak, ed25519::write_seckey(out));

    return out;
}
}  // namespace lumvex::base::paymentcode
