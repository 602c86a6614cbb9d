#include "lumvex/v2/crypto/provider/sodium/Sodium.hpp"

extern "C"
{
#include <sodium.h>
}

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

#include <lumvex/protobuf/Ciphertext.pb.h>

#include "lumvex/util/Bytes.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/crypto/provider/Factory.hpp"
#include "lumvex/v2/crypto/provider/sodium/Curve25519.hpp"
#include "lumvex/v2/crypto/provider/sodium/Ed25519.hpp"
#include "lumvex/v2/crypto/provider/sodium/Hashers.hpp"

namespace lumvex::crypto::provider
{
namespace
{
using enum HashType;
constexpr std::array<HashType, 2> hmac{Sha256, Sha512};
constexpr std::array<HashType, 5> basic{
    Sha256, Sha512, Blake2b160, Blake2b256, Blake2b512};
constexpr std::array<HashType, 4> basic_keyed{
    Blake2b160, Blake2b256, Blake2b512, SipHash24};
constexpr std::array<crypto::KDF, 1> kdf{crypto::KDF::scrypt};
constexpr std::array<symmetric::Algorithm, 1> stream{
    symmetric::Algorithm::XChaCha20};
constexpr std::array<symmetric::Algorithm, 1> aead{
    symmetric::Algorithm::ChaCha20Poly1305};

auto mode_of(const protobuf::Ciphertext& record) noexcept
    -> symmetric::Algorithm
{
    return (protobuf::SMODE_CHACHA20POLY1305 == record.mode())
               ? symmetric::Algorithm::ChaCha20Poly1305
               : symmetric::Algorithm::invalid_symmetric_algorithm;
}

auto unsupported_mode(symmetric::Algorithm mode) -> void
{
    util::LogError()(LVX_LOC)("Unsupported encryption mode (")(
        static_cast<unsigned>(mode))(").")
        .Flush();
}

auto check_nonce(ReadView iv) noexcept(false) -> ReadView
{
    if (crypto_aead_chacha20poly1305_IETF_NPUBBYTES != iv.size()) {
        throw std::invalid_argument{
            "incorrect nonce size: " + std::to_string(iv.size()) +
            " vs required size: " +
            std::to_string(crypto_aead_chacha20poly1305_IETF_NPUBBYTES)};
    }
    return iv;
}

auto check_tag(ReadView tag) noexcept(false) -> ReadView
{
    if (crypto_aead_chacha20poly1305_IETF_ABYTES != tag.size()) {
        throw std::invalid_argument{
            "incorrect tag size: " + std::to_string(tag.size()) +
            " vs required size: " +
            std::to_string(crypto_aead_chacha20poly1305_IETF_ABYTES)};
    }
    return tag;
}

auto init() noexcept -> void
{
    util::Expects(-1 != ::sodium_init());
}

auto system() noexcept -> util::alloc::Default
{
    return util::alloc::Default{util::alloc::System()};
}

template <typename T, typename... Args>
auto make(util::alloc::Default alloc, Args&&... args) -> hasher::Basic
{
    return hasher::Basic{
        hasher::internal::make<hasher::internal::Basic, T>(
            alloc, std::forward<Args>(args)...),
        alloc};
}

auto unsupported(HashType type) -> std::runtime_error
{
    return std::runtime_error{
        "unsupported hash type: " + std::string{print(type)}};
}
}  // namespace

Sodium::Sodium(const api::Crypto& crypto, allocator_type alloc) noexcept(false)
    : Provider(alloc)
    , asymmetric_(alloc)
    , elliptic_(alloc)
    , supported_asymmetric_(alloc)
    , supported_elliptic_(alloc)
    , providers_(alloc)
    , xchacha_(alloc)
{
    // The sub-providers live on this provider's resource; their scratch
    // memory is the system's.
    auto strategy = util::alloc::Strategy{alloc, system()};
    sodium::Curve25519::Init(crypto, asymmetric_, strategy);
    sodium::Ed25519::Init(crypto, elliptic_, strategy);
    const auto insert = [](auto& sorted, auto value) {
        const auto at = std::lower_bound(
            sorted.begin(), sorted.end(), value, std::less<>{});
        if ((sorted.end() == at) || (*at != value)) {
            sorted.insert(at, value);
        }
    };
    for (const auto& [algorithm, provider] : asymmetric_) {
        insert(supported_asymmetric_, algorithm);
        insert(providers_, static_cast<const Asymmetric*>(provider.get()));
    }
    // The elliptic-curve providers are offered as elliptic curves only, as
    // Botan's are: the registry takes Ed25519 keys to TweetNaCl.
    for (const auto& [algorithm, provider] : elliptic_) {
        insert(supported_elliptic_, algorithm);
        insert(providers_, static_cast<const Asymmetric*>(provider.get()));
    }
    init();
}

Sodium::~Sodium() = default;

auto Sodium::randomize(void* destination, std::size_t size) noexcept -> void
{
    init();
    ::randombytes_buf(destination, size);
}

auto Sodium::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Sodium::RandomizeMemory(void* destination, std::size_t size) const noexcept
    -> bool
{
    randomize(destination, size);
    return true;
}

auto Sodium::CanHMAC() const noexcept -> List<HashType>
{
    return hmac;
}

auto Sodium::GetAsymmetric(asymmetric::Algorithm algorithm) const noexcept
    -> const Asymmetric*
{
    if (const auto i = asymmetric_.find(algorithm); asymmetric_.end() != i) {
        return i->second.get();
    }
    if (const auto i = elliptic_.find(algorithm); elliptic_.end() != i) {
        return i->second.get();
    }
    return nullptr;
}

auto Sodium::GetEllipticCurve(asymmetric::Algorithm algorithm) const noexcept
    -> const EllipticCurve*
{
    const auto i = elliptic_.find(algorithm);
    return (elliptic_.end() == i) ? nullptr : i->second.get();
}

auto Sodium::SupportedAsymmetric() const noexcept -> List<asymmetric::Algorithm>
{
    return supported_asymmetric_;
}

auto Sodium::SupportedEllipticCurve() const noexcept
    -> List<asymmetric::Algorithm>
{
    return supported_elliptic_;
}

auto Sodium::SupportedAsymmetricProviders() noexcept -> List<const Asymmetric*>
{
    return providers_;
}

auto Sodium::GetStreamCipher(symmetric::Algorithm algorithm) const noexcept
    -> const StreamCipher*
{
    return (symmetric::Algorithm::XChaCha20 == algorithm) ? &xchacha_ : nullptr;
}

auto Sodium::HMAC(HashType type, ReadView key, ReadView input, Writer&& output)
    const noexcept -> bool
{
    try {
        if (!util::valid(input)) { throw std::runtime_error{"invalid input"}; }
        if (!util::valid(key)) { throw std::runtime_error{"invalid key"}; }
        if (Sha512 == type) {
            sodium::HMAC_SHA512 hasher{key, system()};
            return hasher(input, std::move(output));
        }
        if (Sha256 == type) {
            sodium::HMAC_SHA256 hasher{key, system()};
            return hasher(input, std::move(output));
        }
        throw std::runtime_error{
            "unsupported hmac type: " + std::string{print(type)}};
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
        return false;
    }
}

auto Sodium::Digest(HashType type, ReadView input, WriteBuffer output)
    const noexcept -> bool
{
    // SHA-2 and unkeyed BLAKE2b straight into a buffer that holds the
    // digest, with no hasher object; anything else, and a short buffer, goes
    // through the hasher, with its checks and log lines.
    const auto blake =
        (Blake2b160 == type || Blake2b256 == type || Blake2b512 == type);
    if ((Sha256 == type || Sha512 == type || blake) &&
        (nullptr != output.data()) && (output.size() >= HashSize(type))) {
        try {
            if (Sha256 == type) {
                sodium::sha256(input, output.as<unsigned char>());
            } else if (Sha512 == type) {
                sodium::sha512(input, output.as<unsigned char>());
            } else if (
                0 != ::crypto_generichash(
                         output.as<unsigned char>(), HashSize(type),
                         reinterpret_cast<const unsigned char*>(input.data()),
                         input.size(), nullptr, 0U)) {
                throw std::runtime_error{"crypto_generichash failed"};
            }
            return true;
        } catch (const std::exception& e) {
            util::LogError()(LVX_LOC)(e.what()).Flush();
            return false;
        }
    }
    return Hash::Digest(type, input, output);
}

auto Sodium::HasherBasic(HashType type) const noexcept -> hasher::Basic
{
    try {
        if (Blake2b160 == type || Blake2b256 == type || Blake2b512 == type) {
            return make<sodium::Blake>(system(), HashSize(type), ReadView{});
        }
        if (Sha256 == type) { return make<sodium::SHA256>(system()); }
        if (Sha512 == type) { return make<sodium::SHA512>(system()); }
        throw unsupported(type);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
        return Hash::HasherBasic(type);
    }
}

auto Sodium::HasherBasic(HashType type, ReadView key, std::size_t size)
    const noexcept -> hasher::Basic
{
    try {
        const auto bytes = (0 == size) ? HashSize(type) : size;
        if (Blake2b160 == type || Blake2b256 == type || Blake2b512 == type) {
            return make<sodium::Blake>(system(), bytes, key);
        }
        if (SipHash24 == type) { return make<sodium::Siphash>(system(), key); }
        throw unsupported(type);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
        return Hash::HasherBasic(type, key, size);
    }
}

auto Sodium::KDF(
    crypto::KDF kdf,
    ReadView salt,
    std::size_t bytes,
    std::uint64_t N,
    std::uint64_t r,
    std::uint64_t p,
    util::alloc::Strategy& alloc) const noexcept -> hasher::Basic
{
    if (crypto::KDF::scrypt != kdf) {
        return Hash::KDF(kdf, salt, bytes, N, r, p, alloc);
    }
    return make<sodium::Scrypt>(alloc.result, salt, bytes, N, r, p);
}

auto Sodium::SupportedBasicHash() const noexcept -> List<HashType>
{
    return basic;
}

auto Sodium::SupportedSymmetric() const noexcept -> List<symmetric::Algorithm>
{
    return aead;
}

auto Sodium::DefaultMode() const noexcept -> symmetric::Algorithm
{
    return symmetric::Algorithm::ChaCha20Poly1305;
}

auto Sodium::IvSize(symmetric::Algorithm mode) const noexcept -> std::size_t
{
    if (symmetric::Algorithm::ChaCha20Poly1305 == mode) {
        return crypto_aead_chacha20poly1305_IETF_NPUBBYTES;
    }
    unsupported_mode(mode);
    return 0;
}

auto Sodium::KeySize(symmetric::Algorithm mode) const noexcept -> std::size_t
{
    if (symmetric::Algorithm::ChaCha20Poly1305 == mode) {
        return crypto_aead_chacha20poly1305_IETF_KEYBYTES;
    }
    unsupported_mode(mode);
    return 0;
}

auto Sodium::TagSize(symmetric::Algorithm mode) const noexcept -> std::size_t
{
    if (symmetric::Algorithm::ChaCha20Poly1305 == mode) {
        return crypto_aead_chacha20poly1305_IETF_ABYTES;
    }
    unsupported_mode(mode);
    return 0;
}

auto Sodium::SaltSize(symmetric::Source type) const noexcept -> std::size_t
{
    if ((symmetric::Source::Argon2i == type) ||
        (symmetric::Source::Argon2id == type)) {
        return crypto_pwhash_SALTBYTES;
    }
    util::LogError()(LVX_LOC)("Unsupported key type (")(
        static_cast<unsigned>(type))(").")
        .Flush();
    return 0;
}

auto Sodium::Encrypt(
    const std::uint8_t* input,
    std::size_t inputSize,
    const std::uint8_t* key,
    std::size_t keySize,
    protobuf::Ciphertext& output) const noexcept -> bool
{
    try {
        const auto mode = mode_of(output);
        output.mutable_tag();
        output.mutable_data();
        if (symmetric::Algorithm::invalid_symmetric_algorithm == mode) {
            util::LogError()(LVX_LOC)("Incorrect mode.").Flush();
            return false;
        }
        if (KeySize(mode) != keySize) {
            util::LogError()(LVX_LOC)("Incorrect key size.").Flush();
            return false;
        }
        if (IvSize(mode) != output.iv().size()) {
            util::LogError()(LVX_LOC)("Incorrect nonce size.").Flush();
            return false;
        }
        output.set_version(1);
        output.mutable_tag()->resize(TagSize(mode), '\0');
        output.mutable_data()->resize(inputSize, '\0');
        const auto iv = check_nonce(output.iv());
        return 0 == ::crypto_aead_chacha20poly1305_ietf_encrypt_detached(
                        reinterpret_cast<unsigned char*>(
                            output.mutable_data()->data()),
                        reinterpret_cast<unsigned char*>(
                            output.mutable_tag()->data()),
                        nullptr, input, inputSize, nullptr, 0, nullptr,
                        reinterpret_cast<const unsigned char*>(iv.data()), key);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
        return false;
    }
}

auto Sodium::Decrypt(
    const protobuf::Ciphertext& input,
    const std::uint8_t* key,
    std::size_t keySize,
    std::uint8_t* plaintext) const noexcept -> bool
{
    try {
        const auto mode = mode_of(input);
        if (symmetric::Algorithm::ChaCha20Poly1305 != mode) {
            util::LogError()(LVX_LOC)("Unsupported encryption mode (")(
                static_cast<int>(input.mode()))(") in the ciphertext record.")
                .Flush();
            return false;
        }
        if (KeySize(mode) != keySize) {
            util::LogError()(LVX_LOC)("Incorrect key size.").Flush();
            return false;
        }
        if (IvSize(mode) != input.iv().size()) {
            util::LogError()(LVX_LOC)("Incorrect nonce size.").Flush();
            return false;
        }
        if (TagSize(mode) != input.tag().size()) {
            util::LogError()(LVX_LOC)("Incorrect tag size: ")(
                input.tag().size())(" vs required size: ")(TagSize(mode))
                .Flush();
            return false;
        }
        const auto tag = check_tag(input.tag());
        const auto iv = check_nonce(input.iv());
        const auto opened =
            0 ==
            ::crypto_aead_chacha20poly1305_ietf_decrypt_detached(
                plaintext, nullptr,
                reinterpret_cast<const unsigned char*>(input.data().data()),
                input.data().size(),
                reinterpret_cast<const unsigned char*>(tag.data()), nullptr, 0,
                reinterpret_cast<const unsigned char*>(iv.data()), key);
        if (!opened) {
            util::LogError()(LVX_LOC)(
                "The ciphertext does not authenticate with this key.")
                .Flush();
        }
        return opened;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
        return false;
    }
}

auto Sodium::SupportedBasicKeyedHash() const noexcept -> List<HashType>
{
    return basic_keyed;
}

auto Sodium::SupportedKDF() const noexcept -> List<crypto::KDF>
{
    return kdf;
}

auto Sodium::SupportedStreamCipher() const noexcept
    -> List<symmetric::Algorithm>
{
    return stream;
}
}  // namespace lumvex::crypto::provider

