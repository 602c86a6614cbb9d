#pragma once

// The hash interface of a provider: hashers, keyed hashers, key derivation
// and HMAC. Every operation answers as for an unsupported request unless a
// provider overrides it.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "lumvex/crypto/Hasher.hpp"
#include "lumvex/crypto/Provider.hpp"
#include "lumvex/crypto/Types.hpp"
#include "lumvex/util/Pimpl.hpp"

namespace lumvex
{
class WriteBuffer;
class Writer;
}  // namespace lumvex

namespace lumvex::lvx
{
class String;
}  // namespace lumvex::lvx

namespace lumvex::crypto::provider
{
class Hash : virtual public crypto::Provider
{
public:
    // Digest size in bytes; 0 for variable-size and unknown types.
    static auto HashSize(HashType type) noexcept -> std::size_t;
    // The name legacy signed documents give the type ("SHA256", "SHA3-256",
    // ...); "ERROR" for a type they cannot name.
    static auto HashTypeToString(HashType type) -> util::Pimpl<lvx::String>;
    // The type of an exact, case-sensitive name; invalid for any other text.
    static auto StringToHashType(const lvx::String& name) -> HashType;

    [[nodiscard]] virtual auto CanHMAC() const noexcept -> List<HashType>;
    // One whole input hashed into the front of a plain buffer, as a one-shot
    // hasher of the type does; providers that can skip building the hasher
    // do so.
    virtual auto Digest(HashType type, ReadView input, WriteBuffer output)
        const noexcept -> bool;
    [[nodiscard]] auto GetHash() const noexcept
        -> const provider::Hash* override;
    virtual auto HMAC(
        HashType type,
        ReadView key,
        ReadView input,
        Writer&& output) const noexcept -> bool;
    [[nodiscard]] virtual auto Hasher(HashType type) const noexcept
        -> hasher::Streaming;
    // size 0 asks for the type's own digest size.
    [[nodiscard]] virtual auto Hasher(
        HashType type,
        ReadView key,
        std::size_t size) const noexcept -> hasher::Streaming;
    [[nodiscard]] virtual auto HasherBasic(HashType type) const noexcept
        -> hasher::Basic;
    [[nodiscard]] virtual auto HasherBasic(
        HashType type,
        ReadView key,
        std::size_t size) const noexcept -> hasher::Basic;
    // Cost parameters named after scrypt's N, r and p.
    [[nodiscard]] virtual auto KDF(
        crypto::KDF kdf,
        ReadView salt,
        std::size_t bytes,
        std::uint64_t N,
        std::uint64_t r,
        std::uint64_t p,
        util::alloc::Strategy& alloc) const noexcept -> hasher::Basic;
    // Functions built over a hash, with an iteration count.
    [[nodiscard]] virtual auto KDF(
        crypto::KDF kdf,
        HashType hash,
        ReadView salt,
        std::size_t bytes,
        std::uint64_t iterations,
        util::alloc::Strategy& alloc) const noexcept -> hasher::Basic;

    ~Hash() override;

protected:
    Hash() noexcept;
};

// Answers the hash getters of Provider from the object's own lists.
class HashPrivate : public Hash
{
public:
    [[nodiscard]] auto GetBasicHash(HashType) const noexcept
        -> const provider::Hash* override;
    [[nodiscard]] auto GetBasicKeyedHash(HashType) const noexcept
        -> const provider::Hash* override;
    [[nodiscard]] auto GetKDF(crypto::KDF) const noexcept
        -> const provider::Hash* override;
    [[nodiscard]] auto GetStreamingHash(HashType) const noexcept
        -> const provider::Hash* override;
    [[nodiscard]] auto GetStreamingKeyedHash(HashType) const noexcept
        -> const provider::Hash* override;

    ~HashPrivate() override;

protected:
    HashPrivate() noexcept;
};
}  // namespace lumvex::crypto::provider
