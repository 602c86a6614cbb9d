#include "lumvex/v2/crypto/provider/sodium/Asymmetric.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace lumvex::crypto::provider::sodium
{
auto check_secret_style(SecretStyle style) noexcept(false) -> void
{
    if ((SecretStyle::Default != style) && (SecretStyle::X_only != style)) {
        throw std::invalid_argument{
            "unsupported secret style: " + std::string{print(style)}};
    }
}

AsymmetricProvider::AsymmetricProvider(
    asymmetric::Algorithm algorithm,
    std::span<const asymmetric::Subtype> subtypes,
    std::span<const SignatureFormat> signatures,
    allocator_type alloc) noexcept
    : Provider(alloc)
    , Asymmetric(alloc)
    , AsymmetricPrivate(algorithm, subtypes, signatures, alloc)
{
}

AsymmetricProvider::~AsymmetricProvider() = default;

auto AsymmetricProvider::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

EllipticProvider::EllipticProvider(
    asymmetric::Algorithm algorithm,
    std::span<const asymmetric::Subtype> subtypes,
    std::span<const SignatureFormat> signatures,
    allocator_type alloc) noexcept
    : Provider(alloc)
    , Asymmetric(alloc)
    , AsymmetricProvider(algorithm, subtypes, signatures, alloc)
    , EllipticCurve(alloc)
{
}

EllipticProvider::~EllipticProvider() = default;

auto EllipticProvider::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto EllipticProvider::GetEllipticCurve(
    asymmetric::Algorithm algorithm) const noexcept -> const EllipticCurve*
{
    const auto supported = SupportedAsymmetric();
    return std::binary_search(supported.begin(), supported.end(), algorithm)
               ? this
               : nullptr;
}

auto EllipticProvider::SupportedEllipticCurve() const noexcept
    -> List<asymmetric::Algorithm>
{
    return SupportedAsymmetric();
}
}  // namespace lumvex::crypto::provider::sodium
