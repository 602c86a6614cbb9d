#include "lumvex/v2/crypto/provider/secp256k1/Secp256k1.hpp"

#include <secp256k1.h>
#include <secp256k1_ecdh.h>
#include <secp256k1_recovery.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>
#include <string>

#include "lumvex/api/Crypto.hpp"
#include "lumvex/api/crypto/Hash.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/crypto/Hasher.hpp"
#include "lumvex/util/Bytes.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/crypto/provider/Factory.hpp"
#include "lumvex/v2/crypto/provider/Secp256k1Checks.hpp"

namespace lumvex::crypto::provider::secp256k1
{
namespace
{
// The group order n of SEC 2, big-endian.
constexpr auto order_ = std::array<std::byte, 32>{
    std::byte{0xff}, std::byte{0xff}, std::byte{0xff}, std::byte{0xff},
    std::byte{0xff}, std::byte{0xff}, std::byte{0xff}, std::byte{0xff},
    std::byte{0xff}, std::byte{0xff}, std::byte{0xff}, std::byte{0xff},
    std::byte{0xff}, std::byte{0xff}, std::byte{0xff}, std::byte{0xfe},
    std::byte{0xba}, std::byte{0xae}, std::byte{0xdc}, std::byte{0xe6},
    std::byte{0xaf}, std::byte{0x48}, std::byte{0xa0}, std::byte{0x3b},
    std::byte{0xbf}, std::byte{0xd2}, std::byte{0x5e}, std::byte{0x8c},
    std::byte{0xd0}, std::byte{0x36}, std::byte{0x41}, std::byte{0x41}};
}  // namespace

auto validate_seckey(std::span<const std::byte, 32> key) noexcept(false) -> void
{
    if (std::all_of(
            key.begin(), key.end(), [](auto b) { return std::byte{0} == b; })) {
        throw std::invalid_argument{"invalid value of zero for secret key"};
    }
    // Equal lengths, big-endian: byte order is numeric order.
    if (false == std::lexicographical_compare(
                     key.begin(), key.end(), order_.begin(), order_.end())) {
        throw std::invalid_argument{"secret key larger than curve order"};
    }
}

auto split_recoverable_signature(ReadView signature) noexcept(false)
    -> std::tuple<ReadView, ReadView, ReadView>
{
    if (65u != signature.size()) {
        throw std::invalid_argument{"invalid recoverable signature size"};
    }

    return {
        signature.substr(0, 32), signature.substr(32, 32),
        signature.substr(64, 1)};
}
}  // namespace lumvex::crypto::provider::secp256k1

