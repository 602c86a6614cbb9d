#include "lumvex/v2/crypto/provider/sodium/Hashers.hpp"

extern "C"
{
#include <sodium.h>
}

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"

namespace lumvex::crypto::provider::sodium
{
namespace
{
auto bytes_of(ReadView view) noexcept -> const unsigned char*
{
    return reinterpret_cast<const unsigned char*>(view.data());
}

constexpr unsigned char empty{};
constexpr std::uint64_t scrypt_max_output = 137438953440ULL;

// Both HMAC widths: init, update, final on a state that is wiped afterwards.
template <typename State>
auto run_hmac(
    int (*init)(State*, const unsigned char*, std::size_t),
    int (*update)(State*, const unsigned char*, unsigned long long),
    int (*final)(State*, unsigned char*),
    const std::string& name,
    const unsigned char* input,
    unsigned long long inputSize,
    const unsigned char* key,
    std::size_t keySize,
    unsigned char* output) noexcept(false) -> bool
{
    State state{};
    if (0 != init(&state, key, keySize)) {
        throw std::runtime_error{name + "_init failed"};
    }
    const auto ok =
        (0 == update(&state, input, inputSize)) && (0 == final(&state, output));
    ::sodium_memzero(&state, sizeof(state));
    if (!ok) { throw std::runtime_error{name + " failed"}; }
    return true;
}
}  // namespace

auto sha256(ReadView input, unsigned char* output) noexcept(false) -> void
{
    const auto* in = (nullptr == input.data()) ? &empty : bytes_of(input);
    if (0 != ::crypto_hash_sha256(output, in, input.size())) {
        throw std::runtime_error{"crypto_hash_sha256 failed"};
    }
}

auto sha512(ReadView input, unsigned char* output) noexcept(false) -> void
{
    const auto* in = (nullptr == input.data()) ? &empty : bytes_of(input);
    if (0 != ::crypto_hash_sha512(output, in, input.size())) {
        throw std::runtime_error{"crypto_hash_sha512 failed"};
    }
}

template <typename CRTP>
HasherPrivate<CRTP>::HasherPrivate(
    ReadView key,
    std::size_t bytes,
    allocator_type alloc) noexcept
    : HasherPrivate(key, std::numeric_limits<std::size_t>::max(), bytes, alloc)
{
}

template <typename CRTP>
HasherPrivate<CRTP>::HasherPrivate(
    ReadView key,
    std::size_t max_key,
    std::size_t bytes,
    allocator_type alloc) noexcept
    : Basic(alloc)
    , key_(key, alloc)
    , max_key_(max_key)
    , bytes_(bytes)
{
}

template <typename CRTP>
HasherPrivate<CRTP>::HasherPrivate(
    const HasherPrivate& rhs,
    allocator_type alloc) noexcept
    : Basic(alloc)
    , key_(rhs.key_, alloc)
    , max_key_(rhs.max_key_)
    , bytes_(rhs.bytes_)
{
}

template <typename CRTP>
HasherPrivate<CRTP>::~HasherPrivate()
{
    wipe();
}

template <typename CRTP>
auto HasherPrivate<CRTP>::wipe() noexcept -> void
{
    if (!key_.empty()) { ::sodium_memzero(key_.data(), key_.size()); }
    key_.clear();
}

template <typename CRTP>
auto HasherPrivate<CRTP>::clone(allocator_type alloc) const noexcept
    -> util::pmr::unique_ptr<hasher::internal::Basic>
{
    return util::pmr::unique_ptr<hasher::internal::Basic>{
        util::pmr::construct<CRTP>(
            alloc, static_cast<const CRTP&>(*this), alloc)};
}

template <typename CRTP>
auto HasherPrivate<CRTP>::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(static_cast<CRTP*>(this));
}

template <typename CRTP>
auto HasherPrivate<CRTP>::operator()(ReadView input, Writer&& output) noexcept
    -> bool
{
    try {
        auto buffer = output.ReserveOrThrow(bytes_);
        return run(input, buffer.as<unsigned char>());
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
        return false;
    }
}

