#pragma once

#include <cstdint>
#include <memory>
#include <memory_resource>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "lumvex/v2/crypto/Hasher.internal.hpp"
#include "lumvex/v2/crypto/provider/Util.internal.hpp"
#include "lumvex/v2/crypto/provider/Hash.hpp"
#include "lumvex/v2/crypto/provider/StreamCipher.hpp"
#include "lumvex/v2/crypto/provider/Asymmetric.hpp"

namespace Botan
{
class HashFunction;
class PasswordHash;
}  // namespace Botan

namespace lumvex::crypto::provider::botan
{
// XChaCha20 keystream blocks through Botan's ChaCha with a 24-byte nonce.
class XChaCha20 final : public StreamCipher
{
public:
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;
    [[nodiscard]] auto BlockSize() const noexcept -> std::size_t final
    {
        return 64;
    }
    [[nodiscard]] auto DeterministicRandom(
        ReadView key,
        ReadView nonce,
        util::alloc::Strategy& alloc) const noexcept(false)
        -> crypto::DeterministicRandom final;
    // Block numbers of 2^58 and above would overflow the byte offset: thrown.
    auto GetBlock(
        ReadView key,
        ReadView iv,
        std::uint64_t counter,
        std::span<std::byte> output) const noexcept(false) -> void final;
    [[nodiscard]] auto IvSize() const noexcept -> std::size_t final
    {
        return 24;
    }
    [[nodiscard]] auto KeySize() const noexcept -> std::size_t final
    {
        return 32;
    }
    [[nodiscard]] auto Name() const noexcept -> std::string_view final
    {
        return "botan";
    }

    explicit XChaCha20(allocator_type alloc) noexcept;
    ~XChaCha20() final = default;
};

template <typename T>
using ProviderTable =
    std::pmr::unordered_map<asymmetric::Algorithm, util::pmr::unique_ptr<T>>;
// Providers that are asymmetric only, and elliptic-curve providers, by the
// algorithm each serves.
using AsymmetricTable = ProviderTable<Asymmetric>;
using EllipticTable = ProviderTable<EllipticCurve>;

// The asymmetric algorithms Botan's providers may serve, sorted.
auto supported_asymmetric() noexcept -> std::span<const asymmetric::Algorithm>;

auto translate_hash(HashType type) noexcept -> std::string_view;
auto translate_hmac(HashType type) noexcept -> std::string_view;
auto translate_kdf(crypto::KDF kdf) noexcept -> std::string_view;
auto translate_kdf(crypto::KDF kdf, HashType hash) noexcept -> std::string_view;
// The MAC name with the output size in bits, "KMAC-256(256)" for example.
auto translate_mac(HashType type, std::size_t bytes) -> std::string;

// Streaming hash; the Botan object is made on first use and dropped after
// each digest, so the next input starts a new message.
class Hasher final : public hasher::internal::Streaming
{
public:
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept
        -> util::pmr::unique_ptr<hasher::internal::Streaming> final;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;
    [[nodiscard]] auto IsValid() const noexcept -> bool final { return true; }
    auto operator()(ReadView input) noexcept -> bool final;
    auto operator()(Writer&& output) noexcept -> bool final;
    auto Reset(std::optional<ReadView> key) noexcept -> bool final;

    Hasher(HashType type, allocator_type alloc) noexcept;
    Hasher(const Hasher& rhs, allocator_type alloc) noexcept;
    ~Hasher() final;

private:
    std::string_view name_;
    std::unique_ptr<Botan::HashFunction> hash_;

    auto get() noexcept(false) -> Botan::HashFunction&;
};

class MacEngine;

// Streaming keyed hash. The key is kept (wiped when replaced or destroyed)
// and the engine is keyed afresh for every message.
class MAC final : public hasher::internal::Streaming
{
public:
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept
        -> util::pmr::unique_ptr<hasher::internal::Streaming> final;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;
    [[nodiscard]] auto IsValid() const noexcept -> bool final { return true; }
    auto operator()(ReadView input) noexcept -> bool final;
    auto operator()(Writer&& output) noexcept -> bool final;
    auto Reset(std::optional<ReadView> key) noexcept -> bool final;

    MAC(ReadView name, ReadView key, allocator_type alloc) noexcept;
    MAC(const MAC& rhs, allocator_type alloc) noexcept;
    ~MAC() final;

private:
    std::pmr::string name_;
    std::pmr::string key_;
    std::unique_ptr<MacEngine> mac_;

    auto get() noexcept(false) -> MacEngine&;
    auto wipe() noexcept -> void;
};

class KDF final : public hasher::internal::Basic
{
public:
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept
        -> util::pmr::unique_ptr<hasher::internal::Basic> final;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;
    [[nodiscard]] auto IsValid() const noexcept -> bool final { return true; }
    auto operator()(ReadView password, Writer&& output) noexcept -> bool final;
    auto Reset(std::optional<ReadView> salt) noexcept -> bool final;

