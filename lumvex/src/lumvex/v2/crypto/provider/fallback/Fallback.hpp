#pragma once

#include <cstdint>
#include <optional>

#include "lumvex/v2/crypto/Hasher.internal.hpp"
#include "lumvex/v2/crypto/provider/Hash.hpp"

namespace lumvex::crypto::provider
{
class FallbackPrivate;

// Serves the one hash no library offers: the 32-bit MurmurHash3, keyed by
// its 4-byte little-endian seed.
class Fallback final : public HashPrivate
{
public:
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;
    [[nodiscard]] auto Hasher(HashType type) const noexcept
        -> hasher::Streaming final;
    [[nodiscard]] auto HasherBasic(
        HashType type,
        ReadView key,
        std::size_t size) const noexcept -> hasher::Basic final;
    [[nodiscard]] auto Name() const noexcept -> std::string_view final
    {
        return "fallback";
    }
    [[nodiscard]] auto SupportedBasicHash() const noexcept
        -> List<HashType> final;
    [[nodiscard]] auto SupportedBasicKeyedHash() const noexcept
        -> List<HashType> final;
    [[nodiscard]] auto SupportedStreamingHash() const noexcept
        -> List<HashType> final;
    [[nodiscard]] auto SupportedStreamingKeyedHash() const noexcept
        -> List<HashType> final;

    explicit Fallback(allocator_type alloc) noexcept;
    ~Fallback() final;

private:
    util::pmr::unique_ptr<FallbackPrivate> imp_;
};
}  // namespace lumvex::crypto::provider

namespace lumvex::crypto::provider::fallback
{
class Murmur3 final : public hasher::internal::Basic
{
public:
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept
        -> util::pmr::unique_ptr<hasher::internal::Basic> final;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;
    [[nodiscard]] auto IsValid() const noexcept -> bool final { return true; }
    auto operator()(ReadView input, Writer&& output) noexcept -> bool final;
    auto Reset(std::optional<ReadView> key) noexcept -> bool final;

    // Throws std::runtime_error "invalid key size" unless key is 4 bytes.
    Murmur3(ReadView key, allocator_type alloc) noexcept(false);
    Murmur3(std::uint32_t seed, allocator_type alloc) noexcept;
    ~Murmur3() final = default;

private:
    std::uint32_t seed_{0};
};
}  // namespace lumvex::crypto::provider::fallback
