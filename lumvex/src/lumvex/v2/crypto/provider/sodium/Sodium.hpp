#pragma once

#include <cstdint>
#include <memory_resource>
#include <vector>

#include "lumvex/v2/crypto/Hasher.internal.hpp"
#include "lumvex/v2/crypto/provider/Util.internal.hpp"
#include "lumvex/v2/crypto/provider/Hash.hpp"
#include "lumvex/v2/crypto/provider/StreamCipher.hpp"
#include "lumvex/v2/crypto/provider/Symmetric.hpp"
#include "lumvex/v2/crypto/provider/sodium/Asymmetric.hpp"

namespace lumvex::api
{
class Crypto;
}  // namespace lumvex::api

namespace lumvex::crypto::provider::sodium
{
// XChaCha20 keystream blocks as libsodium defines them.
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

    explicit XChaCha20(allocator_type alloc) noexcept;
    ~XChaCha20() final = default;
};
}  // namespace lumvex::crypto::provider::sodium

namespace lumvex::crypto::provider
{
// The provider built on libsodium: one-shot SHA-2 and BLAKE2b, keyed BLAKE2b
// and SipHash, HMAC-SHA-2, scrypt, XChaCha20, random bytes, and through the
// sub-providers it owns Ed25519 (also an elliptic curve) and Curve25519.
class Sodium final
    : public api::crypto::internal::Util
    , public HashPrivate
    , public SymmetricPrivate
{
public:
    static auto randomize(void* destination, std::size_t size) noexcept -> void;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;
    [[nodiscard]] auto RandomizeMemory(void* destination, std::size_t size)
        const noexcept -> bool final;
    [[nodiscard]] auto CanHMAC() const noexcept -> List<HashType> final;
    auto Decrypt(
        const protobuf::Ciphertext& input,
        const std::uint8_t* key,
        std::size_t keySize,
        std::uint8_t* plaintext) const noexcept -> bool final;
    [[nodiscard]] auto DefaultMode() const noexcept
        -> symmetric::Algorithm final;
    auto Encrypt(
        const std::uint8_t* input,
        std::size_t inputSize,
        const std::uint8_t* key,
        std::size_t keySize,
        protobuf::Ciphertext& output) const noexcept -> bool final;
    [[nodiscard]] auto IvSize(symmetric::Algorithm mode) const noexcept
        -> std::size_t final;
    [[nodiscard]] auto KeySize(symmetric::Algorithm mode) const noexcept
        -> std::size_t final;
    [[nodiscard]] auto SaltSize(symmetric::Source type) const noexcept
        -> std::size_t final;
    [[nodiscard]] auto TagSize(symmetric::Algorithm mode) const noexcept
        -> std::size_t final;
    [[nodiscard]] auto SupportedSymmetric() const noexcept
        -> List<symmetric::Algorithm> final;
    // The sub-provider of the algorithm, else null.
    [[nodiscard]] auto GetAsymmetric(asymmetric::Algorithm) const noexcept
        -> const Asymmetric* final;
    [[nodiscard]] auto GetEllipticCurve(asymmetric::Algorithm) const noexcept
        -> const EllipticCurve* final;
    [[nodiscard]] auto GetStreamCipher(symmetric::Algorithm) const noexcept
        -> const StreamCipher* final;
    [[nodiscard]] auto GetUtil() const noexcept
        -> const api::crypto::Util* final
    {
        return this;
    }
    auto Digest(HashType type, ReadView input, WriteBuffer output)
        const noexcept -> bool final;
    auto HMAC(HashType type, ReadView key, ReadView input, Writer&& output)
        const noexcept -> bool final;
    [[nodiscard]] auto HasherBasic(HashType type) const noexcept
        -> hasher::Basic final;
    [[nodiscard]] auto HasherBasic(
        HashType type,
        ReadView key,
        std::size_t size) const noexcept -> hasher::Basic final;
    using Hash::KDF;
    [[nodiscard]] auto KDF(
        crypto::KDF kdf,
        ReadView salt,
        std::size_t bytes,
        std::uint64_t N,
        std::uint64_t r,
        std::uint64_t p,
        util::alloc::Strategy& alloc) const noexcept -> hasher::Basic final;
    [[nodiscard]] auto Name() const noexcept -> std::string_view final
    {
        return "libsodium";
    }
    [[nodiscard]] auto SupportedBasicHash() const noexcept
        -> List<HashType> final;
    [[nodiscard]] auto SupportedBasicKeyedHash() const noexcept
        -> List<HashType> final;
    [[nodiscard]] auto SupportedKDF() const noexcept -> List<crypto::KDF> final;
    [[nodiscard]] auto SupportedStreamCipher() const noexcept
        -> List<symmetric::Algorithm> final;
    [[nodiscard]] auto SupportedAsymmetric() const noexcept
        -> List<asymmetric::Algorithm> final;
    [[nodiscard]] auto SupportedEllipticCurve() const noexcept
        -> List<asymmetric::Algorithm> final;
    [[nodiscard]] auto SupportedAsymmetricProviders() noexcept
        -> List<const Asymmetric*> final;

    // Ends the process when libsodium cannot start; throws when a
    // sub-provider registers twice.
    Sodium(const api::Crypto& crypto, allocator_type alloc) noexcept(false);
    ~Sodium() final;

private:
    template <typename T>
    using Sorted = std::pmr::vector<T>;

    sodium::AsymmetricMap asymmetric_;
    sodium::EllipticMap elliptic_;
    // Sorted, without duplicates: the keys of the asymmetric map, the keys
    // of the elliptic map, and every sub-provider once.
    Sorted<asymmetric::Algorithm> supported_asymmetric_;
    Sorted<asymmetric::Algorithm> supported_elliptic_;
    Sorted<const Asymmetric*> providers_;
    sodium::XChaCha20 xchacha_;
};
}  // namespace lumvex::crypto::provider
