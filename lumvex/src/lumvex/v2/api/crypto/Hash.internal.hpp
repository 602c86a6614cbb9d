#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "lumvex/crypto/Hasher.hpp"
#include "lumvex/crypto/Provider.hpp"
#include "lumvex/crypto/Types.hpp"
#include "lumvex/api/crypto/Hash.hpp"

namespace lumvex::crypto::provider
{
class Hash;
}  // namespace lumvex::crypto::provider

namespace lumvex::api::crypto
{
using HashProviderRef = const lumvex::crypto::provider::Hash*;
using HashProviderView = std::span<const HashProviderRef>;

// Up to five providers of one value, default first.
struct HashProviders
{
    std::array<HashProviderRef, 5> slots{};
    unsigned count{0};
};

auto all(const HashProviders& entry) noexcept -> HashProviderView;
// A sixth provider is an assertion failure.
auto emplace_back(HashProviders& entry, HashProviderRef provider) noexcept
    -> void;
}  // namespace lumvex::api::crypto

namespace lumvex::api::crypto::internal
{
// Every operation has a "no provider" answer, so a bare object is a working
// null front end.
class Hash : public util::pmr::Allocated
{
public:
    using HashType = lumvex::crypto::HashType;
    using KDFType = lumvex::crypto::KDF;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;
    [[nodiscard]] virtual auto clone(allocator_type alloc) const noexcept
        -> util::pmr::unique_ptr<Hash>;
    [[nodiscard]] virtual auto DefaultKDFProviderName(KDFType) const noexcept
        -> std::string_view;
    [[nodiscard]] virtual auto DefaultKeyedBasicProviderName(
        HashType) const noexcept -> std::string_view;
    [[nodiscard]] virtual auto DefaultKeyedStreamingProviderName(
        HashType) const noexcept -> std::string_view;
    [[nodiscard]] virtual auto DefaultNonKeyedBasicProviderName(
        HashType) const noexcept -> std::string_view;
    [[nodiscard]] virtual auto DefaultNonKeyedStreamingProviderName(
        HashType) const noexcept -> std::string_view;
    // One whole input hashed into the front of a plain buffer by the
    // provider that serves the type's one-shot hasher, without building one
    // where the provider can; the same digest and failures as that hasher.
    virtual auto Digest(HashType, ReadView input, WriteBuffer output)
        const noexcept -> bool;
    virtual auto HMAC(HashType, ReadView key, ReadView data, Writer&& out)
        const noexcept -> bool;
    [[nodiscard]] virtual auto Hasher(HashType, util::alloc::Strategy& alloc)
        const noexcept -> lumvex::crypto::hasher::Streaming;
    [[nodiscard]] virtual auto Hasher(
        HashType,
        ReadView key,
        std::size_t size,
        util::alloc::Strategy& alloc) const noexcept
        -> lumvex::crypto::hasher::Streaming;
    [[nodiscard]] virtual auto HasherBasic(
        HashType,
        util::alloc::Strategy& alloc) const noexcept
        -> lumvex::crypto::hasher::Basic;
    [[nodiscard]] virtual auto HasherBasic(
        HashType,
        ReadView key,
        std::size_t size,
        util::alloc::Strategy& alloc) const noexcept
        -> lumvex::crypto::hasher::Basic;
    [[nodiscard]] virtual auto KDF(
        KDFType,
        ReadView salt,
        std::uint64_t bytes,
        std::uint64_t N,
        std::uint64_t r,
        std::uint64_t p,
        util::alloc::Strategy& alloc) const noexcept
        -> lumvex::crypto::hasher::Basic;
    [[nodiscard]] virtual auto KDF(
        KDFType,
        HashType,
        ReadView salt,
        std::uint64_t bytes,
        std::uint64_t iterations,
        util::alloc::Strategy& alloc) const noexcept
        -> lumvex::crypto::hasher::Basic;
    [[nodiscard]] virtual auto KDFProviders(KDFType) const noexcept
        -> HashProviderView;
    [[nodiscard]] virtual auto KeyedBasicProviders(HashType) const noexcept
        -> HashProviderView;
    [[nodiscard]] virtual auto KeyedStreamingProviders(HashType) const noexcept
        -> HashProviderView;
    [[nodiscard]] virtual auto NonKeyedBasicProviders(HashType) const noexcept
        -> HashProviderView;
    [[nodiscard]] virtual auto NonKeyedStreamingProviders(
        HashType) const noexcept -> HashProviderView;

    explicit Hash(allocator_type alloc) noexcept;
    Hash(const Hash&) = delete;
    Hash(Hash&&) = delete;
    auto operator=(const Hash&) -> Hash& = delete;
    auto operator=(Hash&&) -> Hash& = delete;
    ~Hash() override = default;
};
}  // namespace lumvex::api::crypto::internal

namespace lumvex::factory
{
// Registers the providers in the order given (already sorted by priority)
// and logs which provider serves what.
auto HashAPI(
    std::span<const crypto::Provider* const> providers,
    util::alloc::Strategy alloc) noexcept
    -> util::pmr::unique_ptr<api::crypto::internal::Hash>;
}  // namespace lumvex::factory
