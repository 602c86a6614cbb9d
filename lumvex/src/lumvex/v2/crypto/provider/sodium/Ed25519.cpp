#include "lumvex/v2/crypto/provider/sodium/Ed25519.hpp"

extern "C"
{
#include <sodium.h>
}

#include <array>
#include <stdexcept>
#include <string>

#include "lumvex/base/Secret.hpp"
#include "lumvex/util/Bytes.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/crypto/provider/SubProvider.hpp"
#include "lumvex/v2/crypto/provider/ed25519/Ed25519.hpp"
#include "lumvex/v2/crypto/provider/sodium/Curve25519.hpp"

namespace lumvex::crypto::provider::sodium
{
namespace
{
using enum asymmetric::Subtype;
constexpr auto supported_subtypes_ = std::array{none};
constexpr auto supported_signatures_ = std::array{SignatureFormat::legacy};

auto unsupported(asymmetric::Subtype subtype) -> std::string
{
    return "unsupported subtype: " + std::string{asymmetric::print(subtype)};
}

auto unsupported(HashType hash) -> std::runtime_error
{
    return std::runtime_error{
        "unsupported hash function: " + std::string{print(hash)}};
}

auto bytes(std::span<const std::byte> in) noexcept -> const unsigned char*
{
    return reinterpret_cast<const unsigned char*>(in.data());
}

// libsodium reads no byte of an empty message, but wants a pointer.
auto message(ReadView plaintext) noexcept -> const unsigned char*
{
    static constexpr unsigned char empty{};
    return (nullptr == plaintext.data())
               ? &empty
               : reinterpret_cast<const unsigned char*>(plaintext.data());
}

auto log(const std::exception& e) noexcept -> bool
{
    util::LogError()(LVX_LOC)(e.what()).Flush();
    return false;
}
}  // namespace

Ed25519::Ed25519(allocator_type alloc) noexcept
    : Provider(alloc)
    , Asymmetric(alloc)
    , EllipticProvider(
          asymmetric::Algorithm::ED25519,
          supported_subtypes_,
          supported_signatures_,
          alloc)
{
}

Ed25519::~Ed25519() = default;

auto Ed25519::Init(
    const api::Crypto&,
    EllipticMap& map,
    util::alloc::Strategy& alloc) noexcept(false) -> void
{
    register_sub_provider<Ed25519>(
        map, asymmetric::Algorithm::ED25519, alloc,
        "ed25519 provider already initialized");
}

auto Ed25519::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Ed25519::RandomKeypair(
    asymmetric::Subtype subtype,
    Writer&& privateKey,
    Writer&& publicKey,
    asymmetric::Role,
    const crypto::Parameters&,
    util::alloc::Strategy&,
    Writer&&) const noexcept -> bool
{
    try {
        if (none != subtype) { throw std::runtime_error{unsupported(subtype)}; }
        auto pub = publicKey.ReserveOrThrow(crypto_sign_PUBLICKEYBYTES);
        auto secret = privateKey.ReserveOrThrow(crypto_sign_SECRETKEYBYTES);
        if (0 != ::crypto_sign_keypair(
                     pub.as<unsigned char>(), secret.as<unsigned char>())) {
            throw std::invalid_argument{"error in ::crypto_sign_keypair"};
        }
        return true;
    } catch (const std::exception& e) {
        return log(e);
    }
}

auto Ed25519::PrivateToPublic(
    asymmetric::Subtype subtype,
    ReadView privateKey,
    Writer&& publicKey,
    util::alloc::Strategy&) const noexcept -> bool
{
    try {
        ed25519_public_key(subtype, privateKey, std::move(publicKey));
        return true;
    } catch (const std::exception& e) {
        return log(e);
    }
}

auto Ed25519::PubkeyTweak(
    ReadView publicKey,
    ReadView tweak,
    Writer&& output,
    util::alloc::Strategy& alloc) const noexcept -> bool
{
    auto out = output.Reserve(32);
    try {
        const auto parent = provider::ed25519::check_pubkey(publicKey);
        const auto z = provider::ed25519::check_hash(tweak);
        return PubkeyTweak(
            parent, z, provider::ed25519::write_pubkey(out), alloc);
    } catch (const std::exception& e) {
        return log(e);
    }
}

auto Ed25519::PubkeyTweak(
    std::span<const std::byte, 32> publicKey,
    std::span<const std::byte, 64> tweak,
    std::span<std::byte, 32> output,
    util::alloc::Strategy&) const noexcept -> bool
{
    try {
        provider::ed25519::pubkey_tweak(publicKey, tweak, output);
        return true;
    } catch (const std::exception& e) {
        return log(e);
    }
}

auto Ed25519::SeckeyTweak(
    ReadView privateKey,
    ReadView tweak,
    Writer&& output,
    asymmetric::Subtype& subtype,
    util::alloc::Strategy& alloc) const noexcept -> bool
{
    try {
        auto out = output.ReserveOrThrow(64);
        const auto parent = provider::ed25519::check_seckey(privateKey);
        const auto z = provider::ed25519::check_hash(tweak);
        return SeckeyTweak(
            parent, z, provider::ed25519::write_seckey(out), subtype, alloc);
    } catch (const std::exception& e) {
        return log(e);
    }
}

auto Ed25519::SeckeyTweak(
    std::span<const std::byte, 64> privateKey,
    std::span<const std::byte, 64> tweak,
    std::span<std::byte, 64> output,
    asymmetric::Subtype& subtype,
    util::alloc::Strategy&) const noexcept -> bool
{
    try {
        ed25519_child_secret(subtype, privateKey, tweak, output);
        subtype = expanded;
        return true;
    } catch (const std::exception& e) {
        return log(e);
    }
}

auto Ed25519::SecretKeyToCurve25519(
    const api::Crypto&,
    asymmetric::Subtype subtype,
    ReadView privateKey,
    ReadView publicKey,
    Writer&& curvePrivate,
    Writer&& curvePublic,
    util::alloc::Strategy&) const noexcept -> bool
{
    try {
        auto secret = curvePrivate.ReserveOrThrow(32);
        auto pub = curvePublic.ReserveOrThrow(32);
        curve25519::from_ed25519_seckey(
            subtype, provider::ed25519::check_seckey(privateKey),
            provider::ed25519::write_scalar(secret));
        curve25519::from_ed25519_pubkey(
            provider::ed25519::check_pubkey(publicKey),
            provider::ed25519::write_pubkey(pub));
        return true;
    } catch (const std::exception& e) {
        return log(e);
    }
}

auto Ed25519::SharedSecret(
    asymmetric::Subtype subtype,
    ReadView publicKey,
    ReadView privateKey,
    SecretStyle style,
    base::Secret& output,
    util::alloc::Strategy&) const noexcept -> bool
{
    try {
        check_secret_style(style);
        const auto u = curve25519::from_ed25519_pubkey(
            provider::ed25519::check_pubkey(publicKey));
        const auto s = curve25519::from_ed25519_seckey(
            subtype, provider::ed25519::check_seckey(privateKey));
        auto writer = output.WriteInto();
        auto out = writer.ReserveOrThrow(32);
        // libsodium refuses an all-zero result (a peer key of small order).
        if (0 != ::crypto_scalarmult(
                     out.as<unsigned char>(),
                     bytes(provider::ed25519::check_scalar(s)), bytes(u))) {
            throw std::invalid_argument{"error in ::crypto_scalarmult"};
        }
        return true;
    } catch (const std::exception& e) {
        return log(e);
    }
}

auto Ed25519::sign_legacy(
    asymmetric::Subtype subtype,
    ReadView plaintext,
    ReadView privateKey,
    ReadView,
    HashType hash,
    Writer&& signature,
    util::alloc::Strategy&) const noexcept(false) -> void
{
    if (HashType::Sha512 != hash) { throw unsupported(hash); }
    if (none != subtype) { throw std::runtime_error{unsupported(subtype)}; }
    auto out = signature.ReserveOrThrow(crypto_sign_BYTES);
    const auto key = provider::ed25519::check_seckey(privateKey);
    if (0 != ::crypto_sign_detached(
                 out.as<unsigned char>(), nullptr, message(plaintext),
                 plaintext.size(), bytes(key))) {
        throw std::runtime_error{"error in ::crypto_sign_detached"};
    }
}

auto Ed25519::verify_legacy(
    ReadView plaintext,
    ReadView publicKey,
    ReadView signature,
    HashType hash,
    util::alloc::Strategy&) const noexcept(false) -> bool
{
    if (HashType::Sha512 != hash) { throw unsupported(hash); }
    const auto sig = provider::ed25519::check_signature(signature);
    const auto key = provider::ed25519::check_pubkey(publicKey);
    // libsodium also refuses S at or above the group order, so a signature
    // cannot be altered into a second valid one.
    return 0 ==
           ::crypto_sign_verify_detached(
               bytes(sig), message(plaintext), plaintext.size(), bytes(key));
}

auto ed25519_public_key(
    asymmetric::Subtype subtype,
    ReadView secretKey,
    Writer&& out) noexcept(false) -> void
{
    const auto key = provider::ed25519::check_seckey(secretKey);
    switch (subtype) {
    case none: {
        util::copy_or_throw(util::reader(key.last<32>()), std::move(out));
        return;
    }
    case expanded: {
        auto buffer = out.ReserveOrThrow(32);
        sodium::ed25519::scalar_to_point(
            key.first<32>(), provider::ed25519::write_pubkey(buffer));
        return;
    }
    }
    throw std::invalid_argument{unsupported(subtype)};
}

auto ed25519_child_secret(
    asymmetric::Subtype subtype,
    std::span<const std::byte, 64> parent,
    std::span<const std::byte, 64> z,
    std::span<std::byte, 64> out) noexcept(false) -> void
{
    switch (subtype) {
    case expanded: {
        provider::ed25519::seckey_tweak(parent, z, out);
        return;
    }
    case none: {
        const auto expandedParent = provider::ed25519::expand_secret(parent);
        provider::ed25519::seckey_tweak(
            provider::ed25519::check_seckey(expandedParent), z, out);
        return;
    }
    }
    throw std::invalid_argument{unsupported(subtype)};
}
}  // namespace lumvex::crypto::provider::sodium