namespace lumvex::crypto::provider
{
namespace
{
using Digest = std::array<unsigned char, 32>;
using Compact = std::array<unsigned char, 64>;

constexpr auto compressed_ = std::size_t{33};
constexpr auto uncompressed_ = std::size_t{65};
// The key that blank key objects hold: never signed with.
constexpr auto blank_private_ = std::array<char, 32>{
    0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33,
    0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33,
    0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33};

auto bytes(ReadView view) noexcept -> const unsigned char*
{
    return reinterpret_cast<const unsigned char*>(view.data());
}

auto read_seckey(ReadView key) noexcept(false) -> const unsigned char*
{
    if (false == util::valid(key)) {
        throw std::invalid_argument{"missing secret key"};
    }
    if (32u != key.size()) {
        throw std::invalid_argument{"invalid secret key"};
    }
    if (std::equal(key.begin(), key.end(), blank_private_.begin())) {
        throw std::invalid_argument{"blank secret key"};
    }

    return bytes(key);
}

// The plaintext's digest fitted to 32 bytes: longer digests keep their
// front, shorter ones are padded with zero bytes.
auto message_digest(
    const api::Crypto& crypto,
    HashType type,
    ReadView plaintext,
    util::alloc::Strategy& alloc) noexcept(false) -> Digest
{
    auto buffer = std::array<std::byte, 64>{};
    auto size = std::size_t{0};
    auto hasher = crypto.Hash().HasherBasic(type, alloc);
    const auto hashed = hasher(
        plaintext, Writer{
                       [&](std::size_t n) -> WriteBuffer {
                           if (n > buffer.size()) { return {}; }
                           size = n;
                           return {buffer.data(), n};
                       },
                       [&](std::size_t n) {
                           if (n > buffer.size()) { return false; }
                           size = n;
                           return true;
                       },
                       {}});

    if (false == hashed) {
        throw std::runtime_error{"Failed to obtain contract hash"};
    }
    if (0u == size) { throw std::runtime_error{"Invalid hash"}; }

    auto out = Digest{};
    std::memcpy(out.data(), buffer.data(), std::min(size, out.size()));

    return out;
}

// The RFC 6979 signature of the plaintext's digest: deterministic and low s.
auto ecdsa_sign(
    const secp256k1_context* context,
    const api::Crypto& crypto,
    ReadView plaintext,
    ReadView privateKey,
    HashType hash,
    util::alloc::Strategy& alloc) noexcept(false) -> secp256k1_ecdsa_signature
{
    const auto* key = read_seckey(privateKey);
    const auto digest = message_digest(crypto, hash, plaintext, alloc);
    auto out = secp256k1_ecdsa_signature{};
    if (1 != secp256k1_ecdsa_sign(
                 context, &out, digest.data(), key, nullptr, nullptr)) {
        throw std::runtime_error{"failed to sign plaintext"};
    }

    return out;
}

// libsecp256k1 refuses a signature whose s is in the upper half.
auto ecdsa_verify(
    const secp256k1_context* context,
    const api::Crypto& crypto,
    const secp256k1_pubkey& key,
    const secp256k1_ecdsa_signature& signature,
    ReadView plaintext,
    HashType hash,
    util::alloc::Strategy& alloc) noexcept(false) -> bool
{
    const auto digest = message_digest(crypto, hash, plaintext, alloc);

    return 1 ==
           secp256k1_ecdsa_verify(context, &signature, digest.data(), &key);
}

auto parse_pubkey(const secp256k1_context* context, ReadView key) noexcept(
    false) -> secp256k1_pubkey
{
    if (key.empty()) { throw std::runtime_error{"Missing public key"}; }

    auto out = secp256k1_pubkey{};
    if (1 != secp256k1_ec_pubkey_parse(context, &out, bytes(key), key.size())) {
        throw std::runtime_error{"Invalid public key"};
    }

    return out;
}

auto check_size(ReadView signature) noexcept(false) -> void
{
    if (64u != signature.size()) {
        throw std::runtime_error{
            std::string{"incoming signature size of "}
                .append(std::to_string(signature.size()))
                .append(" does not match expected value of 64")};
    }
}

// Each 32-byte half in reverse byte order: the compact form to and from
// the legacy one.
auto reverse_halves(const unsigned char* in, unsigned char* out) noexcept
    -> void
{
    std::reverse_copy(in, in + 32, out);
    std::reverse_copy(in + 32, in + 64, out + 32);
}

auto serialize_compressed(
    const secp256k1_context* context,
    const secp256k1_pubkey& key,
    Writer&& output,
    std::string_view error) noexcept(false) -> void
{
    auto out = output.ReserveOrThrow(compressed_);
    auto size = compressed_;
    if ((1 != secp256k1_ec_pubkey_serialize(
                  context, out.as<unsigned char>(), &size, &key,
                  SECP256K1_EC_COMPRESSED)) ||
        (compressed_ != size)) {
        throw std::runtime_error{std::string{error}};
    }
}

auto write(ReadView in, Writer&& out) noexcept(false) -> void
{
    auto buffer = out.ReserveOrThrow(in.size());
    std::memcpy(buffer.data(), in.data(), in.size());
}

// The ECDH output of the X_only style: the shared point's x coordinate.
auto get_x_value(
    unsigned char* output,
    const unsigned char* x32,
    const unsigned char*,
    void*) -> int
{
    std::memcpy(output, x32, 32);

    return 1;
}
}  // namespace

std::atomic<bool> Secp256k1::initialized_{false};

Secp256k1::Secp256k1(
    const api::Crypto& crypto,
    const api::crypto::Util& util,
    allocator_type alloc) noexcept
    : Provider(alloc)
    , Asymmetric(alloc)
    , EllipticCurve(alloc)
    , EllipticCurvePrivate(
          crypto,
          asymmetric::Algorithm::Secp256k1,
          supported_subtypes_,
          supported_signatures_,
          alloc)
    , context_(secp256k1_context_create(
          SECP256K1_CONTEXT_SIGN | SECP256K1_CONTEXT_VERIFY))
    , util_(util)
    , blinded_(false)
{
}

Secp256k1::~Secp256k1()
{
    if (nullptr != context_) { secp256k1_context_destroy(context_); }
    if (blinded_) { initialized_.store(false); }
}

auto Secp256k1::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Secp256k1::Init() noexcept -> void
{
    util::Expects(false == initialized_.exchange(true));
    auto seed = std::array<unsigned char, 32>{};
    util::Expects(util_.RandomizeMemory(seed.data(), seed.size()));
    util::Expects(
        (nullptr != context_) &&
        (1 == secp256k1_context_randomize(context_, seed.data())));
    blinded_ = true;
}

auto Secp256k1::RandomKeypair(
    asymmetric::Subtype subtype,
    Writer&& privateKey,
    Writer&& publicKey,
    asymmetric::Role,
    const crypto::Parameters&,
    Strategy& alloc,
    Writer&&) const noexcept -> bool
{
    if (nullptr == context_) { return false; }

    auto key = privateKey.Reserve(32);
    if (false == key.IsValid(32)) {
        util::LogError()(LVX_LOC)("Failed to allocate space for private key")
            .Flush();

        return false;
    }

    // A random 32 bytes fail to be a key with a chance of about 2^-128: a
    // second failure in a row means the random source is broken.
    for (auto draw = 0; draw < 2; ++draw) {
        if (false == util_.RandomizeMemory(key.data(), key.size())) {
            return false;
        }
        if (1 ==
            secp256k1_ec_seckey_verify(context_, key.as<unsigned char>())) {
            return PrivateToPublic(
                subtype, ReadView{key.as<const char>(), key.size()},
                std::move(publicKey), alloc);
        }
    }
    util::LogAbort()(LVX_LOC)("assertion failure").Abort();
}

auto Secp256k1::SharedSecret(
    asymmetric::Subtype,
    ReadView publicKey,
    ReadView privateKey,
    SecretStyle style,
    base::Secret& output,
    Strategy&) const noexcept -> bool
{
    if (32u != privateKey.size()) {
        util::LogError()(LVX_LOC)("Invalid private key").Flush();

        return false;
    }

    auto key = secp256k1_pubkey{};
    if (publicKey.empty() ||
        (1 != secp256k1_ec_pubkey_parse(
                  context_, &key, bytes(publicKey), publicKey.size()))) {
        util::LogError()(LVX_LOC)("Invalid public key").Flush();

        return false;
    }

    const auto function = [&] {
        switch (style) {
        case SecretStyle::X_only:
            return &get_x_value;
        case SecretStyle::Default:
            break;
        }
        return secp256k1_ecdh_hash_function_sha256;
    }();

    return attempt([&] {
        auto writer = output.WriteInto(base::Secret::Mode::Bytes);
        auto out = writer.Reserve(32);
        util::Expects(out.IsValid(32));

        return 1 == secp256k1_ecdh(
                        context_, out.as<unsigned char>(), &key,
                        bytes(privateKey), function, nullptr);
    });
}

auto Secp256k1::sign_der(
    asymmetric::Subtype,
    ReadView plaintext,
    ReadView privateKey,
    ReadView,
    HashType hash,
    Writer&& signature,
    Strategy& alloc) const noexcept(false) -> void
{
    const auto sig =
        ecdsa_sign(context_, crypto_, plaintext, privateKey, hash, alloc);

    constexpr auto reserved = std::size_t{80};
    auto out = signature.ReserveOrThrow(reserved);
    auto size = reserved;
    if (1 != secp256k1_ecdsa_signature_serialize_der(
                 context_, out.as<unsigned char>(), &size, &sig)) {
        throw std::runtime_error{
            "secp256k1_ecdsa_signature_serialize_der failed"};
    }
    if (false == signature.Truncate(size)) {
        throw std::runtime_error{
            "failed to truncate output buffer to final size"};
    }
}

auto Secp256k1::sign_legacy(
    asymmetric::Subtype,
    ReadView plaintext,
    ReadView privateKey,
    ReadView,
    HashType hash,
    Writer&& signature,
    Strategy& alloc) const noexcept(false) -> void
{
    const auto sig =
        ecdsa_sign(context_, crypto_, plaintext, privateKey, hash, alloc);

    auto compact = Compact{};
    if (1 != secp256k1_ecdsa_signature_serialize_compact(
                 context_, compact.data(), &sig)) {
        throw std::runtime_error{
            "secp256k1_ecdsa_signature_serialize_compact failed"};
    }
    auto out = signature.ReserveOrThrow(compact.size());
    reverse_halves(compact.data(), out.as<unsigned char>());
}

auto Secp256k1::sign_recoverable(
    asymmetric::Subtype subtype,
    ReadView plaintext,
    ReadView privateKey,
    ReadView,
    HashType hash,
    Writer&& signature,
    Strategy& alloc) const noexcept(false) -> void
{
    auto buffer = std::array<char, 65>{};
    if (false == SignRecoverable(
                     subtype, plaintext, privateKey, hash,
                     util::preallocated(32, buffer.data()),
                     util::preallocated(32, buffer.data() + 32),
                     util::preallocated(1, buffer.data() + 64), alloc)) {
        throw std::runtime_error{"failed to create recoverable signature"};
    }

    write({buffer.data(), buffer.size()}, std::move(signature));
}

auto Secp256k1::sign_standard(
    asymmetric::Subtype,
    ReadView plaintext,
    ReadView privateKey,
    ReadView,
    HashType hash,
    Writer&& signature,
    Strategy& alloc) const noexcept(false) -> void
{
    const auto sig =
        ecdsa_sign(context_, crypto_, plaintext, privateKey, hash, alloc);

    auto out = signature.ReserveOrThrow(64);
    if (1 != secp256k1_ecdsa_signature_serialize_compact(
                 context_, out.as<unsigned char>(), &sig)) {
        throw std::runtime_error{
            "secp256k1_ecdsa_signature_serialize_compact failed"};
    }
}

auto Secp256k1::verify_der(
    ReadView plaintext,
    ReadView publicKey,
    ReadView signature,
    HashType hash,
    Strategy& alloc) const noexcept(false) -> bool
{
    const auto key = parse_pubkey(context_, publicKey);
    auto sig = secp256k1_ecdsa_signature{};
    if (1 != secp256k1_ecdsa_signature_parse_der(
                 context_, &sig, bytes(signature), signature.size())) {
        throw std::invalid_argument{"unable to parse der signature"};
    }
    return ecdsa_verify(context_, crypto_, key, sig, plaintext, hash, alloc);
}

auto Secp256k1::verify_legacy(
    ReadView plaintext,
    ReadView publicKey,
    ReadView signature,
    HashType hash,
    Strategy& alloc) const noexcept(false) -> bool
{
    const auto key = parse_pubkey(context_, publicKey);
    check_size(signature);
    auto compact = Compact{};
    reverse_halves(bytes(signature), compact.data());
    auto sig = secp256k1_ecdsa_signature{};
    if (1 != secp256k1_ecdsa_signature_parse_compact(
                 context_, &sig, compact.data())) {
        throw std::invalid_argument{"unable to parse legacy signature"};
    }
    return ecdsa_verify(context_, crypto_, key, sig, plaintext, hash, alloc);
}

auto Secp256k1::verify_recoverable(
    ReadView plaintext,
    ReadView publicKey,
    ReadView signature,
    HashType hash,
    Strategy& alloc) const noexcept(false) -> bool
{
    auto recovered = std::array<char, compressed_>{};
    if (false == VerifyRecoverable(
                     plaintext, signature, hash,
                     util::preallocated(recovered.size(), recovered.data()),
                     alloc)) {
        return false;
    }

    return publicKey == ReadView{recovered.data(), recovered.size()};
}

auto Secp256k1::verify_standard(
    ReadView plaintext,
    ReadView publicKey,
    ReadView signature,
    HashType hash,
    Strategy& alloc) const noexcept(false) -> bool
{
    const auto key = parse_pubkey(context_, publicKey);
    check_size(signature);
    auto sig = secp256k1_ecdsa_signature{};
    if (1 != secp256k1_ecdsa_signature_parse_compact(
                 context_, &sig, bytes(signature))) {
        throw std::invalid_argument{"unable to parse standard signature"};
    }
    return ecdsa_verify(context_, crypto_, key, sig, plaintext, hash, alloc);
}

auto Secp256k1::PrivateToPublic(
    asymmetric::Subtype,
    ReadView privateKey,
    Writer&& publicKey,
    Strategy&) const noexcept -> bool
{
    return attempt([&] {
        secp256k1::check_scalar(privateKey);
        auto key = secp256k1_pubkey{};
        if (1 !=
            secp256k1_ec_pubkey_create(context_, &key, bytes(privateKey))) {
            throw std::invalid_argument{"unable to instantiate public key"};
        }
        serialize_compressed(
            context_, key, std::move(publicKey),
            "unable to serialize public key");

        return true;
    });
}

auto Secp256k1::SignRecoverable(
    asymmetric::Subtype,
    ReadView plaintext,
    ReadView privateKey,
    HashType hash,
    Writer&& r,
    Writer&& s,
    Writer&& v,
    Strategy& alloc) const noexcept -> bool
{
    return attempt([&] {
        const auto* key = read_seckey(privateKey);
        const auto digest = message_digest(crypto_, hash, plaintext, alloc);
        auto sig = secp256k1_ecdsa_recoverable_signature{};
        if (1 != secp256k1_ecdsa_sign_recoverable(
                     context_, &sig, digest.data(), key, nullptr, nullptr)) {
            throw std::runtime_error{"failed to create recoverable signature"};
        }
        auto compact = Compact{};
        auto id = int{-1};
        if (1 != secp256k1_ecdsa_recoverable_signature_serialize_compact(
                     context_, compact.data(), &id, &sig)) {
            throw std::runtime_error{
                "failed to serialize recoverable signature"};
        }
        const auto* data = reinterpret_cast<const char*>(compact.data());
        const auto recovery = static_cast<char>(id);
        write({data, 32}, std::move(r));
        write({data + 32, 32}, std::move(s));
        write({&recovery, 1}, std::move(v));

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
        auto key = secp256k1_pubkey{};
        if (1 != secp256k1_ec_pubkey_parse(
                     context_, &key, bytes(publicKey), publicKey.size())) {
            throw std::invalid_argument{"unable to parse public key"};
        }
        if (1 != secp256k1_ec_pubkey_tweak_add(context_, &key, bytes(tweak))) {
            throw std::invalid_argument{"unable to increment public key"};
        }
        serialize_compressed(
            context_, key, std::move(output), "unable to serialize public key");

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
    if (32u != lhs.size()) {
        util::LogError()(LVX_LOC)("Invalid lhs scalar").Flush();

        return false;
    }
    if (32u != rhs.size()) {
        util::LogError()(LVX_LOC)("Invalid rhs scalar").Flush();

        return false;
    }
    auto out = output.Reserve(32);
    if (false == out.IsValid(32)) {
        util::LogError()(LVX_LOC)("Failed to allocate space for result")
            .Flush();

        return false;
    }
    std::memcpy(out.data(), lhs.data(), 32);

    return 1 == secp256k1_ec_seckey_tweak_add(
                    context_, out.as<unsigned char>(), bytes(rhs));
}

auto Secp256k1::SupportedEllipticCurve() const noexcept
    -> List<asymmetric::Algorithm>
{
    return SupportedAsymmetric();
}

auto Secp256k1::Uncompress(ReadView publicKey, Writer&& output) const noexcept
    -> bool
{
    return attempt([&] {
        if (publicKey.empty()) { throw std::invalid_argument{"empty pubkey"}; }
        auto key = secp256k1_pubkey{};
        if (1 != secp256k1_ec_pubkey_parse(
                     context_, &key, bytes(publicKey), publicKey.size())) {
            throw std::invalid_argument{"invalid pubkey"};
        }
        auto out = output.ReserveOrThrow(uncompressed_);
        auto size = uncompressed_;
        if ((1 != secp256k1_ec_pubkey_serialize(
                      context_, out.as<unsigned char>(), &size, &key,
                      SECP256K1_EC_UNCOMPRESSED)) ||
            (uncompressed_ != size)) {
            throw std::runtime_error{"unable to serialize public key"};
        }

        return true;
    });
}

auto Secp256k1::VerifyRecoverable(
    ReadView plaintext,
    ReadView signature,
    HashType hash,
    Writer&& publicKey,
    Strategy& alloc) const noexcept -> bool
{
    return attempt([&] {
        const auto [r, s, v] =
            secp256k1::split_recoverable_signature(signature);

        return VerifyRecoverable(
            plaintext, r, s, v, hash, std::move(publicKey), alloc);
    });
}

auto Secp256k1::VerifyRecoverable(
    ReadView plaintext,
    ReadView r,
    ReadView s,
    ReadView v,
    HashType hash,
    Writer&& publicKey,
    Strategy& alloc) const noexcept -> bool
{
    return attempt([&] {
        if ((32u != r.size()) || (32u != s.size()) || (1u != v.size())) {
            throw std::invalid_argument{"invalid recoverable signature size"};
        }
        const auto id = static_cast<int>(static_cast<unsigned char>(v[0]));
        if (4 <= id) { throw std::invalid_argument{"invalid recovery id"}; }
        auto compact = Compact{};
        std::memcpy(compact.data(), r.data(), 32);
        std::memcpy(compact.data() + 32, s.data(), 32);
        auto sig = secp256k1_ecdsa_recoverable_signature{};
        if (1 != secp256k1_ecdsa_recoverable_signature_parse_compact(
                     context_, &sig, compact.data(), id)) {
            throw std::invalid_argument{"invalid recoverable signature"};
        }
        const auto digest = message_digest(crypto_, hash, plaintext, alloc);
        auto key = secp256k1_pubkey{};
        if (1 != secp256k1_ecdsa_recover(context_, &key, &sig, digest.data())) {
            throw std::runtime_error{"failed to recover public key"};
        }
        auto plain = secp256k1_ecdsa_signature{};
        if ((1 != secp256k1_ecdsa_recoverable_signature_convert(
                      context_, &plain, &sig)) ||
            (1 !=
             secp256k1_ecdsa_verify(context_, &plain, digest.data(), &key))) {
            throw std::runtime_error{"failed to verify recovered signature"};
        }
        serialize_compressed(
            context_, key, std::move(publicKey),
            "failed to serialize recovered public key");

        return true;
    });
}
}  // namespace lumvex::crypto::provider

namespace lumvex::factory
{
auto Secp256k1Provider(
    const api::Crypto& crypto,
    const api::crypto::Util& utility,
    util::alloc::Strategy& alloc) noexcept -> CryptoProvider
{
    return CryptoProvider{util::pmr::construct<crypto::provider::Secp256k1>(
        alloc.result, crypto, utility, alloc.result)};
}
}  // namespace lumvex::factory