template <typename CRTP>
auto HasherPrivate<CRTP>::Digest(ReadView input, WriteBuffer output) noexcept
    -> bool
{
    // A short buffer fails with the Writer's own log lines.
    if ((nullptr == output.data()) || (0U == bytes_) ||
        (output.size() < bytes_)) {
        return Basic::Digest(input, output);
    }
    try {
        return run(input, output.as<unsigned char>());
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
        return false;
    }
}

template <typename CRTP>
auto HasherPrivate<CRTP>::run(ReadView input, unsigned char* output) const
    noexcept(false) -> bool
{
    const auto* in = (nullptr == input.data()) ? &empty : bytes_of(input);
    const auto* key = key_.empty() ? nullptr : bytes_of(key_);
    return static_cast<const CRTP&>(*this).Run(
        in, input.size(), key, key_.size(), output, bytes_);
}

template <typename CRTP>
auto HasherPrivate<CRTP>::Reset(std::optional<ReadView> key) noexcept -> bool
{
    if (!key.has_value()) { return true; }
    wipe();
    if (key->size() > max_key_) {
        util::LogError()(LVX_LOC)("invalid key size").Flush();
        return false;
    }
    key_.assign(key->data(), key->size());
    return true;
}

Blake::Blake(std::size_t bytes, ReadView key, allocator_type alloc) noexcept
    : HasherPrivate(key, bytes, alloc)
{
}
Blake::Blake(const Blake& rhs, allocator_type alloc) noexcept
    : HasherPrivate(rhs, alloc)
{
}
auto Blake::Run(
    const unsigned char* input,
    unsigned long long inputSize,
    const unsigned char* key,
    std::size_t keySize,
    unsigned char* output,
    std::size_t outputSize) const noexcept(false) -> bool
{
    if (0 != ::crypto_generichash(
                 output, outputSize, input, inputSize, key, keySize)) {
        throw std::runtime_error{"crypto_generichash failed"};
    }
    return true;
}

HMAC_SHA256::HMAC_SHA256(ReadView key, allocator_type alloc) noexcept
    : HasherPrivate(key, crypto_auth_hmacsha256_BYTES, alloc)
{
}
HMAC_SHA256::HMAC_SHA256(const HMAC_SHA256& rhs, allocator_type alloc) noexcept
    : HasherPrivate(rhs, alloc)
{
}
auto HMAC_SHA256::Run(
    const unsigned char* input,
    unsigned long long inputSize,
    const unsigned char* key,
    std::size_t keySize,
    unsigned char* output,
    std::size_t) const noexcept(false) -> bool
{
    return run_hmac(
        ::crypto_auth_hmacsha256_init, ::crypto_auth_hmacsha256_update,
        ::crypto_auth_hmacsha256_final, "crypto_auth_hmacsha256", input,
        inputSize, key, keySize, output);
}

HMAC_SHA512::HMAC_SHA512(ReadView key, allocator_type alloc) noexcept
    : HasherPrivate(key, crypto_auth_hmacsha512_BYTES, alloc)
{
}
HMAC_SHA512::HMAC_SHA512(const HMAC_SHA512& rhs, allocator_type alloc) noexcept
    : HasherPrivate(rhs, alloc)
{
}
auto HMAC_SHA512::Run(
    const unsigned char* input,
    unsigned long long inputSize,
    const unsigned char* key,
    std::size_t keySize,
    unsigned char* output,
    std::size_t) const noexcept(false) -> bool
{
    return run_hmac(
        ::crypto_auth_hmacsha512_init, ::crypto_auth_hmacsha512_update,
        ::crypto_auth_hmacsha512_final, "crypto_auth_hmacsha512", input,
        inputSize, key, keySize, output);
}

SHA256::SHA256(allocator_type alloc) noexcept
    : HasherPrivate({}, crypto_hash_sha256_BYTES, alloc)
{
}
SHA256::SHA256(const SHA256& rhs, allocator_type alloc) noexcept
    : HasherPrivate(rhs, alloc)
{
}
auto SHA256::Run(
    const unsigned char* input,
    unsigned long long inputSize,
    const unsigned char*,
    std::size_t,
    unsigned char* output,
    std::size_t) const noexcept(false) -> bool
{
    sha256(
        ReadView{
            reinterpret_cast<const char*>(input),
            static_cast<std::size_t>(inputSize)},
        output);
    return true;
}