    KDF(ReadView name,
        ReadView salt,
        std::size_t bytes,
        std::optional<std::uint64_t> first,
        std::optional<std::uint64_t> second,
        std::optional<std::uint64_t> third,
        allocator_type alloc)
    noexcept;
    KDF(const KDF& rhs, allocator_type alloc) noexcept;
    ~KDF() final;

private:
    std::string_view name_;
    std::size_t bytes_;
    std::optional<std::uint64_t> first_;
    std::optional<std::uint64_t> second_;
    std::optional<std::uint64_t> third_;
    std::pmr::string salt_;
    std::unique_ptr<Botan::PasswordHash> hash_;

    auto get() noexcept(false) -> Botan::PasswordHash&;
};

// KMAC (NIST SP 800-185) on the Keccak-f[1600] permutation, with an empty
// customisation string: for keys OpenSSL refuses (shorter than 4 bytes).
auto kmac(
    unsigned security_bits,
    ReadView key,
    ReadView message,
    std::size_t out_bytes,
    unsigned char* out) -> void;
}  // namespace lumvex::crypto::provider::botan

namespace lumvex::crypto::provider
{
// Streaming hashes, MACs, HMAC, password hashing, XChaCha20, random bytes and
// the secp256k1 and Ed25519 key providers through Botan (and OpenSSL for the
// BLAKE2b MAC and KMAC).
class Botan final
    : public api::crypto::internal::Util
    , public HashPrivate
{
public:
    // Fills from a per-thread auto-seeded generator.
    static auto randomize(void* destination, std::size_t size) noexcept -> bool;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;
    [[nodiscard]] auto RandomizeMemory(void* destination, std::size_t size)
        const noexcept -> bool final;
    [[nodiscard]] auto CanHMAC() const noexcept -> List<HashType> final;
    [[nodiscard]] auto GetAsymmetric(asymmetric::Algorithm algorithm)
        const noexcept -> const Asymmetric* final;
    [[nodiscard]] auto GetEllipticCurve(asymmetric::Algorithm algorithm)
        const noexcept -> const EllipticCurve* final;
    [[nodiscard]] auto GetStreamCipher(symmetric::Algorithm) const noexcept
        -> const StreamCipher* final;
    auto HMAC(HashType type, ReadView key, ReadView input, Writer&& output)
        const noexcept -> bool final;
    [[nodiscard]] auto Hasher(HashType type) const noexcept
        -> hasher::Streaming final;
    [[nodiscard]] auto Hasher(HashType type, ReadView key, std::size_t size)
        const noexcept -> hasher::Streaming final;
    [[nodiscard]] auto KDF(
        crypto::KDF kdf,
        ReadView salt,
        std::size_t bytes,
        std::uint64_t N,
        std::uint64_t r,
        std::uint64_t p,
        util::alloc::Strategy& alloc) const noexcept -> hasher::Basic final;
    [[nodiscard]] auto KDF(
        crypto::KDF kdf,
        HashType hash,
        ReadView salt,
        std::size_t bytes,
        std::uint64_t iterations,
        util::alloc::Strategy& alloc) const noexcept -> hasher::Basic final;
    [[nodiscard]] auto Name() const noexcept -> std::string_view final
    {
        return "botan";
    }
    [[nodiscard]] auto SupportedAsymmetric() const noexcept
        -> List<asymmetric::Algorithm> final;
    [[nodiscard]] auto SupportedAsymmetricProviders() noexcept
        -> List<const Asymmetric*> final;
    [[nodiscard]] auto SupportedEllipticCurve() const noexcept
        -> List<asymmetric::Algorithm> final;
    [[nodiscard]] auto SupportedKDF() const noexcept -> List<crypto::KDF> final;
    [[nodiscard]] auto SupportedStreamingHash() const noexcept
        -> List<HashType> final;
    [[nodiscard]] auto SupportedStreamingKeyedHash() const noexcept
        -> List<HashType> final;

    explicit Botan(allocator_type alloc) noexcept;
    ~Botan() final;

private:
    // The tables own the key providers; the sorted lists only point at them.
    botan::AsymmetricTable asymmetric_;
    botan::EllipticTable elliptic_;
    std::pmr::vector<asymmetric::Algorithm> asymmetric_set_;
    std::pmr::vector<asymmetric::Algorithm> elliptic_set_;
    std::pmr::vector<const Asymmetric*> provider_set_;
    botan::XChaCha20 xchacha_;

    auto index() noexcept(false) -> void;
};
}  // namespace lumvex::crypto::provider
