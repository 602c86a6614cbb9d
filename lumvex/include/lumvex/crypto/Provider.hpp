#pragma once

// The common base of every crypto provider: which algorithms it serves and
// the getters that hand out the interfaces doing the work. Every answer has
// a harmless default so a provider overrides only what it implements. Lists
// are sorted ascending, hold no duplicates and live as long as the provider.

#include <cstdint>
#include <span>
#include <string_view>

#include "lumvex/crypto/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::api::crypto
{
class Util;
}  // namespace lumvex::api::crypto

namespace lumvex::crypto::provider
{
class Asymmetric;
class EllipticCurve;
class Hash;
class StreamCipher;
class Symmetric;
}  // namespace lumvex::crypto::provider

namespace lumvex::crypto
{
class Provider : public util::pmr::Allocated
{
public:
    template <typename T>
    using List = std::span<const T>;

    [[nodiscard]] virtual auto GetAsymmetric(
        asymmetric::Algorithm) const noexcept -> const provider::Asymmetric*;
    [[nodiscard]] virtual auto GetBasicHash(HashType) const noexcept
        -> const provider::Hash*;
    [[nodiscard]] virtual auto GetBasicKeyedHash(HashType) const noexcept
        -> const provider::Hash*;
    [[nodiscard]] virtual auto GetEllipticCurve(
        asymmetric::Algorithm) const noexcept -> const provider::EllipticCurve*;
    [[nodiscard]] virtual auto GetHash() const noexcept
        -> const provider::Hash*;
    [[nodiscard]] virtual auto GetKDF(KDF) const noexcept
        -> const provider::Hash*;
    [[nodiscard]] virtual auto GetStreamCipher(
        symmetric::Algorithm) const noexcept -> const provider::StreamCipher*;
    [[nodiscard]] virtual auto GetStreamingHash(HashType) const noexcept
        -> const provider::Hash*;
    [[nodiscard]] virtual auto GetStreamingKeyedHash(HashType) const noexcept
        -> const provider::Hash*;
    [[nodiscard]] virtual auto GetSymmetric() const noexcept
        -> const provider::Symmetric*;
    [[nodiscard]] virtual auto GetUtil() const noexcept
        -> const api::crypto::Util*;
    [[nodiscard]] virtual auto Name() const noexcept -> std::string_view;
    [[nodiscard]] virtual auto Priority() const noexcept -> std::int32_t;
    [[nodiscard]] virtual auto SupportedAsymmetric() const noexcept
        -> List<asymmetric::Algorithm>;
    [[nodiscard]] virtual auto SupportedBasicHash() const noexcept
        -> List<HashType>;
    [[nodiscard]] virtual auto SupportedBasicKeyedHash() const noexcept
        -> List<HashType>;
    [[nodiscard]] virtual auto SupportedEllipticCurve() const noexcept
        -> List<asymmetric::Algorithm>;
    [[nodiscard]] virtual auto SupportedKDF() const noexcept -> List<KDF>;
    [[nodiscard]] virtual auto SupportedStreamCipher() const noexcept
        -> List<symmetric::Algorithm>;
    [[nodiscard]] virtual auto SupportedStreamingHash() const noexcept
        -> List<HashType>;
    [[nodiscard]] virtual auto SupportedStreamingKeyedHash() const noexcept
        -> List<HashType>;
    [[nodiscard]] virtual auto SupportedSymmetric() const noexcept
        -> List<symmetric::Algorithm>;
    [[nodiscard]] virtual auto SupportedAsymmetricProviders() noexcept
        -> List<const provider::Asymmetric*>;

    Provider(const Provider&) = delete;
    Provider(Provider&&) = delete;
    auto operator=(const Provider&) -> Provider& = delete;
    auto operator=(Provider&&) -> Provider& = delete;
    ~Provider() override;

protected:
    explicit Provider(allocator_type alloc) noexcept;
};
}  // namespace lumvex::crypto

namespace lumvex::api::crypto::internal
{
class Util;
}  // namespace lumvex::api::crypto::internal

namespace lumvex::api::crypto
{
// Random bytes, offered by providers through GetUtil().
class Util
{
public:
    [[nodiscard]] virtual auto InternalUtil() const noexcept
        -> const internal::Util& = 0;
    virtual auto RandomizeMemory(void* destination, std::size_t size)
        const noexcept -> bool = 0;
    [[nodiscard]] virtual auto InternalUtil() noexcept -> internal::Util& = 0;

    Util() = default;
    Util(const Util&) = delete;
    Util(Util&&) = delete;
    auto operator=(const Util&) -> Util& = delete;
    auto operator=(Util&&) -> Util& = delete;
    virtual ~Util() = default;
};
}  // namespace lumvex::api::crypto
