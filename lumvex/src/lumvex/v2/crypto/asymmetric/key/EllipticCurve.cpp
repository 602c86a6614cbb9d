#include "lumvex/v2/crypto/asymmetric/key/EllipticCurve.internal.hpp"

#include <utility>

namespace lumvex::crypto::asymmetric::key::internal
{
EllipticCurve::EllipticCurve(allocator_type alloc) noexcept
    : asymmetric::internal::Key(alloc)
{
}

auto EllipticCurve::Blank(allocator_type alloc) noexcept
    -> util::pmr::unique_ptr<EllipticCurve>
{
    return util::pmr::unique_ptr<EllipticCurve>{
        util::pmr::construct<EllipticCurve>(alloc, alloc)};
}

auto EllipticCurve::clone(allocator_type alloc) const noexcept
    -> util::pmr::unique_ptr<asymmetric::internal::Key>
{
    return Blank(alloc);
}

auto EllipticCurve::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto EllipticCurve::SignRecoverable(
    HashType,
    ReadView,
    const PasswordPrompt&,
    Writer&&,
    Writer&&,
    Writer&&) const noexcept -> bool
{
    return false;
}

auto EllipticCurve::Null() noexcept -> const EllipticCurve&
{
    static auto blank = EllipticCurve{util::alloc::System()};

    return blank;
}

EllipticCurve::~EllipticCurve() = default;
}  // namespace lumvex::crypto::asymmetric::key::internal

namespace lumvex::crypto::asymmetric::key
{
EllipticCurve::EllipticCurve(
    util::pmr::unique_ptr<asymmetric::internal::Key> imp,
    allocator_type alloc) noexcept
    : asymmetric::Key(std::move(imp), alloc)
{
}

EllipticCurve::EllipticCurve(allocator_type alloc) noexcept
    : EllipticCurve(internal::EllipticCurve::Blank(alloc), alloc)
{
}

EllipticCurve::EllipticCurve(
    const EllipticCurve& rhs,
    allocator_type alloc) noexcept
    : asymmetric::Key(rhs, alloc)
{
}

EllipticCurve::EllipticCurve(EllipticCurve&& rhs) noexcept
    : asymmetric::Key(std::move(rhs))
{
}

EllipticCurve::EllipticCurve(EllipticCurve&& rhs, allocator_type alloc) noexcept
    : asymmetric::Key(std::move(rhs), alloc)
{
}

auto EllipticCurve::operator=(const EllipticCurve& rhs) noexcept
    -> EllipticCurve&
{
    asymmetric::Key::operator=(rhs);

    return *this;
}

auto EllipticCurve::operator=(EllipticCurve&& rhs) noexcept -> EllipticCurve&
{
    asymmetric::Key::operator=(std::move(rhs));

    return *this;
}

auto EllipticCurve::Blank() noexcept -> EllipticCurve&
{
    static auto blank = EllipticCurve{};

    return blank;
}

auto EllipticCurve::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

EllipticCurve::~EllipticCurve() = default;
}  // namespace lumvex::crypto::asymmetric::key
