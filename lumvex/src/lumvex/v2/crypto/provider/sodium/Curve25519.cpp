#include "lumvex/v2/crypto/provider/sodium/Curve25519.hpp"

extern "C"
{
#include <sodium.h>
}

#include <array>
#include <stdexcept>
#include <string>

#include "lumvex/base/Secret.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/crypto/provider/SubProvider.hpp"
#include "lumvex/v2/crypto/provider/Functions.hpp"
#include "lumvex/v2/crypto/provider/curve25519/Curve25519.hpp"
#include "lumvex/v2/crypto/provider/ed25519/Ed25519.hpp"

namespace lumvex::crypto::provider::curve25519
{
namespace
{
auto in(std::span<const std::byte> bytes) noexcept -> const unsigned char*
{
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

auto out(std::span<std::byte> bytes) noexcept -> unsigned char*
{
    return reinterpret_cast<unsigned char*>(bytes.data());
}

auto unsupported(asymmetric::Subtype subtype) -> std::invalid_argument
{
    return std::invalid_argument{
        "unsupported subtype: " + std::string{asymmetric::print(subtype)}};
}
}  // namespace

auto from_ed25519_pubkey(std::span<const std::byte, 32> key) noexcept(false)
    -> std::array<std::byte, 32>
{
    auto result = std::array<std::byte, 32>{};
    from_ed25519_pubkey(key, result);
    return result;
}

auto from_ed25519_pubkey(
    std::span<const std::byte, 32> key,
    std::span<std::byte, 32> result) noexcept(false) -> void
{
    if (0 != ::crypto_sign_ed25519_pk_to_curve25519(out(result), in(key))) {
        throw std::runtime_error{
            "error in ::crypto_sign_ed25519_pk_to_curve25519"};
    }
}

auto from_ed25519_seckey(
    asymmetric::Subtype subtype,
    std::span<const std::byte, 64> key) noexcept(false) -> base::Secret
{
    auto result = factory::Secret(32);
    from_ed25519_seckey(subtype, key, provider::ed25519::write_scalar(result));
    return result;
}

auto from_ed25519_seckey(
    asymmetric::Subtype subtype,
    std::span<const std::byte, 64> key,
    std::span<std::byte, 32> result) noexcept(false) -> void
{
    using enum asymmetric::Subtype;
    switch (subtype) {
    case expanded: {
        const auto kL = key.first<32>();
        std::copy(kL.begin(), kL.end(), result.begin());
        return;
    }
    case none: {
        if (0 != ::crypto_sign_ed25519_sk_to_curve25519(out(result), in(key))) {
            throw std::runtime_error{
                "error in ::crypto_sign_ed25519_sk_to_curve25519"};
        }
        return;
    }
    }
    throw unsupported(subtype);
}

auto secret_to_public(
    asymmetric::Subtype subtype,
    std::span<const std::byte, 32> secret,
    std::span<std::byte, 32> result) noexcept(false) -> void
{
    if (asymmetric::Subtype::none != subtype) { throw unsupported(subtype); }
    if (0 != ::crypto_scalarmult_base(out(result), in(secret))) {
        throw std::runtime_error{"error in ::crypto_scalarmult_base"};
    }
}
}  // namespace lumvex::crypto::provider::curve25519

namespace lumvex::crypto::provider::sodium
{
namespace
{
using enum asymmetric::Subtype;
constexpr auto supported_subtypes_ = std::array{none};
// Key agreement only: no usable signature format.
constexpr auto supported_signatures_ = std::array{SignatureFormat::invalid};
}  // namespace

Curve25519::Curve25519(allocator_type alloc) noexcept
    : Provider(alloc)
    , Asymmetric(alloc)
    , AsymmetricProvider(
          asymmetric::Algorithm::Curve25519,
          supported_subtypes_,
          supported_signatures_,
          alloc)
{
}

Curve25519::~Curve25519() = default;

auto Curve25519::Init(
    const api::Crypto&,
    AsymmetricMap& map,
    util::alloc::Strategy& alloc) noexcept(false) -> void
{
    register_sub_provider<Curve25519>(
        map, asymmetric::Algorithm::Curve25519, alloc,
        "curve25519 provider already initialized");
}

auto Curve25519::private_to_public(
    std::span<const std::byte, 32> secret,
    std::span<std::byte, 32> out) noexcept(false) -> void
{
    if (0 != ::crypto_scalarmult_base(
                 reinterpret_cast<unsigned char*>(out.data()),
                 reinterpret_cast<const unsigned char*>(secret.data()))) {
        throw std::invalid_argument{"error in ::crypto_scalarmult_base"};
    }
}

auto Curve25519::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Curve25519::RandomKeypair(
    asymmetric::Subtype subtype,
    Writer&& privateKey,
    Writer&& publicKey,
    asymmetric::Role,
    const crypto::Parameters&,
    util::alloc::Strategy&,
    Writer&&) const noexcept -> bool
{
    try {
        check_subtype(asymmetric::Algorithm::Curve25519, subtype);
        auto pub = publicKey.ReserveOrThrow(32);
        auto secret = privateKey.ReserveOrThrow(32);
        if (!randomize(secret)) {
            throw std::runtime_error{"failed to obtain random scalar"};
        }
        const auto scalar = curve25519::write_scalar(secret);
        provider::ed25519::clamp_scalar_bip39(scalar);
        private_to_public(scalar, curve25519::write_pubkey(pub));
        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
        return false;
    }
}

auto Curve25519::SharedSecret(
    asymmetric::Subtype,
    ReadView publicKey,
    ReadView privateKey,
    SecretStyle style,
    base::Secret& output,
    util::alloc::Strategy&) const noexcept -> bool
{
    try {
        check_secret_style(style);
        const auto pub = curve25519::check_pubkey(publicKey);
        const auto secret = curve25519::check_seckey(privateKey);
        auto writer = output.WriteInto();
        auto buffer = writer.ReserveOrThrow(32);
        // libsodium refuses an all-zero result, which any peer key of small
        // order gives: such a secret would be known to everyone.
        if (0 != ::crypto_scalarmult(
                     buffer.as<unsigned char>(),
                     reinterpret_cast<const unsigned char*>(secret.data()),
                     reinterpret_cast<const unsigned char*>(pub.data()))) {
            throw std::invalid_argument{"error in ::crypto_scalarmult"};
        }
        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
        return false;
    }
}
}  // namespace lumvex::crypto::provider::sodium
