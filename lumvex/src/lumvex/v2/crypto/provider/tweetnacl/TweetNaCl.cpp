#include "lumvex/v2/crypto/provider/tweetnacl/TweetNaCl.hpp"

#include <sodium.h>
#include <algorithm>
#include <cstring>
#include <memory_resource>
#include <stdexcept>
#include <string>
#include <vector>

#include "lumvex/base/Secret.hpp"
#include "lumvex/util/Bytes.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/crypto/provider/Factory.hpp"
#include "lumvex/v2/crypto/provider/ed25519/Ed25519.hpp"
#include "lumvex/v2/crypto/tweetnacl/TweetNaCl.hpp"

namespace lumvex::crypto::provider
{
namespace
{
namespace ed25519 = provider::ed25519;

auto uchar(const void* in) noexcept -> const unsigned char*
{
    return static_cast<const unsigned char*>(in);
}

auto uchar(void* in) noexcept -> unsigned char*
{
    return static_cast<unsigned char*>(in);
}

auto unsupported(asymmetric::Subtype subtype) -> std::invalid_argument
{
    return std::invalid_argument{std::string{"unsupported subtype: "}.append(
        asymmetric::print(subtype))};
}

auto check_hash_type(HashType hash) noexcept(false) -> void
{
    if (HashType::Sha512 != hash) {
        throw std::runtime_error{
            std::string{"unsupported hash function: "}.append(print(hash))};
    }
}

auto is_supported(asymmetric::Subtype subtype) noexcept -> bool
{
    switch (subtype) {
    case asymmetric::Subtype::none:
    case asymmetric::Subtype::expanded: {
        return true;
    }
    }

    return false;
}

auto log(const std::exception& e) noexcept -> void
{
    util::LogError()(LVX_LOC)(e.what()).Flush();
}
}  // namespace

TweetNaCl::TweetNaCl(const api::Crypto& crypto, allocator_type alloc) noexcept
    : Provider(alloc)
    , Asymmetric(alloc)
    , EllipticCurve(alloc)
    , EllipticCurvePrivate(
          crypto,
          asymmetric::Algorithm::ED25519,
          supported_subtypes_,
          supported_signatures_,
          alloc)
{
}

TweetNaCl::~TweetNaCl() = default;

auto TweetNaCl::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto TweetNaCl::expand_secret(std::span<const std::byte, 64> key) noexcept(
    false) -> base::Secret
{
    auto out = factory::Secret(ed25519::seckey_size_);
    auto bytes = out.get();
    lv_tnacl_hash_sha512_tweet(uchar(bytes.data()), uchar(key.data()), 32u);
    ed25519::clamp_scalar(bytes.first<ed25519::scalar_size_>());

    return out;
}

auto TweetNaCl::secret_to_curve(
    asymmetric::Subtype subtype,
    std::span<const std::byte, 64> key,
    std::span<std::byte, 32> out) noexcept(false) -> void
{
    switch (subtype) {
    case asymmetric::Subtype::expanded: {
        std::memcpy(out.data(), key.data(), out.size());

        return;
    }
    case asymmetric::Subtype::none: {
        const auto expanded = expand_secret(key);
        std::memcpy(out.data(), expanded.data(), out.size());

        return;
    }
    }

    throw unsupported(subtype);
}

auto TweetNaCl::secret_to_curve(
    asymmetric::Subtype subtype,
    std::span<const std::byte, 64> key) noexcept(false) -> base::Secret
{
    auto out = factory::Secret(ed25519::scalar_size_);
    secret_to_curve(subtype, key, out.get().first<ed25519::scalar_size_>());

    return out;
}

auto TweetNaCl::RandomKeypair(
    asymmetric::Subtype subtype,
    Writer&& privateKey,
    Writer&& publicKey,
    asymmetric::Role,
    const crypto::Parameters&,
    Strategy&,
    Writer&&) const noexcept -> bool
{
    try {
        auto secret = privateKey.ReserveOrThrow(ed25519::seckey_size_);
        auto pubkey = publicKey.ReserveOrThrow(ed25519::pubkey_size_);
        auto scratch = factory::Secret(ed25519::seckey_size_);
        util::Expects(ed25519::seckey_size_ == scratch.size());
        auto* sk = secret.as<unsigned char>();
        auto* other = uchar(scratch.data());

        switch (subtype) {
        case asymmetric::Subtype::none: {
            lv_tnacl_sign_ed25519_tweet_keypair(
                pubkey.as<unsigned char>(), sk, other);

            return true;
        }
        case asymmetric::Subtype::expanded: {
            lv_tnacl_sign_ed25519_tweet_keypair(
                pubkey.as<unsigned char>(), other, sk);

            return true;
        }
        }

        throw unsupported(subtype);
    } catch (const std::exception& e) {
        log(e);

        return false;
    }
}

auto TweetNaCl::PrivateToPublic(
    asymmetric::Subtype subtype,
    ReadView privateKey,
    Writer&& publicKey,
    Strategy&) const noexcept -> bool
{
    try {
        const auto key = ed25519::check_seckey(privateKey);

        switch (subtype) {
        case asymmetric::Subtype::none: {
            util::copy_or_throw(
                privateKey.substr(ed25519::scalar_size_), std::move(publicKey));

            return true;
        }
        case asymmetric::Subtype::expanded: {
            auto out = publicKey.ReserveOrThrow(ed25519::pubkey_size_);
            lv_tnacl_scalarmult_ed25519_base(
                out.as<unsigned char>(), uchar(key.data()));

            return true;
        }
        }

        throw unsupported(subtype);
    } catch (const std::exception& e) {
        log(e);

        return false;
    }
}

auto TweetNaCl::SecretKeyToCurve25519(
    const api::Crypto&,
    asymmetric::Subtype subtype,
    ReadView privateKey,
    ReadView publicKey,
    Writer&& curvePrivate,
    Writer&& curvePublic,
    Strategy&) const noexcept -> bool
{
    try {
        auto secret = curvePrivate.ReserveOrThrow(ed25519::scalar_size_);
        auto pubkey = curvePublic.ReserveOrThrow(ed25519::pubkey_size_);
        secret_to_curve(
            subtype, ed25519::check_seckey(privateKey),
            ed25519::write_scalar(secret));
        lv_tnacl_sign_ed25519_pk_to_curve25519(
            pubkey.as<unsigned char>(),
            uchar(ed25519::check_pubkey(publicKey).data()));

        return true;
    } catch (const std::exception& e) {
        log(e);

        return false;
    }
}

auto TweetNaCl::SharedSecret(
    asymmetric::Subtype subtype,
    ReadView publicKey,
    ReadView privateKey,
    SecretStyle style,
    base::Secret& output,
    Strategy&) const noexcept -> bool
{
    try {
        if ((SecretStyle::Default != style) && (SecretStyle::X_only != style)) {
            throw std::invalid_argument{
                std::string{"unsupported secret style: "}.append(print(style))};
        }

        auto u = std::array<unsigned char, 32>{};
        lv_tnacl_sign_ed25519_pk_to_curve25519(
            u.data(), uchar(ed25519::check_pubkey(publicKey).data()));
        const auto scalar =
            secret_to_curve(subtype, ed25519::check_seckey(privateKey));
        auto shared = factory::Secret(32);
        lv_tnacl_scalarmult_curve25519_tweet(
            uchar(shared.data()), uchar(scalar.data()), u.data());

        // A public key of small order gives zero whatever the secret key:
        // such a secret is known to everyone.
        if (1 == ::sodium_is_zero(uchar(shared.data()), shared.size())) {
            throw std::invalid_argument{
                "the shared secret is zero: the public key has small order"};
        }

        auto writer = output.WriteInto(base::Secret::Mode::Bytes);
        auto out = writer.ReserveOrThrow(shared.size());
        std::memcpy(out.data(), shared.data(), shared.size());

        return true;
    } catch (const std::exception& e) {
        log(e);

        return false;
    }
}

auto TweetNaCl::sign_legacy(
    asymmetric::Subtype subtype,
    ReadView plaintext,
    ReadView privateKey,
    ReadView publicKey,
    HashType hash,
    Writer&& signature,
    Strategy& alloc) const noexcept(false) -> void
{
    check_hash_type(hash);
    const auto key = ed25519::check_seckey(privateKey);

    if (false == is_supported(subtype)) { throw unsupported(subtype); }

    auto sm = std::pmr::vector<unsigned char>{alloc.work};
    sm.resize(plaintext.size() + ed25519::signature_size_);
    util::Expects(plaintext.size() + ed25519::signature_size_ == sm.size());
    auto smlen = 0ULL;

    switch (subtype) {
    case asymmetric::Subtype::expanded: {
        const auto pubkey = ed25519::check_pubkey(publicKey);
        lv_tnacl_sign_expanded(
            sm.data(), &smlen, uchar(plaintext.data()), plaintext.size(),
            uchar(key.data()), uchar(pubkey.data()));
    } break;
    case asymmetric::Subtype::none: {
        lv_tnacl_sign_ed25519_tweet(
            sm.data(), &smlen, uchar(plaintext.data()), plaintext.size(),
            uchar(key.data()));
    } break;
    }

    util::copy_or_throw(
        ReadView{
            reinterpret_cast<const char*>(sm.data()),
            std::min<std::size_t>(ed25519::signature_size_, sm.size())},
        std::move(signature));
}

auto TweetNaCl::verify_legacy(
    ReadView plaintext,
    ReadView publicKey,
    ReadView signature,
    HashType hash,
    Strategy& alloc) const noexcept(false) -> bool
{
    check_hash_type(hash);
    const auto pubkey = ed25519::check_pubkey(publicKey);
    const auto sig = ed25519::check_signature(signature);
    auto sm = std::pmr::vector<unsigned char>{alloc.work};
    sm.reserve(sig.size() + plaintext.size());
    sm.insert(sm.end(), uchar(sig.data()), uchar(sig.data()) + sig.size());
    sm.insert(
        sm.end(), uchar(plaintext.data()),
        uchar(plaintext.data()) + plaintext.size());
    auto m = std::vector<unsigned char>(sm.size());
    auto mlen = 0ULL;

    return 0 ==
           lv_tnacl_sign_ed25519_tweet_open(
               m.data(), &mlen, sm.data(), sm.size(), uchar(pubkey.data()));
}

auto TweetNaCl::PubkeyTweak(
    ReadView publicKey,
    ReadView tweak,
    Writer&& output,
    Strategy& alloc) const noexcept -> bool
{
    try {
        auto out = output.Reserve(ed25519::pubkey_size_);
        const auto pubkey = ed25519::check_pubkey(publicKey);
        const auto z = ed25519::check_hash(tweak);

        return PubkeyTweak(pubkey, z, ed25519::write_pubkey(out), alloc);
    } catch (const std::exception& e) {
        log(e);

        return false;
    }
}

auto TweetNaCl::PubkeyTweak(
    std::span<const std::byte, 32> publicKey,
    std::span<const std::byte, 64> tweak,
    std::span<std::byte, 32> output,
    Strategy&) const noexcept -> bool
{
    try {
        ed25519::pubkey_tweak(publicKey, tweak, output);

        return true;
    } catch (const std::exception& e) {
        log(e);

        return false;
    }
}

auto TweetNaCl::SeckeyTweak(
    ReadView lhs,
    ReadView rhs,
    Writer&& output,
    asymmetric::Subtype& subtype,
    Strategy& alloc) const noexcept -> bool
{
    try {
        auto out = output.ReserveOrThrow(ed25519::seckey_size_);
        const auto key = ed25519::check_seckey(lhs);
        const auto z = ed25519::check_hash(rhs);

        return SeckeyTweak(key, z, ed25519::write_seckey(out), subtype, alloc);
    } catch (const std::exception& e) {
        log(e);

        return false;
    }
}

auto TweetNaCl::SeckeyTweak(
    std::span<const std::byte, 64> lhs,
    std::span<const std::byte, 64> rhs,
    std::span<std::byte, 64> output,
    asymmetric::Subtype& subtype,
    Strategy&) const noexcept -> bool
{
    try {
        if (false == is_supported(subtype)) { throw unsupported(subtype); }

        switch (subtype) {
        case asymmetric::Subtype::expanded: {
            ed25519::seckey_tweak(lhs, rhs, output);
        } break;
        case asymmetric::Subtype::none: {
            const auto expanded = expand_secret(lhs);
            ed25519::seckey_tweak(
                ed25519::check_seckey(expanded.Bytes()), rhs, output);
        } break;
        }

        subtype = asymmetric::Subtype::expanded;

        return true;
    } catch (const std::exception& e) {
        log(e);

        return false;
    }
}

auto TweetNaCl::SupportedEllipticCurve() const noexcept
    -> List<asymmetric::Algorithm>
{
    static constexpr auto curves = std::array{asymmetric::Algorithm::ED25519};

    return curves;
}
}  // namespace lumvex::crypto::provider

namespace lumvex::factory
{
auto TweetNaClProvider(
    const api::Crypto& crypto,
    util::alloc::Strategy& alloc) noexcept -> CryptoProvider
{
    return CryptoProvider{util::pmr::construct<crypto::provider::TweetNaCl>(
        alloc.result, crypto, alloc.result)};
}
}  // namespace lumvex::factory
