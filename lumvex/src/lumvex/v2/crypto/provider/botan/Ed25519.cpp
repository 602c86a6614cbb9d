#include "lumvex/v2/crypto/provider/botan/Ed25519.hpp"

#include <botan/ed25519.h>
#include <botan/hash.h>
#include <botan/mem_ops.h>
#include <botan/pubkey.h>
#include <botan/sodium.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "lumvex/base/Secret.hpp"
#include "lumvex/util/Bytes.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/crypto/provider/SubProvider.hpp"
#include "lumvex/v2/crypto/provider/ed25519/Ed25519.hpp"
#include "lumvex/v2/crypto/provider/ed25519/Field.hpp"
#include "lumvex/v2/crypto/provider/sodium/Ed25519.hpp"

namespace lumvex::crypto::provider::botan
{
namespace
{
using enum asymmetric::Subtype;
constexpr auto supported_subtypes_ = std::array{none};
constexpr auto supported_signatures_ = std::array{SignatureFormat::legacy};

// The order of the base point, little-endian.
constexpr auto group_order_ = std::array<std::uint8_t, 32>{
    0xed, 0xd3, 0xf5, 0x5c, 0x1a, 0x63, 0x12, 0x58, 0xd6, 0x9c, 0xf7,
    0xa2, 0xde, 0xf9, 0xde, 0x14, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10};

// RFC 8032 5.1.7: S must be below the group order, else anyone could turn
// a signature into a second valid one by adding the order to S.
auto is_canonical(ed25519::SignatureView signature) noexcept -> bool
{
    const auto s = signature.last<32>();
    for (auto i = std::size_t{32}; i > 0; --i) {
        const auto byte = static_cast<std::uint8_t>(s[i - 1]);
        if (byte != group_order_[i - 1]) { return byte < group_order_[i - 1]; }
    }
    return false;
}

auto unsupported(asymmetric::Subtype subtype) -> std::string
{
    return "unsupported subtype: " + std::string{asymmetric::print(subtype)};
}

auto bytes(std::span<const std::byte> in) noexcept -> const std::uint8_t*
{
    return reinterpret_cast<const std::uint8_t*>(in.data());
}

auto bytes(ReadView in) noexcept -> const std::uint8_t*
{
    return reinterpret_cast<const std::uint8_t*>(in.data());
}

auto log(const std::exception& e) noexcept -> bool
{
    util::LogError()(LVX_LOC)(e.what()).Flush();
    return false;
}

template <typename Bytes>
auto view(const Bytes& in) noexcept -> ReadView
{
    return {reinterpret_cast<const char*>(in.data()), in.size()};
}
}  // namespace

Ed25519::Ed25519(allocator_type alloc) noexcept
    : Provider(alloc)
    , Asymmetric(alloc)
    , EllipticCurve(alloc)
    , EllipticProvider(
          asymmetric::Algorithm::ED25519,
          supported_subtypes_,
          supported_signatures_,
          alloc)
{
}

Ed25519::~Ed25519() = default;

auto Ed25519::Init(EllipticTable& map, util::alloc::Strategy& alloc) noexcept(
    false) -> void
{
    constexpr auto algorithm = asymmetric::Algorithm::ED25519;
    const auto configured = supported_asymmetric();
    if (!std::binary_search(configured.begin(), configured.end(), algorithm)) {
        return;
    }
    register_sub_provider<Ed25519>(
        map, algorithm, alloc, "ed25519 provider already initialized");
}

auto Ed25519::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Ed25519::do_random_keypair(
    asymmetric::Subtype subtype,
    const crypto::Parameters&,
    ::Botan::RandomNumberGenerator& rng,
    Writer&& privateKey,
    Writer&& publicKey,
    Writer&&,
    util::alloc::Strategy&) const noexcept(false) -> void
{
    if (none != subtype) { throw std::invalid_argument{unsupported(subtype)}; }
    const auto key = ::Botan::Ed25519_PrivateKey{rng};
    util::copy_or_throw(view(key.get_private_key()), std::move(privateKey));
    util::copy_or_throw(view(key.get_public_key()), std::move(publicKey));
}

auto Ed25519::get_signature_params(HashType hash, bool) const noexcept(false)
    -> SignatureParams
{
    check_allowed_hash(asymmetric::Algorithm::ED25519, hash);
    return {"Pure", ::Botan::IEEE_1363};
}

auto Ed25519::instantiate_pubkey(ReadView key) const noexcept(false)
    -> std::unique_ptr<::Botan::Public_Key>
{
    const auto pub = ed25519::check_pubkey(key);
    return std::make_unique<::Botan::Ed25519_PublicKey>(bytes(pub), pub.size());
}

auto Ed25519::instantiate_seckey(ReadView key) const noexcept(false)
    -> std::unique_ptr<::Botan::Private_Key>
{
    const auto secret = ed25519::check_seckey(key);
    const auto* in = bytes(secret);
    return std::make_unique<::Botan::Ed25519_PrivateKey>(
        ::Botan::secure_vector<std::uint8_t>{in, in + secret.size()});
}

auto Ed25519::PrivateToPublic(
    asymmetric::Subtype subtype,
    ReadView privateKey,
    Writer&& publicKey,
    util::alloc::Strategy&) const noexcept -> bool
{
    try {
        sodium::ed25519_public_key(subtype, privateKey, std::move(publicKey));
        return true;
    } catch (const std::exception& e) {
        return log(e);
    }
}

auto Ed25519::PubkeyTweak(
    ReadView publicKey,
    ReadView tweak,
    Writer&& output,
    util::alloc::Strategy&) const noexcept -> bool
{
    try {
        const auto parent = ed25519::check_pubkey(publicKey);
        const auto z = ed25519::check_hash(tweak);
        auto out = output.ReserveOrThrow(32);
        ed25519::pubkey_tweak(parent, z, ed25519::write_pubkey(out));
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
    util::alloc::Strategy&) const noexcept -> bool
{
    try {
        const auto parent = ed25519::check_seckey(privateKey);
        const auto z = ed25519::check_hash(tweak);
        auto out = output.ReserveOrThrow(64);
        sodium::ed25519_child_secret(
            subtype, parent, z, ed25519::write_seckey(out));
        subtype = expanded;
        return true;
    } catch (const std::exception& e) {
        return log(e);
    }
}

auto Ed25519::Uncompress(ReadView, Writer&&) const noexcept -> bool
{
    return false;
}

auto Ed25519::convert_to_curve25519(
    asymmetric::Subtype subtype,
    ReadView secretKey,
    ReadView publicKey,
    std::span<std::byte, 32> scalar,
    std::span<std::byte, 32> u) noexcept(false) -> void
{
    const auto secret = ed25519::check_seckey(secretKey);
    const auto pub = ed25519::check_pubkey(publicKey);
    if (expanded == subtype) {
        const auto kL = secret.first<32>();
        std::copy(kL.begin(), kL.end(), scalar.begin());
    } else if (none == subtype) {
        auto sha512 = ::Botan::HashFunction::create_or_throw("SHA-512");
        const auto seed = secret.first<32>();
        sha512->update(bytes(seed), seed.size());
        const auto digest = sha512->final();
        std::copy_n(
            reinterpret_cast<const std::byte*>(digest.data()), 32,
            scalar.begin());
        ed25519::clamp_scalar(scalar);
    } else {
        throw std::invalid_argument{
            "unsupported ed25519 subtype: " +
            std::string{asymmetric::print(subtype)}};
    }
    auto encoded = std::array<std::byte, 32>{};
    std::copy(pub.begin(), pub.end(), encoded.begin());
    // Bit 255 is the sign of x, which the map to u does not need.
    encoded[31] &= std::byte{0x7f};
    const auto y = ed25519::load_le(encoded);
    if (y >= ed25519::modulus()) {
        throw std::invalid_argument{"invalid ed25519 y"};
    }
    // RFC 7748 4.1: u = (1 + y) / (1 - y); y = 1 (the neutral element) has
    // no image and is refused by the inversion.
    ed25519::store_le((1 + y) * ed25519::invert(1 - y), u);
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
        convert_to_curve25519(
            subtype, privateKey, publicKey, ed25519::write_scalar(secret),
            ed25519::write_pubkey(pub));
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
    auto scalar = std::array<std::byte, 32>{};
    auto u = std::array<std::byte, 32>{};
    const auto wipe = [&] { ::Botan::secure_scrub_memory(scalar.data(), 32); };
    try {
        sodium::check_secret_style(style);
        convert_to_curve25519(subtype, privateKey, publicKey, scalar, u);
        auto writer = output.WriteInto();
        auto out = writer.ReserveOrThrow(32);
        ::Botan::Sodium::crypto_scalarmult_curve25519(
            out.as<std::uint8_t>(), bytes(scalar), bytes(u));
        // Botan returns success for an all-zero result, which a peer key of
        // small order gives and everyone could compute: refused as libsodium
        // refuses it.
        if (1 == ::Botan::Sodium::sodium_is_zero(out.as<std::uint8_t>(), 32)) {
            throw std::invalid_argument{
                "error in Botan::Sodium::crypto_scalarmult_curve25519"};
        }
        wipe();
        return true;
    } catch (const std::exception& e) {
        wipe();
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
    if (none != subtype) { throw std::runtime_error{unsupported(subtype)}; }
    const auto [key, signer] = get_signer(privateKey, hash);
    const auto sig =
        signer->sign_message(bytes(plaintext), plaintext.size(), rng_);
    util::copy_or_throw(view(sig), std::move(signature));
}

auto Ed25519::verify_legacy(
    ReadView plaintext,
    ReadView publicKey,
    ReadView signature,
    HashType hash,
    util::alloc::Strategy&) const noexcept(false) -> bool
{
    const auto [key, verifier] = get_verifier(publicKey, hash);
    if ((ed25519::signature_size_ == signature.size()) &&
        !is_canonical(ed25519::check_signature(signature))) {
        return false;
    }
    return verifier->verify_message(
        bytes(plaintext), plaintext.size(), bytes(signature), signature.size());
}
}  // namespace lumvex::crypto::provider::botan
