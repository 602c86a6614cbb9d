#include "lumvex/v2/crypto/asymmetric/key/MLDSA.internal.hpp"

#include <utility>

#include "lumvex/v2/crypto/asymmetric/Factory.hpp"

namespace lumvex::crypto::asymmetric::key::internal
{
MLDSA::MLDSA(allocator_type alloc) noexcept
    : asymmetric::internal::Key(alloc)
{
}

auto MLDSA::Blank(allocator_type alloc) noexcept -> util::pmr::unique_ptr<MLDSA>
{
    return util::pmr::unique_ptr<MLDSA>{
        util::pmr::construct<MLDSA>(alloc, alloc)};
}

auto MLDSA::clone(allocator_type alloc) const noexcept
    -> util::pmr::unique_ptr<asymmetric::internal::Key>
{
    return Blank(alloc);
}

auto MLDSA::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto MLDSA::Null() noexcept -> const MLDSA&
{
    static auto blank = MLDSA{util::alloc::System()};

    return blank;
}

MLDSA::~MLDSA() = default;
}  // namespace lumvex::crypto::asymmetric::key::internal

namespace lumvex::crypto::asymmetric::key
{
MLDSA::MLDSA(
    util::pmr::unique_ptr<asymmetric::internal::Key> imp,
    allocator_type alloc) noexcept
    : asymmetric::Key(std::move(imp), alloc)
{
}

MLDSA::MLDSA(allocator_type alloc) noexcept
    : MLDSA(internal::MLDSA::Blank(alloc), alloc)
{
}

MLDSA::MLDSA(const MLDSA& rhs, allocator_type alloc) noexcept
    : asymmetric::Key(rhs, alloc)
{
}

MLDSA::MLDSA(MLDSA&& rhs) noexcept
    : asymmetric::Key(std::move(rhs))
{
}

MLDSA::MLDSA(MLDSA&& rhs, allocator_type alloc) noexcept
    : asymmetric::Key(std::move(rhs), alloc)
{
}

auto MLDSA::operator=(const MLDSA& rhs) noexcept -> MLDSA&
{
    asymmetric::Key::operator=(rhs);

    return *this;
}

auto MLDSA::operator=(MLDSA&& rhs) noexcept -> MLDSA&
{
    asymmetric::Key::operator=(std::move(rhs));

    return *this;
}

auto MLDSA::Blank() noexcept -> MLDSA&
{
    static auto blank = MLDSA{};

    return blank;
}

auto MLDSA::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

MLDSA::~MLDSA() = default;
}  // namespace lumvex::crypto::asymmetric::key

namespace lumvex::factory
{
auto MLDSAKey(
    const api::Session&,
    const crypto::provider::Asymmetric&,
    const protobuf::AsymmetricKey&,
    util::alloc::Strategy& alloc) noexcept -> crypto::asymmetric::key::MLDSA
{
    return crypto::asymmetric::key::MLDSA{alloc.result};
}

auto MLDSAKey(
    const api::Session&,
    const crypto::provider::Asymmetric&,
    const crypto::hd::Node&,
    Role,
    VersionNumber,
    const PasswordPrompt&,
    util::alloc::Strategy& alloc) noexcept -> crypto::asymmetric::key::MLDSA
{
    return crypto::asymmetric::key::MLDSA{alloc.result};
}

auto MLDSAKey(
    const api::Session&,
    const crypto::provider::Asymmetric&,
    Subtype,
    Role,
    VersionNumber,
    const crypto::Parameters&,
    const PasswordPrompt&,
    util::alloc::Strategy& alloc) noexcept -> crypto::asymmetric::key::MLDSA
{
    return crypto::asymmetric::key::MLDSA{alloc.result};
}
}  // namespace lumvex::factory
