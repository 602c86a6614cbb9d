#pragma once

#include <memory>
#include <span>

#include "lumvex/api/Crypto.hpp"
#include "lumvex/crypto/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::api
{
class Settings;
}  // namespace lumvex::api

namespace lumvex::crypto::provider
{
class Asymmetric;
class EllipticCurve;
class StreamCipher;
class Symmetric;
}  // namespace lumvex::crypto::provider

namespace lumvex::api::internal
{
class Factory;

// The crypto service as the library sees it: the provider of an algorithm,
// picked by priority. A lookup nobody serves gives the null provider of its
// kind, or an empty list; it is never an error.
class Crypto : virtual public api::Crypto
{
public:
    template <typename T>
    using Providers = std::span<const T* const>;
    using Algorithm = lumvex::crypto::asymmetric::Algorithm;
    using Subtype = lumvex::crypto::asymmetric::Subtype;
    using SymmetricAlgorithm = lumvex::crypto::symmetric::Algorithm;

    // The first provider for the algorithm and subtype that signs in format.
    [[nodiscard]] virtual auto AsymmetricProvider(
        Algorithm algorithm,
        Subtype subtype,
        lumvex::crypto::SignatureFormat format) const noexcept
        -> const lumvex::crypto::provider::Asymmetric& = 0;
    // The same for the format a key of the newest version signs with.
    [[nodiscard]] auto AsymmetricProvider(Algorithm algorithm, Subtype subtype)
        const noexcept -> const lumvex::crypto::provider::Asymmetric&;
    [[nodiscard]] virtual auto AsymmetricProviders(
        Algorithm algorithm,
        Subtype subtype) const noexcept
        -> Providers<lumvex::crypto::provider::Asymmetric> = 0;
    [[nodiscard]] virtual auto EllipticProvider(
        Algorithm algorithm,
        Subtype subtype) const noexcept
        -> const lumvex::crypto::provider::EllipticCurve& = 0;
    [[nodiscard]] virtual auto EllipticProviders(
        Algorithm algorithm,
        Subtype subtype) const noexcept
        -> Providers<lumvex::crypto::provider::EllipticCurve> = 0;
    [[nodiscard]] virtual auto StreamCipherProvider(
        SymmetricAlgorithm algorithm) const noexcept
        -> const lumvex::crypto::provider::StreamCipher& = 0;
    [[nodiscard]] virtual auto StreamCipherProviders(
        SymmetricAlgorithm algorithm) const noexcept
        -> Providers<lumvex::crypto::provider::StreamCipher> = 0;
    [[nodiscard]] virtual auto SymmetricProvider(SymmetricAlgorithm algorithm)
        const noexcept -> const lumvex::crypto::provider::Symmetric& = 0;
    // Completes the front ends and the asymmetric providers once the object
    // factory exists; called once.
    virtual auto Init(
        const std::shared_ptr<const api::internal::Factory>& factory) noexcept
        -> void = 0;

    ~Crypto() override = default;
};
}  // namespace lumvex::api::internal

namespace lumvex::factory
{
// Creates every provider and front end; settings is the main settings file
// and must outlive the result.
auto CryptoAPI(
    const api::Settings& settings,
    util::alloc::Strategy& alloc) noexcept
    -> std::unique_ptr<api::internal::Crypto>;
}  // namespace lumvex::factory
