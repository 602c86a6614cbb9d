#include "lumvex/v2/crypto/provider/botan/Secp256k1.hpp"

#include <botan/bigint.h>
#include <botan/der_enc.h>
#include <botan/ec_group.h>
#include <botan/ecdsa.h>
#include <botan/hash.h>
#include <botan/pk_algs.h>
#include <botan/mem_ops.h>
#include <botan/point_gfp.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

#include "lumvex/base/Secret.hpp"
#include "lumvex/util/Bytes.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/crypto/provider/Secp256k1Checks.hpp"
#include "lumvex/v2/crypto/provider/SubProvider.hpp"
#include "lumvex/v2/crypto/provider/botan/Botan.hpp"

namespace lumvex::crypto::provider::botan
{
namespace
{
using ::Botan::BigInt;
using ::Botan::PointGFp;

auto bytes(ReadView view) noexcept -> const std::uint8_t*
{
    return reinterpret_cast<const std::uint8_t*>(view.data());
}

auto order() noexcept(false) -> const BigInt&
{
    return Secp256k1::group().get_order();
}

auto half_order() noexcept(false) -> const BigInt&
{
    static const auto half = order() >> 1;

    return half;
}

// A scalar of exactly 32 bytes below n; zero is a scalar.
auto decode_scalar(ReadView in) noexcept(false) -> std::optional<BigInt>
{
    if (32u != in.size()) { return std::nullopt; }
    auto out = BigInt{bytes(in), in.size()};
    if (out >= order()) { return std::nullopt; }

    return out;
}

// A point of the curve other than the identity; nothing for anything else.
auto decode_point(ReadView in) noexcept -> std::optional<PointGFp>
{
    if (in.empty()) { return std::nullopt; }
    try {
        auto out = Secp256k1::group().OS2ECP(bytes(in), in.size());
        if (out.is_zero() || (false == out.on_the_curve())) {
            return std::nullopt;
        }

        return out;
    } catch (...) {
        return std::nullopt;
    }
}

auto write(const std::vector<std::uint8_t>& in, Writer&& out) noexcept(false)
    -> void
{
    util::copy_or_throw(
        {reinterpret_cast<const char*>(in.data()), in.size()}, std::move(out));
}

auto write(const PointGFp& point, Writer&& out) noexcept(false) -> void
{
    write(point.encode(PointGFp::COMPRESSED), std::move(out));
}

auto write(const BigInt& scalar, Writer&& out) noexcept(false) -> void
{
    const auto encoded = BigInt::encode_1363(scalar, 32);
    util::copy_or_throw(
        {reinterpret_cast<const char*>(encoded.data()), encoded.size()},
        std::move(out));
}

}  // namespace

Secp256k1::Secp256k1(allocator_type alloc) noexcept
    : Provider(alloc)
    , Asymmetric(alloc)
    , EllipticCurve(alloc)
    , EllipticProvider(
          asymmetric::Algorithm::Secp256k1,
          supported_subtypes_,
          supported_signatures_,
          alloc)
{
}

Secp256k1::~Secp256k1() = default;

auto Secp256k1::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Secp256k1::Init(
    EllipticTable& table,
    util::alloc::Strategy& alloc) noexcept(false) -> void
{
    constexpr auto algorithm = asymmetric::Algorithm::Secp256k1;
    const auto served = supported_asymmetric();
    if (false == std::binary_search(served.begin(), served.end(), algorithm)) {
        return;
    }

    register_sub_provider<Secp256k1>(
        table, algorithm, alloc, "secp256k1 provider already initialized");
}

auto Secp256k1::group() noexcept(false) -> const ::Botan::EC_Group&
{
    static const auto group = ::Botan::EC_Group{"secp256k1"};

    return group;
}

auto Secp256k1::digest(HashType type, ReadView plaintext) noexcept(false)
    -> std::array<std::uint8_t, 32>
{
    const auto full = [&] {
        if (HashType::Sha256D == type) {
            auto sha256 = ::Botan::HashFunction::create_or_throw("SHA-256");
            sha256->update(bytes(plaintext), plaintext.size());
            const auto once = sha256->final();

            return sha256->process(once);
        }
        auto hash = ::Botan::HashFunction::create_or_throw(
            std::string{translate_hash(type)});
        hash->update(bytes(plaintext), plaintext.size());

        return hash->final();
    }();
    auto out = std::array<std::uint8_t, 32>{};
    std::copy_n(full.begin(), std::min(full.size(), out.size()), out.begin());

    return out;
}

auto Secp256k1::raw_encode(
    const ::Botan::Private_Key& secret,
    const ::Botan::Public_Key& pub,
    Writer&& secretKey,
    Writer&& publicKey) noexcept(false) -> void
{
    const auto* scalar = dynamic_cast<const ::Botan::EC_PrivateKey*>(&secret);
    const auto* point = dynamic_cast<const ::Botan::EC_PublicKey*>(&pub);
    if ((nullptr == scalar) || (nullptr == point)) {
        throw std::runtime_error{"failed to parse generated public key"};
    }
    write(scalar->private_value(), std::move(secretKey));
    write(point->public_point(), std::move(publicKey));
}

auto Secp256k1::normalize_low_s(std::vector<std::uint8_t>& signature) noexcept(
    false) -> void
{
    if (64u != signature.size()) {
        throw std::invalid_argument{
            "compact signature must be exactly 64 bytes"};
    }
    auto* s = signature.data() + 32;
    const auto value = BigInt{s, 32};
    if (value > half_order()) { BigInt::encode_1363(s, 32, order() - value); }
}

auto Secp256k1::parse_der_integer(
    std::span<const std::uint8_t> bytes,
    std::size_t& position,
    std::span<std::uint8_t, 32> output) noexcept(false) -> void
{
    if ((bytes.size() < position + 2u) || (0x02 != bytes[position])) {
        throw std::invalid_argument{"invalid DER integer"};
    }
    const auto length = std::size_t{bytes[position + 1u]};
    const auto start = position + 2u;
    if ((0u == length) || (bytes.size() - start < length)) {
        throw std::invalid_argument{"invalid DER integer length"};
    }
    position = start + length;
    auto value = bytes.subspan(start, length);
    if (0u != (value[0] & 0x80)) {
        throw std::invalid_argument{"negative DER integer"};
    }
    if ((1u < value.size()) && (0u == value[0])) {
        if (0u == (value[1] & 0x80)) {
            throw std::invalid_argument{"non-minimal DER integer"};
        }
        value = value.subspan(1);
    }
    if (output.size() < value.size()) {
        throw std::invalid_argument{"DER integer is too large"};
    }
    if (std::all_of(
            value.begin(), value.end(), [](auto b) { return 0 == b; })) {
        throw std::invalid_argument{"zero DER integer"};
    }
    std::fill(output.begin(), output.end(), std::uint8_t{0});
    std::copy(value.begin(), value.end(), output.end() - value.size());
}

auto Secp256k1::parse_der_signature(ReadView signature) noexcept(false)
    -> std::array<std::uint8_t, 64>
{
    const auto in =
        std::span<const std::uint8_t>{bytes(signature), signature.size()};
    if ((in.size() < 8u) || (72u < in.size())) {
        throw std::invalid_argument{"invalid DER signature size"};
    }
    if ((0x30 != in[0]) || (in.size() - 2u != in[1])) {
        throw std::invalid_argument{"invalid DER signature sequence"};
    }
    auto out = std::array<std::uint8_t, 64>{};
    auto position = std::size_t{2};
    parse_der_integer(
        in, position, std::span<std::uint8_t, 32>{out.data(), 32});
    parse_der_integer(
        in, position, std::span<std::uint8_t, 32>{out.data() + 32, 32});
    if (position != in.size()) {
        throw std::invalid_argument{"trailing DER signature data"};
    }

    return out;
}

auto Secp256k1::get_signature_params(HashType hash, bool) const noexcept(false)
    -> SignatureParams
{
    check_allowed_hash(asymmetric::Algorithm::Secp256k1, hash);

    return {"Raw", ::Botan::IEEE_1363};
}

auto Secp256k1::instantiate_pubkey(ReadView key) const noexcept(false)
    -> std::unique_ptr<::Botan::Public_Key>
{
    auto point = decode_point(key);
    if (false == point.has_value()) {
        throw std::invalid_argument{"unable to decode public key to point"};
    }

    return std::make_unique<::Botan::ECDSA_PublicKey>(group(), *point);
}

auto Secp256k1::instantiate_seckey(ReadView key) const noexcept(false)
    -> std::unique_ptr<::Botan::Private_Key>
{
    // Botan makes up a random key for the scalar zero: refused here.
    auto scalar = decode_scalar(key);
    if ((false == scalar.has_value()) || scalar->is_zero()) {
        throw std::invalid_argument{"unable to decode secret key to scalar"};
    }

    return std::make_unique<::Botan::ECDSA_PrivateKey>(rng_, group(), *scalar);
}

auto Secp256k1::do_random_keypair(
    asymmetric::Subtype subtype,
    const crypto::Parameters&,
    ::Botan::RandomNumberGenerator& generator,
    Writer&& privateKey,
    Writer&& publicKey,
    Writer&&,
    Strategy&) const noexcept(false) -> void
{
    check_subtype(asymmetric::Algorithm::Secp256k1, subtype);
    const auto key =
        ::Botan::create_private_key("ECDSA", generator, "secp256k1");
    if (nullptr == key) {
        throw std::runtime_error{"failed to generate secret key"};
    }
    raw_encode(*key, *key, std::move(privateKey), std::move(publicKey));
}

auto Secp256k1::sign(ReadView plaintext, ReadView secretKey, HashType hash)
    const noexcept(false) -> std::vector<std::uint8_t>
{
    const auto [key, signer] = get_signer(secretKey, hash);
    const auto message = digest(hash, plaintext);
    signer->update(message.data(), message.size());
    auto out = signer->signature(rng_);
    normalize_low_s(out);

    return out;
}

auto Secp256k1::sign_standard(
    asymmetric::Subtype,
    ReadView plaintext,
    ReadView privateKey,
    ReadView,
    HashType hash,
    Writer&& signature,
    Strategy&) const noexcept(false) -> void
{
    write(sign(plaintext, privateKey, hash), std::move(signature));
}

auto Secp256k1::sign_der(
    asymmetric::Subtype,
    ReadView plaintext,
    ReadView privateKey,
    ReadView,
    HashType hash,
    Writer&& signature,
    Strategy&) const noexcept(false) -> void
{
    const auto compact = sign(plaintext, privateKey, hash);
    auto der = std::vector<std::uint8_t>{};
    ::Botan::DER_Encoder{der}
        .start_cons(::Botan::SEQUENCE)
        .encode(BigInt{compact.data(), 32})
        .encode(BigInt{compact.data() + 32, 32})
        .end_cons();
    write(der, std::move(signature));
}

auto Secp256k1::verify_standard(
    ReadView plaintext,
    ReadView publicKey,
    ReadView signature,
    HashType hash,
    Strategy&) const noexcept(false) -> bool
{
    const auto [key, verifier] = get_verifier(publicKey, hash);
    const auto message = digest(hash, plaintext);
    verifier->update(message.data(), message.size());

    return (64u == signature.size()) &&
           verifier->check_signature(bytes(signature), signature.size());
}

auto Secp256k1::verify_der(
    ReadView plaintext,
    ReadView publicKey,
    ReadView signature,
    HashType hash,
    Strategy&) const noexcept(false) -> bool
{
    const auto compact = parse_der_signature(signature);
    const auto [key, verifier] = get_verifier(publicKey, hash);
    const auto message = digest(hash, plaintext);
    verifier->update(message.data(), message.size());

    return verifier->check_signature(compact.data(), compact.size());
}

auto Secp256k1::PrivateToPublic(
    asymmetric::Subtype,
    ReadView privateKey,
    Writer&& publicKey,
    Strategy&) const noexcept -> bool
{
    return attempt([&] {
        secp256k1::check_scalar(privateKey);
        const auto scalar = decode_scalar(privateKey);
        if (false == scalar.has_value()) {
            throw std::invalid_argument{"unable to decode scalar"};
        }
        if (scalar->is_zero()) { throw std::invalid_argument{"zero scalar"}; }
        auto ws = std::vector<BigInt>{};
        write(
            group().blinded_base_point_multiply(*scalar, rng_, ws),
            std::move(publicKey));

        return true;
    });
}

auto Secp256k1::Uncompress(ReadView publicKey, Writer&& output) const noexcept
    -> bool
{
    return attempt([&] {
        if (false == util::valid(publicKey)) {
            throw std::runtime_error{"empty pubkey"};
        }
        const auto point = decode_point(publicKey);
        if (false == point.has_value()) {
            throw std::runtime_error{"invalid pubkey"};
        }
        write(point->encode(PointGFp::UNCOMPRESSED), std::move(output));

        return true;
    });
}

auto Secp256k1::PubkeyTweak(
    ReadView publicKey,
    ReadView tweak,
    Writer&& output,
    Strategy&) const noexcept -> bool
{
    return attempt([&] {
        secp256k1::check_tweak(publicKey, tweak);
        const auto point = decode_point(publicKey);
        if (false == point.has_value()) {
            throw std::invalid_argument{"unable to decode public key"};
        }
        const auto scalar = decode_scalar(tweak);
        if (false == scalar.has_value()) {
            throw std::invalid_argument{"unable to decode scalar"};
        }
        auto ws = std::vector<BigInt>{};
        auto sum = group().blinded_base_point_multiply(*scalar, rng_, ws);
        sum += *point;
        if (sum.is_zero()) {
            throw std::invalid_argument{"tweaked key is point at infinity"};
        }
        write(sum, std::move(output));

        return true;
    });
}

auto Secp256k1::SeckeyTweak(
    ReadView lhs,
    ReadView rhs,
    Writer&& output,
    asymmetric::Subtype&,
    Strategy&) const noexcept -> bool
{
    return attempt([&] {
        if (32u != lhs.size()) {
            throw std::invalid_argument{"invalid lhs scalar"};
        }
        if (32u != rhs.size()) {
            throw std::invalid_argument{"invalid rhs scalar"};
        }
        const auto left = decode_scalar(lhs);
        if (false == left.has_value()) {
            throw std::invalid_argument{"unable to decode lhs scalar"};
        }
        const auto right = decode_scalar(rhs);
        if (false == right.has_value()) {
            throw std::invalid_argument{"unable to decode rhs scalar"};
        }
        const auto sum = group().mod_order(*left + *right);
        if (sum.is_zero()) {
            throw std::invalid_argument{"tweaked key is zero"};
        }
        write(sum, std::move(output));

        return true;
    });
}

auto Secp256k1::SharedSecret(
    asymmetric::Subtype,
    ReadView publicKey,
    ReadView privateKey,
    SecretStyle style,
    base::Secret& output,
    Strategy&) const noexcept -> bool
{
    return attempt([&] {
        const auto point = decode_point(publicKey);
        if (false == point.has_value()) {
            throw std::invalid_argument{"unable to decode public key to point"};
        }
        const auto scalar = decode_scalar(privateKey);
        if (false == scalar.has_value()) {
            throw std::invalid_argument{"invalid private key scalar"};
        }
        auto ws = std::vector<BigInt>{};
        auto shared = group()
                          .blinded_var_point_multiply(*point, *scalar, rng_, ws)
                          .encode(PointGFp::UNCOMPRESSED);
        if ((65u != shared.size()) || (0x04 != shared[0])) {
            throw std::runtime_error{"unexpected uncompressed point encoding"};
        }
        const auto* x = shared.data() + 1;
        auto secret = std::array<std::uint8_t, 32>{};
        if (SecretStyle::X_only == style) {
            std::copy_n(x, 32, secret.begin());
        } else {
            // libsecp256k1's default: SHA-256 of y's parity and x.
            const auto parity =
                static_cast<std::uint8_t>(0x02 | (shared[64] & 0x01));
            auto sha256 = ::Botan::HashFunction::create_or_throw("SHA-256");
            sha256->update(parity);
            sha256->update(x, 32);
            sha256->final(secret.data());
        }
        ::Botan::secure_scrub_memory(shared.data(), shared.size());
        util::copy_or_throw(
            {reinterpret_cast<const char*>(secret.data()), secret.size()},
            output.WriteInto(base::Secret::Mode::Bytes));
        ::Botan::secure_scrub_memory(secret.data(), secret.size());

        return true;
    });
}
}  // namespace lumvex::crypto::provider::botan
