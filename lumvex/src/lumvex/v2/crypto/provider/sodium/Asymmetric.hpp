#pragma once

// The bases of the libsodium provider's asymmetric sub-providers, and the
// tables in which the provider owns them. A sub-provider serves exactly one
// algorithm; its name is the provider's.

#include <span>
#include <string_view>

#include <boost/container/flat_map.hpp>

#include "lumvex/v2/crypto/provider/AsymmetricPrivate.hpp"

namespace lumvex::crypto::provider::sodium
{
template <typename T>
using SubProviders = boost::container::flat_map<
    asymmetric::Algorithm,
    util::pmr::unique_ptr<T>,
    std::less<asymmetric::Algorithm>,
    std::pmr::polymorphic_allocator<
        std::pair<asymmetric::Algorithm, util::pmr::unique_ptr<T>>>>;
// Providers that only agree on secrets, and providers of elliptic curves.
using AsymmetricMap = SubProviders<provider::Asymmetric>;
using EllipticMap = SubProviders<provider::EllipticCurve>;

// Key agreement answers in the styles Default and X_only alike; any other
// style throws std::invalid_argument "unsupported secret style: <name>".
auto check_secret_style(SecretStyle style) noexcept(false) -> void;

class AsymmetricProvider : public AsymmetricPrivate
{
public:
    [[nodiscard]] auto Name() const noexcept -> std::string_view final
    {
        return "libsodium";
    }

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    ~AsymmetricProvider() override;

protected:
    AsymmetricProvider(
        asymmetric::Algorithm algorithm,
        std::span<const asymmetric::Subtype> subtypes,
        std::span<const SignatureFormat> signatures,
        allocator_type alloc) noexcept;
};

class EllipticProvider
    : public AsymmetricProvider
    , public EllipticCurve
{
public:
    // This object for its one algorithm, else null.
    [[nodiscard]] auto GetEllipticCurve(asymmetric::Algorithm algorithm)
        const noexcept -> const EllipticCurve* final;
    [[nodiscard]] auto SupportedEllipticCurve() const noexcept
        -> List<asymmetric::Algorithm> final;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    ~EllipticProvider() override;

protected:
    EllipticProvider(
        asymmetric::Algorithm algorithm,
        std::span<const asymmetric::Subtype> subtypes,
        std::span<const SignatureFormat> signatures,
        allocator_type alloc) noexcept;
};
}  // namespace lumvex::crypto::provider::sodium
