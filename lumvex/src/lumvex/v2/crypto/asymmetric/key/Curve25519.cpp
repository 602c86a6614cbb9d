#include "lumvex/v2/crypto/asymmetric/key/Curve25519.internal.hpp"

#include <utility>

namespace lumvex::crypto::asymmetric::key::internal
{
Curve25519::Curve25519(allocator_type alloc) noexcept
    : asymmetric::internal::Key(alloc)
{
}

auto Curve25519::Blank(allocator_type alloc) noexcept
    -> util::pmr::unique_ptr<Curve25519>
{
    return util::pmr::unique_ptr<Curve25519>{
        util::pmr::construct<Curve25519>(alloc, alloc)};
}

auto Curve25519::clone(allocator_type alloc) const noexcept
    -> util::pmr::unique_ptr<asymmetric::internal::Key>
{
    return Blank(alloc);
}

auto Curve25519::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Curve25519::Null() noexcept -> const Curve25519&
{
    static auto blank = Curve25519{util::alloc::System()};

    return blank;
}

Curve25519::~Curve25519() = default;
}  // namespace lumvex::crypto::asymmetric::key::internal

namespace lumvex::crypto::asymmetric::key
{
Curve25519::Curve25519(
    util::pmr::unique_ptr<asymmetric::internal::Key> imp,
    allocator_type alloc) noexcept
    : asymmetric::Key(std::move(imp), alloc)
{
}

Curve25519::Curve25519(allocator_type alloc) noexcept
    : Curve25519(internal::Curve25519::Blank(alloc), alloc)
{
}

Curve25519::Curve25519(const Curve25519& rhs, allocator_type alloc) noexcept
    : asymmetric::Key(rhs, alloc)
{
}

Curve25519::Curve25519(Curve25519&& rhs) noexcept
    : asymmetric::Key(std::move(rhs))
{
}

Curve25519::Curve25519(Curve25519&& rhs, allocator_type alloc) noexcept
    : asymmetric::Key(std::move(rhs), alloc)
{
}

auto Curve25519::operator=(const Curve25519& rhs) noexcept -> Curve25519&
{
    asymmetric::Key::operator=(rhs);

    return *this;
}

auto Curve25519::operator=(Curve25519&& rhs) noexcept -> Curve25519&
{
    asymmetric::Key::operator=(std::move(rhs));

    return *this;
}

auto Curve25519::Blank() noexcept -> Curve25519&
{
    static auto blank = Curve25519{};

    return blank;
}

auto Curve25519::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

Curve25519::~Curve25519() = default;
}  // namespace lumvex::crypto::asymmetric::key