namespace lumvex::crypto::provider::sodium
{
namespace
{
auto bytes_of(ReadView view) noexcept -> const unsigned char*
{
    return reinterpret_cast<const unsigned char*>(view.data());
}

}  // namespace

XChaCha20::XChaCha20(allocator_type alloc) noexcept
    : Provider(alloc)
    , StreamCipher(alloc)
{
}

auto XChaCha20::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto XChaCha20::DeterministicRandom(
    ReadView key,
    ReadView nonce,
    util::alloc::Strategy& alloc) const noexcept(false)
    -> crypto::DeterministicRandom
{
    return xchacha20::deterministic_random(*this, key, nonce, alloc);
}

auto XChaCha20::GetBlock(
    ReadView key,
    ReadView iv,
    std::uint64_t counter,
    std::span<std::byte> output) const noexcept(false) -> void
{
    xchacha20::check_block(output);
    xchacha20::check_iv(iv);
    xchacha20::check_key(key);
    const auto zeros = xchacha20::null_block();
    ::crypto_stream_xchacha20_xor_ic(
        reinterpret_cast<unsigned char*>(output.data()),
        reinterpret_cast<const unsigned char*>(zeros.data()), zeros.size(),
        bytes_of(iv), counter, bytes_of(key));
}
}  // namespace lumvex::crypto::provider::sodium

namespace lumvex::factory
{
auto SodiumProvider(
    const api::Crypto& crypto,
    util::alloc::Strategy& alloc) noexcept -> CryptoProvider
{
    return CryptoProvider{util::pmr::construct<crypto::provider::Sodium>(
        alloc.result, crypto, alloc.result)};
}
}  // namespace lumvex::factory
