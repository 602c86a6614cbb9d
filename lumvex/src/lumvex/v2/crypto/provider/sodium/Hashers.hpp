#pragma once

// The one-shot hashers of the libsodium provider. Each call hashes one whole
// input; the key (for scrypt: the salt) is kept, and wiped when replaced or
// destroyed.

#include <cstdint>
#include <limits>
#include <memory_resource>
#include <optional>
#include <string>

#include "lumvex/v2/crypto/Hasher.internal.hpp"

namespace lumvex::crypto::provider::sodium
{
// SHA-256 and SHA-512 of a whole input into output, which holds the digest,
// without a hasher object; throw when libsodium fails.
auto sha256(ReadView input, unsigned char* output) noexcept(false) -> void;
auto sha512(ReadView input, unsigned char* output) noexcept(false) -> void;

// Reserve, run, reset and clone, once for every hasher; CRTP supplies Run.
template <typename CRTP>
class HasherPrivate : public hasher::internal::Basic
{
public:
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept
        -> util::pmr::unique_ptr<hasher::internal::Basic> final;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;
    [[nodiscard]] auto IsValid() const noexcept -> bool final { return true; }
    auto operator()(ReadView input, Writer&& output) noexcept -> bool final;
    auto Digest(ReadView input, WriteBuffer output) noexcept -> bool final;
    auto Reset(std::optional<ReadView> key) noexcept -> bool final;

    HasherPrivate(const HasherPrivate&) = delete;
    HasherPrivate(HasherPrivate&&) = delete;
    auto operator=(const HasherPrivate&) -> HasherPrivate& = delete;
    auto operator=(HasherPrivate&&) -> HasherPrivate& = delete;
    ~HasherPrivate() override;

protected:
    std::pmr::string key_;
    std::size_t max_key_;
    std::size_t bytes_;

    HasherPrivate(
        ReadView key,
        std::size_t bytes,
        allocator_type alloc) noexcept;
    HasherPrivate(
        ReadView key,
        std::size_t max_key,
        std::size_t bytes,
        allocator_type alloc) noexcept;
    HasherPrivate(const HasherPrivate& rhs, allocator_type alloc) noexcept;

    auto run(ReadView input, unsigned char* output) const noexcept(false)
        -> bool;
    auto wipe() noexcept -> void;
};

#define LUMVEX_SODIUM_HASHER_COMMON(Name)                                      \
    auto Run(                                                                  \
        const unsigned char* input, unsigned long long inputSize,              \
        const unsigned char* key, std::size_t keySize, unsigned char* output,  \
        std::size_t outputSize) const noexcept(false)                          \
        ->bool;                                                                \
    Name(const Name& rhs, allocator_type alloc) noexcept;                      \
    ~Name() final = default

// BLAKE2b with an optional key; libsodium refuses keys and outputs over 64.
class Blake final : public HasherPrivate<Blake>
{
public:
    Blake(std::size_t bytes, ReadView key, allocator_type alloc) noexcept;
    LUMVEX_SODIUM_HASHER_COMMON(Blake);
};

class HMAC_SHA256 final : public HasherPrivate<HMAC_SHA256>
{
public:
    HMAC_SHA256(ReadView key, allocator_type alloc) noexcept;
    LUMVEX_SODIUM_HASHER_COMMON(HMAC_SHA256);
};

class HMAC_SHA512 final : public HasherPrivate<HMAC_SHA512>
{
public:
    HMAC_SHA512(ReadView key, allocator_type alloc) noexcept;
    LUMVEX_SODIUM_HASHER_COMMON(HMAC_SHA512);
};

class SHA256 final : public HasherPrivate<SHA256>
{
public:
    explicit SHA256(allocator_type alloc) noexcept;
    LUMVEX_SODIUM_HASHER_COMMON(SHA256);
};

class SHA512 final : public HasherPrivate<SHA512>
{
public:
    explicit SHA512(allocator_type alloc) noexcept;
    LUMVEX_SODIUM_HASHER_COMMON(SHA512);
};

// The password is the input and the salt the key.
class Scrypt final : public HasherPrivate<Scrypt>
{
public:
    Scrypt(
        ReadView salt,
        std::size_t bytes,
        std::uint64_t N,
        std::uint64_t r,
        std::uint64_t p,
        allocator_type alloc) noexcept;
    LUMVEX_SODIUM_HASHER_COMMON(Scrypt);

private:
    std::uint64_t N_;
    std::uint64_t r_;
    std::uint64_t p_;
};

// SipHash-2-4 under the first 16 key bytes, zero-padded; 8 output bytes.
class Siphash final : public HasherPrivate<Siphash>
{
public:
    Siphash(ReadView key, allocator_type alloc) noexcept;
    LUMVEX_SODIUM_HASHER_COMMON(Siphash);
};

#undef LUMVEX_SODIUM_HASHER_COMMON
}  // namespace lumvex::crypto::provider::sodium
