#include "lumvex/v2/crypto/asymmetric/key/RSA.internal.hpp"

#include <utility>

#include "lumvex/v2/crypto/asymmetric/Factory.hpp"

namespace lumvex::crypto::asymmetric::key::internal
{
RSA::RSA(allocator_type alloc) noexcept
    : asymmetric::internal::Key(alloc)
{
}

auto RSA::Blank(allocator_type alloc) noexcept -> util::pmr::unique_ptr<RSA>
{
    return util::pmr::unique_ptr<RSA>{util::pmr::construct<RSA>(alloc, alloc)};
}

auto RSA::clone(allocator_type alloc) const noexcept
    -> util::pmr::unique_ptr<asymmetric::internal::Key>
{
    return Blank(alloc);
}

auto RSA::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto RSA::Null() noexcept -> const RSA&
{
    static auto blank = RSA{util::alloc::System()};

    return blank;
}

RSA::~RSA() = default;
}  // namespace lumvex::crypto::asymmetric::key::internal

namespace lumvex::crypto::asymmetric::key
{
RSA::RSA(
    util::pmr::unique_ptr<asymmetric::internal::Key> imp,
    allocator_type alloc) noexcept
    : asymmetric::Key(std::move(imp), alloc)
{
}

RSA::RSA(allocator_type alloc) noexcept
    : RSA(internal::RSA::Blank(alloc), alloc)
{
}

RSA::RSA(const RSA& rhs, allocator_type alloc) noexcept
    : asymmetric::Key(rhs, alloc)
{
}

RSA::RSA(RSA&& rhs) noexcept
    : asymmetric::Key(std::move(rhs))
{
}

RSA::RSA(RSA&& rhs, allocator_type alloc) noexcept
    : asymmetric::Key(std::move(rhs), alloc)
{
}

auto RSA::operator=(const RSA& rhs) noexcept -> RSA&
{
    asymmetric::Key::operator=(rhs);

    return *this;
}

auto RSA::operator=(RSA&& rhs) noexcept -> RSA&
{
    asymmetric::Key::operator=(std::move(rhs));

    return *this;
}

auto RSA::Blank() noexcept -> RSA&
{
    static auto blank = RSA{};

    return blank;
}

auto RSA::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

RSA::~RSA() = default;
}  // namespace lumvex::crypto::asymmetric::key

namespace lumvex::factory
{
auto RSAKey(
    const api::Session&,
    const crypto::provider::Asymmetric&,
    const protobuf::AsymmetricKey&,
    util::alloc::Strategy& alloc) noexcept -> crypto::asymmetric::key::RSA
{
    return crypto::asymmetric::key::RSA{alloc.result};
}

auto RSAKey(
    const api::Session&,
    const crypto::provider::Asymmetric&,
    Subtype,
    Role,
    VersionNumber,
    const crypto::Parameters&,
    const PasswordPrompt&,
    util::alloc::Strategy& alloc) noexcept -> crypto::asymmetric::key::RSA
{
    return crypto::asymmetric::key::RSA{alloc.result};
}
}  // namespace lumvex::factory
