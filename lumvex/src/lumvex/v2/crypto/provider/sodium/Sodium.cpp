#include "lumvex/v2/crypto/provider/sodium/Sodium.hpp"

extern "C" {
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
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/crypto/DeterministicRandom.internal.hpp"
#include "lumvex/v2/crypto/provider/Factory.hpp"

namespace lumvex::crypto::provider
{
namespace
{
using enum HashType;
constexpr std::array<HashType, 2> hmac{Sha256, Sha512};
constexpr std::array<HashType, 5> basic{Sha256, Sha512, Blake2b160, Blake2b256, Blake2b512};
constexpr std::array<HashType, 4> basic_keyed{Blake2b160, Blake2b256, Blake2b512, SipHash24};
constexpr std::array<crypto::KDF, 1> kdf{crypto::KDF::scrypt};
constexpr std::array<symmetric::Algorithm, 1> stream{symmetric::Algorithm::XChaCha20};
constexpr std::array<symmetric::Algorithm, 1> aead{symmetric::Algorithm::ChaCha20Poly1305};

auto mode_of(const protobuf::Ciphertext& record) noexcept -> symmetric::Algorithm
{
    return (protobuf::SMODE_CHACHA20POLY1305 == record.mode())
               ? symmetric::Algorithm::ChaCha20Poly1305
               : symmetric::Algorithm::invalid_symmetric_algorithm;
}

auto unsupported_mode(symmetric::Algorithm mode) -> void
{
    util::LogError()(LVX_LOC)("Unsupported encryption mode (")(static_cast<unsigned>(mode))(").").Flush();
}

auto check_nonce(ReadView iv) noexcept(false) -> ReadView
{
    if (crypto_aead_chacha20poly1305_IETF_NPUBBYTES != iv.size()) {
        throw std::invalid_argument{
            "incorrect nonce size: " + std::to_string(iv.size()) + " vs required size: " +
            std::to_string(crypto_aead_chacha20poly1305_IETF_NPUBBYTES)};
    }
    return iv;
}

auto check_tag(ReadView tag) noexcept(false) -> ReadView
{
    if (crypto_aead_chacha20poly1305_IETF_ABYTES != tag.size()) {
        throw std::invalid_argument{
            "incorrect tag size: " + std::to_string(tag.size()) + " vs required size: " +
            std::to_string(crypto_aead_chacha20poly1305_IETF_ABYTES)};
    }
    return tag;
}

auto init() noexcept -> void
{
    if (-1 == ::sodium_init()) { util::LogAbort()(LVX_LOC)("assertion failure").Abort(); }
}

auto system() noexcept -> util::alloc::Default { return util::alloc::Default{util::alloc::System()}; }

auto make(sodium::Primitive primitive, ReadView key, std::size_t bytes, util::alloc::Default alloc)
    -> hasher::Basic
{
    return hasher::Basic{
        hasher::internal::make<hasher::internal::Basic, sodium::Hasher>(
            alloc, primitive, key, bytes, sodium::Hasher::Cost{}),
        alloc};
}

auto unsupported(HashType type) -> std::runtime_error
{
    return std::runtime_error{"unsupported hash type: " + std::string{print(type)}};
}
}  // namespace

Sodium::Sodium(allocator_type alloc) noexcept
    : Provider(alloc)
    , xchacha_(alloc)
{
    init();
}

Sodium::~Sodium() = default;

auto Sodium::randomize(void* destination, std::size_t size) noexcept -> void
{
    init();
    ::randombytes_buf(destination, size);
}

auto Sodium::get_deleter() noexcept -> util::alloc::Delete { return util::pmr::Deleter::Factory(this); }

auto Sodium::RandomizeMemory(void* destination, std::size_t size) const noexcept -> bool
{
    randomize(destination, size);
    return true;
}

auto Sodium::CanHMAC() const noexcept -> List<HashType> { return hmac; }

auto Sodium::GetStreamCipher(symmetric::Algorithm algorithm) const noexcept -> const StreamCipher*
{
    return (symmetric::Algorithm::XChaCha20 == algorithm) ? &xchacha_ : nullptr;
}

auto Sodium::HMAC(HashType type, ReadView key, ReadView input, Writer&& output) const noexcept -> bool
{
    try {
        if (!util::valid(input)) { throw std::runtime_error{"invalid input"}; }
        if (!util::valid(key)) { throw std::runtime_error{"invalid key"}; }
        auto primitive = sodium::Primitive::hmac_sha256;
        std::size_t bytes = 32;
        if (Sha512 == type) {
            primitive = sodium::Primitive::hmac_sha512;
            bytes = 64;
        } else if (Sha256 != type) {
            throw std::runtime_error{"unsupported hmac type: " + std::string{print(type)}};
        }
        sodium::Hasher hasher{primitive, key, bytes, {}, system()};
        return hasher(input, std::move(output));
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
        return false;
    }
}

auto Sodium::HasherBasic(HashType type) const noexcept -> hasher::Basic
{
    try {
        if (Blake2b160 == type || Blake2b256 == type || Blake2b512 == type) {
            return make(sodium::Primitive::blake2b, {}, HashSize(type), system());
        }
        if (Sha256 == type) { return make(sodium::Primitive::sha256, {}, 32, system()); }
        if (Sha512 == type) { return make(sodium::Primitive::sha512, {}, 64, system()); }
        throw unsupported(type);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
        return Hash::HasherBasic(type);
    }
}

auto Sodium::HasherBasic(HashType type, ReadView key, std::size_t size) const noexcept -> hasher::Basic
{
    try {
        const auto bytes = (0 == size) ? HashSize(type) : size;
        if (Blake2b160 == type || Blake2b256 == type || Blake2b512 == type) {
            return make(sodium::Primitive::blake2b, key, bytes, system());
        }
        if (SipHash24 == type) { return make(sodium::Primitive::siphash, key, 8, system()); }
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
    if (crypto::KDF::scrypt != kdf) { return Hash::KDF(kdf, salt, bytes, N, r, p, alloc); }
    return hasher::Basic{
        hasher::internal::make<hasher::internal::Basic, sodium::Hasher>(
            alloc.result, sodium::Primitive::scrypt, salt, bytes, sodium::Hasher::Cost{N, r, p}),
        alloc.result};
}

auto Sodium::SupportedBasicHash() const noexcept -> List<HashType> { return basic; }

auto Sodium::SupportedSymmetric() const noexcept -> List<symmetric::Algorithm> { return aead; }

auto Sodium::DefaultMode() const noexcept -> symmetric::Algorithm
{
    return symmetric::Algorithm::ChaCha20Poly1305;
}

auto Sodium::IvSize(symmetric::Algorithm mode) const noexcept -> std::size_t
{
    if (symmetric::Algorithm::ChaCha20Poly1305 == mode) { return crypto_aead_chacha20poly1305_IETF_NPUBBYTES; }
    unsupported_mode(mode);
    return 0;
}

auto Sodium::KeySize(symmetric::Algorithm mode) const noexcept -> std::size_t
{
    if (symmetric::Algorithm::ChaCha20Poly1305 == mode) { return crypto_aead_chacha20poly1305_IETF_KEYBYTES; }
    unsupported_mode(mode);
    return 0;
}

auto Sodium::TagSize(symmetric::Algorithm mode) const noexcept -> std::size_t
{
    if (symmetric::Algorithm::ChaCha20Poly1305 == mode) { return crypto_aead_chacha20poly1305_IETF_ABYTES; }
    unsupported_mode(mode);
    return 0;
}

auto Sodium::SaltSize(symmetric::Source type) const noexcept -> std::size_t
{
    if ((symmetric::Source::Argon2i == type) || (symmetric::Source::Argon2id == type)) {
        return crypto_pwhash_SALTBYTES;
    }
    util::LogError()(LVX_LOC)("Unsupported key type (")(static_cast<unsigned>(type))(").").Flush();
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
                        reinterpret_cast<unsigned char*>(output.mutable_data()->data()),
                        reinterpret_cast<unsigned char*>(output.mutable_tag()->data()),
                        nullptr,
                        input,
                        inputSize,
                        nullptr,
                        0,
                        nullptr,
                        reinterpret_cast<const unsigned char*>(iv.data()),
                        key);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
        return false;
    }
}

auto Sodium::Decrypt(
    const protobuf::Ciphertext& input,
    const std::uint8_t* key,
    std::size_t keySize,
    std::uint8_t* plaintext) const noexcept(false) -> bool
{
    const auto mode = mode_of(input);
    if (symmetric::Algorithm::ChaCha20Poly1305 != mode) {
        unsupported_mode(mode);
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
    const auto tag = check_tag(input.tag());
    const auto iv = check_nonce(input.iv());
    return 0 == ::crypto_aead_chacha20poly1305_ietf_decrypt_detached(
                    plaintext,
                    nullptr,
                    reinterpret_cast<const unsigned char*>(input.data().data()),
                    input.data().size(),
                    reinterpret_cast<const unsigned char*>(tag.data()),
                    nullptr,
                    0,
                    reinterpret_cast<const unsigned char*>(iv.data()),
                    key);
}

auto Sodium::SupportedBasicKeyedHash() const noexcept -> List<HashType> { return basic_keyed; }

auto Sodium::SupportedKDF() const noexcept -> List<crypto::KDF> { return kdf; }

auto Sodium::SupportedStreamCipher() const noexcept -> List<symmetric::Algorithm> { return stream; }
}  // namespace lumvex::crypto::provider

namespace lumvex::crypto::provider::sodium
{
namespace
{
auto bytes_of(ReadView view) noexcept -> const unsigned char*
{
    return reinterpret_cast<const unsigned char*>(view.data());
}

constexpr std::uint64_t scrypt_max_output = 137438953440ULL;
}  // namespace

Hasher::Hasher(Primitive primitive, ReadView key, std::size_t bytes, Cost cost, allocator_type alloc) noexcept
    : Basic(alloc)
    , primitive_(primitive)
    , key_(key, alloc)
    , max_key_(
          (Primitive::siphash == primitive) ? std::size_t{16}
                                            : std::numeric_limits<std::size_t>::max())
    , bytes_(bytes)
    , cost_(cost)
{
}

Hasher::Hasher(const Hasher& rhs, allocator_type alloc) noexcept
    : Basic(alloc)
    , primitive_(rhs.primitive_)
    , key_(rhs.key_, alloc)
    , max_key_(rhs.max_key_)
    , bytes_(rhs.bytes_)
    , cost_(rhs.cost_)
{
}

Hasher::~Hasher() { wipe(); }

auto Hasher::wipe() noexcept -> void
{
    if (!key_.empty()) { ::sodium_memzero(key_.data(), key_.size()); }
    key_.clear();
}

auto Hasher::clone(allocator_type alloc) const noexcept -> util::pmr::unique_ptr<hasher::internal::Basic>
{
    return util::pmr::unique_ptr<hasher::internal::Basic>{
        util::pmr::construct<Hasher>(alloc, *this, alloc)};
}

auto Hasher::get_deleter() noexcept -> util::alloc::Delete { return util::pmr::Deleter::Factory(this); }

auto Hasher::operator()(ReadView input, Writer&& output) noexcept -> bool
{
    try {
        auto buffer = output.ReserveOrThrow(bytes_);
        return run(input, buffer.as<unsigned char>());
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
        return false;
    }
}

auto Hasher::Reset(std::optional<ReadView> key) noexcept -> bool
{
    if (!key.has_value()) { return true; }
    if (key->size() > max_key_) {
        util::LogError()(LVX_LOC)("invalid key size").Flush();
        wipe();
        return false;
    }
    wipe();
    key_.assign(key->data(), key->size());
    return true;
}

auto Hasher::run(ReadView input, unsigned char* output) const noexcept(false) -> bool
{
    static constexpr unsigned char empty{};
    const auto* in = (nullptr == input.data()) ? &empty : bytes_of(input);
    const auto* key = key_.empty() ? nullptr : bytes_of(key_);
    switch (primitive_) {
        case Primitive::blake2b: {
            if (0 != ::crypto_generichash(output, bytes_, in, input.size(), key, key_.size())) {
                throw std::runtime_error{"crypto_generichash failed"};
            }
            return true;
        }
        case Primitive::hmac_sha256: {
            ::crypto_auth_hmacsha256_state state{};
            if (0 != ::crypto_auth_hmacsha256_init(&state, key, key_.size())) {
                throw std::runtime_error{"crypto_auth_hmacsha256_init failed"};
            }
            if (0 != ::crypto_auth_hmacsha256_update(&state, in, input.size()) ||
                0 != ::crypto_auth_hmacsha256_final(&state, output)) {
                throw std::runtime_error{"crypto_auth_hmacsha256 failed"};
            }
            ::sodium_memzero(&state, sizeof(state));
            return true;
        }
        case Primitive::hmac_sha512: {
            ::crypto_auth_hmacsha512_state state{};
            if (0 != ::crypto_auth_hmacsha512_init(&state, key, key_.size())) {
                throw std::runtime_error{"crypto_auth_hmacsha512_init failed"};
            }
            if (0 != ::crypto_auth_hmacsha512_update(&state, in, input.size()) ||
                0 != ::crypto_auth_hmacsha512_final(&state, output)) {
                throw std::runtime_error{"crypto_auth_hmacsha512 failed"};
            }
            ::sodium_memzero(&state, sizeof(state));
            return true;
        }
        case Primitive::sha256: {
            if (0 != ::crypto_hash_sha256(output, in, input.size())) {
                throw std::runtime_error{"crypto_hash_sha256 failed"};
            }
            return true;
        }
        case Primitive::sha512: {
            if (0 != ::crypto_hash_sha512(output, in, input.size())) {
                throw std::runtime_error{"crypto_hash_sha512 failed"};
            }
            return true;
        }
        case Primitive::siphash: {
            unsigned char key16[crypto_shorthash_KEYBYTES]{};
            std::memcpy(key16, key_.data(), std::min(key_.size(), sizeof(key16)));
            const auto rc = ::crypto_shorthash(output, in, input.size(), key16);
            ::sodium_memzero(key16, sizeof(key16));
            if (0 != rc) { throw std::runtime_error{"crypto_shorthash failed"}; }
            return true;
        }
        case Primitive::scrypt: {
            try {
                if (bytes_ < 16) {
                    throw std::invalid_argument{
                        "Too few bytes requested: " + std::to_string(bytes_) + " vs minimum: 16"};
                }
                if (bytes_ > scrypt_max_output) {
                    throw std::invalid_argument{
                        "Too many bytes requested: " + std::to_string(bytes_) +
                        " vs maximum: " + std::to_string(scrypt_max_output)};
                }
                if (cost_.r > 4294967295ULL) {
                    throw std::invalid_argument{"r too large: " + std::to_string(cost_.r)};
                }
                if (cost_.p > 4294967295ULL) {
                    throw std::invalid_argument{"p too large: " + std::to_string(cost_.p)};
                }
                const auto* salt = key_.empty() ? &empty : bytes_of(key_);
                if (nullptr == output) { throw std::invalid_argument{"invalid output pointer"}; }
                return 0 == ::crypto_pwhash_scryptsalsa208sha256_ll(
                                in,
                                input.size(),
                                salt,
                                key_.size(),
                                cost_.N,
                                static_cast<std::uint32_t>(cost_.r),
                                static_cast<std::uint32_t>(cost_.p),
                                output,
                                bytes_);
            } catch (const std::exception& e) {
                util::LogError()(LVX_LOC)(e.what()).Flush();
                return false;
            }
        }
    }
    return false;
}

XChaCha20::XChaCha20(allocator_type alloc) noexcept
    : Provider(alloc)
    , StreamCipher(alloc)
{
}

auto XChaCha20::get_deleter() noexcept -> util::alloc::Delete { return util::pmr::Deleter::Factory(this); }

auto XChaCha20::DeterministicRandom(ReadView key, ReadView nonce, util::alloc::Strategy& alloc) const
    noexcept(false) -> crypto::DeterministicRandom
{
    auto imp = util::pmr::unique_ptr<DeterministicRandomPrivate>{
        util::pmr::construct<crypto::DeterministicRandom::Stateless>(
            alloc.result, *this, key, nonce, alloc.result)};
    return crypto::DeterministicRandom{std::move(imp), alloc.result};
}

auto XChaCha20::GetBlock(ReadView key, ReadView iv, std::uint64_t counter, std::span<std::byte> output)
    const noexcept(false) -> void
{
    xchacha20::check_block(output);
    xchacha20::check_iv(iv);
    xchacha20::check_key(key);
    const auto zeros = xchacha20::null_block();
    ::crypto_stream_xchacha20_xor_ic(
        reinterpret_cast<unsigned char*>(output.data()),
        reinterpret_cast<const unsigned char*>(zeros.data()),
        zeros.size(),
        bytes_of(iv),
        counter,
        bytes_of(key));
}
}  // namespace lumvex::crypto::provider::sodium

namespace lumvex::factory
{
auto SodiumProvider(util::alloc::Strategy& alloc) noexcept -> CryptoProvider
{
    return CryptoProvider{util::pmr::construct<crypto::provider::Sodium>(alloc.result, alloc.result)};
}
}  // namespace lumvex::factory
