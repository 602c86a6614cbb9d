#include "lumvex/v2/crypto/provider/Asymmetric.hpp"

namespace lumvex::crypto::provider
{
namespace
{
auto system() noexcept -> util::alloc::Default
{
    return util::alloc::Default{util::alloc::System()};
}
}  // namespace

Asymmetric::Asymmetric(allocator_type alloc) noexcept
    : Provider(std::move(alloc))
{
}

Asymmetric::~Asymmetric() = default;

auto Asymmetric::Null() noexcept -> const Asymmetric&
{
    static const auto* null =
        util::pmr::construct<Asymmetric>(system(), system());
    return *null;
}

auto Asymmetric::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Asymmetric::SupportedSignatures(asymmetric::Algorithm) const noexcept
    -> List<SignatureFormat>
{
    return {};
}

auto Asymmetric::SupportedSubtypes(asymmetric::Algorithm) const noexcept
    -> List<asymmetric::Subtype>
{
    return {};
}

auto Asymmetric::Init() noexcept -> void {}

EllipticCurve::EllipticCurve(allocator_type alloc) noexcept
    : Provider(alloc)
    , Asymmetric(alloc)
{
}

EllipticCurve::~EllipticCurve() = default;

auto EllipticCurve::Null() noexcept -> const EllipticCurve&
{
    static const auto* null =
        util::pmr::construct<EllipticCurve>(system(), system());
    return *null;
}

auto EllipticCurve::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}
}  // namespace lumvex::crypto::provider
