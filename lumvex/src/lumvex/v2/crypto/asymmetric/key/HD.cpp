#include "lumvex/v2/crypto/asymmetric/key/HD.internal.hpp"

#include <utility>

#include "lumvex/api/Session.hpp"
#include "lumvex/crypto/hd/Seed.hpp"

namespace lumvex::crypto::asymmetric::key::internal
{
HD::HD(allocator_type alloc) noexcept
    : asymmetric::internal::Key(alloc)
    , EllipticCurve(alloc)
{
}

auto HD::Blank(allocator_type alloc) noexcept -> util::pmr::unique_ptr<HD>
{
    return util::pmr::unique_ptr<HD>{util::pmr::construct<HD>(alloc, alloc)};
}

auto HD::clone(allocator_type alloc) const noexcept
    -> util::pmr::unique_ptr<asymmetric::internal::Key>
{
    return Blank(alloc);
}

auto HD::ChildKey(
    const api::session::Crypto&,
    hd::Index,
    const PasswordPrompt&,
    util::alloc::Strategy& alloc) const noexcept -> key::HD
{
    return key::HD{alloc.result};
}

auto HD::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto HD::Seed() const noexcept -> const hd::Seed&
{
    return hd::Seed::Null();
}

auto HD::Xprv(const PasswordPrompt&, Writer&&) const noexcept -> bool
{
    return false;
}

auto HD::Xpub(const PasswordPrompt&, Writer&&) const noexcept -> bool
{
    return false;
}

auto HD::Null() noexcept -> const HD&
{
    static auto blank = HD{util::alloc::System()};

    return blank;
}

HD::~HD() = default;
}  // namespace lumvex::crypto::asymmetric::key::internal

namespace lumvex::crypto::asymmetric::key
{
auto HD::ChildKey(
    const api::Session& session,
    hd::Index index,
    const PasswordPrompt& reason) const noexcept -> HD
{
    auto alloc = util::alloc::Strategy{};

    return ChildKey(session, index, reason, alloc);
}

auto HD::ChildKey(
    const api::Session& session,
    hd::Index index,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) const noexcept -> HD
{
    return imp_->AsHd().ChildKey(session.Crypto(), index, reason, alloc);
}

HD::HD(
    util::pmr::unique_ptr<asymmetric::internal::Key> imp,
    allocator_type alloc) noexcept
    : EllipticCurve(std::move(imp), alloc)
{
}

HD::HD(allocator_type alloc) noexcept
    : HD(internal::HD::Blank(alloc), alloc)
{
}

HD::HD(const HD& rhs, allocator_type alloc) noexcept
    : EllipticCurve(rhs, alloc)
{
}

HD::HD(HD&& rhs) noexcept
    : EllipticCurve(std::move(rhs))
{
}

HD::HD(HD&& rhs, allocator_type alloc) noexcept
    : EllipticCurve(std::move(rhs), alloc)
{
}

auto HD::operator=(const HD& rhs) noexcept -> HD&
{
    EllipticCurve::operator=(rhs);

    return *this;
}

auto HD::operator=(HD&& rhs) noexcept -> HD&
{
    EllipticCurve::operator=(std::move(rhs));

    return *this;
}

auto HD::Blank() noexcept -> HD&
{
    static auto blank = HD{};

    return blank;
}

auto HD::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

HD::~HD() = default;
}  // namespace lumvex::crypto::asymmetric::key
