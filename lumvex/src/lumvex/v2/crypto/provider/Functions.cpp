#include "lumvex/v2/crypto/provider/Functions.hpp"

extern "C"
{
#include <sodium.h>
}

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>
#include <string>

#include "lumvex/base/Data.hpp"
#include "lumvex/util/Bytes.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/crypto/provider/ed25519/Ed25519.hpp"
#include "lumvex/v2/crypto/provider/sodium/Curve25519.hpp"

namespace lumvex::crypto::provider
{
namespace
{
auto init() noexcept -> void
{
    util::Expects(-1 != ::sodium_init());
}

auto unsupported_subtype(asymmetric::Subtype subtype) -> std::invalid_argument
{
    return std::invalid_argument{
        "unsupported ed25519 subtype: " +
        std::string{asymmetric::print(subtype)}};
}

auto bytes(ReadView view) noexcept -> const unsigned char*
{
    return reinterpret_cast<const unsigned char*>(view.data());
}
}  // namespace

auto memlock(WriteBuffer& buffer) noexcept -> bool
{
    init();
    return 0 == ::sodium_mlock(buffer.data(), buffer.size());
}

auto memlock(WriteBuffer&& buffer) noexcept -> bool
{
    return memlock(buffer);
}

auto memunlock(WriteBuffer& buffer) noexcept -> bool
{
    init();
    ::sodium_munlock(buffer.data(), buffer.size());
    return true;
}

auto memzero(WriteBuffer& buffer) noexcept -> bool
{
    init();
    ::sodium_memzero(buffer.data(), buffer.size());
    return true;
}

auto memzero(WriteBuffer&& buffer) noexcept -> bool
{
    return memzero(buffer);
}

auto randomize(WriteBuffer& buffer) noexcept -> bool
{
    init();
    ::randombytes_buf(buffer.data(), buffer.size());
    return true;
}

auto randomize(WriteBuffer&& buffer) noexcept -> bool
{
    return randomize(buffer);
}

auto blank_siphash_key() noexcept -> const SiphashKey&
{
    static constexpr SiphashKey blank{};
    return blank;
}

auto random_siphash_key() noexcept -> SiphashKey
{
    auto out = SiphashKey{};
    (void)randomize(WriteBuffer{out.data(), out.size()});
    return out;
}

auto to_siphash_key(ReadView key) noexcept -> SiphashKey
{
    auto out = SiphashKey{};
    if (util::valid(key)) {
        std::memcpy(out.data(), key.data(), std::min(key.size(), out.size()));
    }
    return out;
}

auto siphash_2_4(const SiphashKey& key, ReadView data) noexcept -> std::uint64_t
{
    init();
    static constexpr unsigned char empty{};
    const auto* in = (nullptr == data.data())
                         ? &empty
                         : reinterpret_cast<const unsigned char*>(data.data());
    unsigned char out[crypto_shorthash_BYTES]{};
    ::crypto_shorthash(out, in, data.size(), key.data());
    std::uint64_t value{};
    for (int i = crypto_shorthash_BYTES - 1; i >= 0; --i) {
        value = (value << 8) | out[i];
    }
    return value;
}

auto siphash_2_4(ReadView data) noexcept -> std::uint64_t
{
    return siphash_2_4(blank_siphash_key(), data);
}

auto deterministic_ed25519_keypair(
    const api::crypto::Hash&,
    asymmetric::Subtype subtype,
    ReadView seed,
    ReadView,
    Writer&& secretKey,
    Writer&& publicKey,
    util::alloc::Strategy&) noexcept -> bool
{
    // The hashed seed is the key itself: wiped on every way out.
    auto hashed = std::array<unsigned char, crypto_sign_SEEDBYTES>{};
    const auto wipe = [&] { ::sodium_memzero(hashed.data(), hashed.size()); };
    try {
        init();
        if (!util::valid(seed)) {
            throw std::invalid_argument{"invalid seed bytes"};
        }
        if (asymmetric::Subtype::none != subtype) {
            throw unsupported_subtype(subtype);
        }
        const auto* material = bytes(seed);
        if (crypto_sign_SEEDBYTES != seed.size()) {
            if (0 != ::crypto_generichash(
                         hashed.data(), hashed.size(), bytes(seed), seed.size(),
                         nullptr, 0)) {
                throw std::runtime_error{"error in ::crypto_generichash"};
            }
            material = hashed.data();
        }
        auto secret = secretKey.ReserveOrThrow(crypto_sign_SECRETKEYBYTES);
        auto pub = publicKey.ReserveOrThrow(crypto_sign_PUBLICKEYBYTES);
        if (0 != ::crypto_sign_seed_keypair(
                     pub.as<unsigned char>(), secret.as<unsigned char>(),
                     material)) {
            throw std::runtime_error{"error in ::crypto_sign_seed_keypair"};
        }
        wipe();
        return true;
    } catch (const std::exception& e) {
        wipe();
        util::LogError()(LVX_LOC)(e.what()).Flush();
        return false;
    }
}

auto ed25519_to_curve25519(
    asymmetric::Subtype subtype,
    ReadView secretKey,
    ReadView publicKey,
    Writer&& secretOut,
    Writer&& publicOut) noexcept -> bool
{
    try {
        if (asymmetric::Subtype::none != subtype) {
            throw unsupported_subtype(subtype);
        }
        init();
        auto secret = secretOut.ReserveOrThrow(32);
        auto pub = publicOut.ReserveOrThrow(32);
        curve25519::from_ed25519_seckey(
            subtype, ed25519::check_seckey(secretKey),
            ed25519::write_scalar(secret));
        curve25519::from_ed25519_pubkey(
            ed25519::check_pubkey(publicKey), ed25519::write_pubkey(pub));
        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
        return false;
    }
}
}  // namespace lumvex::crypto::provider

namespace lumvex::crypto::provider::sodium
{
auto write(base::Data& data) noexcept -> unsigned char*
{
    return static_cast<unsigned char*>(data.data());
}
}  // namespace lumvex::crypto::provider::sodium