SHA512::SHA512(allocator_type alloc) noexcept
    : HasherPrivate({}, crypto_hash_sha512_BYTES, alloc)
{
}
SHA512::SHA512(const SHA512& rhs, allocator_type alloc) noexcept
    : HasherPrivate(rhs, alloc)
{
}
auto SHA512::Run(
    const unsigned char* input,
    unsigned long long inputSize,
    const unsigned char*,
    std::size_t,
    unsigned char* output,
    std::size_t) const noexcept(false) -> bool
{
    sha512(
        ReadView{
            reinterpret_cast<const char*>(input),
            static_cast<std::size_t>(inputSize)},
        output);
    return true;
}

Scrypt::Scrypt(
    ReadView salt,
    std::size_t bytes,
    std::uint64_t N,
    std::uint64_t r,
    std::uint64_t p,
    allocator_type alloc) noexcept
    : HasherPrivate(salt, bytes, alloc)
    , N_(N)
    , r_(r)
    , p_(p)
{
}
Scrypt::Scrypt(const Scrypt& rhs, allocator_type alloc) noexcept
    : HasherPrivate(rhs, alloc)
    , N_(rhs.N_)
    , r_(rhs.r_)
    , p_(rhs.p_)
{
}
auto Scrypt::Run(
    const unsigned char* input,
    unsigned long long inputSize,
    const unsigned char* key,
    std::size_t keySize,
    unsigned char* output,
    std::size_t outputSize) const noexcept(false) -> bool
{
    try {
        if (outputSize < 16U) {
            throw std::invalid_argument{
                "Too few bytes requested: " + std::to_string(outputSize) +
                " vs minimum: 16"};
        }
        if (outputSize > scrypt_max_output) {
            throw std::invalid_argument{
                "Too many bytes requested: " + std::to_string(outputSize) +
                " vs maximum: " + std::to_string(scrypt_max_output)};
        }
        if (r_ > 4294967295ULL) {
            throw std::invalid_argument{"r too large: " + std::to_string(r_)};
        }
        if (p_ > 4294967295ULL) {
            throw std::invalid_argument{"p too large: " + std::to_string(p_)};
        }
        if ((nullptr == key) && (0U != keySize)) {
            throw std::invalid_argument{"invalid key pointer"};
        }
        if ((nullptr == input) && (0U != inputSize)) {
            throw std::invalid_argument{"invalid data pointer"};
        }
        if (nullptr == output) {
            throw std::invalid_argument{"invalid output pointer"};
        }
        return 0 == ::crypto_pwhash_scryptsalsa208sha256_ll(
                        (nullptr == input) ? &empty : input, inputSize,
                        (nullptr == key) ? &empty : key, keySize, N_,
                        static_cast<std::uint32_t>(r_),
                        static_cast<std::uint32_t>(p_), output, outputSize);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
        return false;
    }
}

Siphash::Siphash(ReadView key, allocator_type alloc) noexcept
    : HasherPrivate(
          key,
          crypto_shorthash_KEYBYTES,
          crypto_shorthash_BYTES,
          alloc)
{
}
Siphash::Siphash(const Siphash& rhs, allocator_type alloc) noexcept
    : HasherPrivate(rhs, alloc)
{
}
auto Siphash::Run(
    const unsigned char* input,
    unsigned long long inputSize,
    const unsigned char* key,
    std::size_t keySize,
    unsigned char* output,
    std::size_t) const noexcept(false) -> bool
{
    unsigned char key16[crypto_shorthash_KEYBYTES]{};
    if (nullptr != key) {
        std::memcpy(key16, key, std::min(keySize, sizeof(key16)));
    }
    const auto rc = ::crypto_shorthash(output, input, inputSize, key16);
    ::sodium_memzero(key16, sizeof(key16));
    if (0 != rc) { throw std::runtime_error{"crypto_shorthash failed"}; }
    return true;
}

template class HasherPrivate<Blake>;
template class HasherPrivate<HMAC_SHA256>;
template class HasherPrivate<HMAC_SHA512>;
template class HasherPrivate<SHA256>;
template class HasherPrivate<SHA512>;
template class HasherPrivate<Scrypt>;
template class HasherPrivate<Siphash>;
}  // namespace lumvex::crypto::provider::sodium
