#include "lumvex/v2/crypto/asymmetric/key/Ed25519.internal.hpp"

#include <stdexcept>
#include <utility>

namespace lumvex::crypto::asymmetric::key::internal
{
Ed25519::Ed25519(allocator_type alloc) noexcept
    : asymmetric::internal::Key(alloc)
    , EllipticCurve(alloc)
    , HD(alloc)
{
}

auto Ed25519::Blank(allocator_type alloc) noexcept
    -> util::pmr::unique_ptr<Ed25519>
{
    return util::pmr::unique_ptr<Ed25519>{
        util::pmr::construct<Ed25519>(alloc, alloc)};
}

auto Ed25519::clone(allocator_type alloc) const noexcept
    -> util::pmr::unique_ptr<asymmetric::internal::Key>
{
    return Blank(alloc);
}

auto Ed25519::Expand(const PasswordPrompt&, allocator_type alloc) const
    noexcept(false) -> key::Ed25519
{
    return key::Ed25519{alloc};
}

auto Ed25519::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Ed25519::TweakPrivate(Tweak, const PasswordPrompt&, util::alloc::Strategy&)
    const noexcept(false) -> key::EllipticCurve
{
    throw std::invalid_argument{"incorrect key type"};
}

auto Ed25519::TweakPublic(Tweak, util::alloc::Strategy&) const noexcept(false)
    -> key::EllipticCurve
{
    throw std::invalid_argument{"incorrect key type"};
}

auto Ed25519::Null() noexcept -> const Ed25519&
{
    static auto blank = Ed25519{util::alloc::System()};

    return blank;
}

Ed25519::~Ed25519() = default;
}  // namespace lumvex::crypto::asymmetric::key::internal

namespace lumvex::crypto::asymmetric::key
{
Ed25519::Ed25519(
    util::pmr::unique_ptr<asymmetric::internal::Key> imp,
    allocator_type alloc) noexcept
    : HD(std::move(imp), alloc)
{
}

Ed25519::Ed25519(allocator_type alloc) noexcept
    : Ed25519(internal::Ed25519::Blank(alloc), alloc)
{
}

Ed25519::Ed25519(const Ed25519& rhs, allocator_type alloc) noexcept
    : HD(rhs, alloc)
{
}

Ed25519::Ed25519(Ed25519&& rhs) noexcept
    : HD(std::move(rhs))
{
}

Ed25519::Ed25519(Ed25519&& rhs, allocator_type alloc) noexcept
    : HD(std::move(rhs), alloc)
{
}

auto Ed25519::operator=(const Ed25519& rhs) noexcept -> Ed25519&
{
    HD::operator=(rhs);

    return *this;
}

auto Ed25519::operator=(Ed25519&& rhs) noexcept -> Ed25519&
{
    HD::operator=(std::move(rhs));

    return *this;
}

auto Ed25519::Blank() noexcept -> Ed25519&
{
    static auto blank = Ed25519{};

    return blank;
}

auto Ed25519::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

Ed25519::~Ed25519() = default;
}  // namespace lumvex::crypto::asymmetric::key
