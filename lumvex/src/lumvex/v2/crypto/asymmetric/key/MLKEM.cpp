#include "lumvex/v2/crypto/asymmetric/key/MLKEM.internal.hpp"

#include <utility>

#include "lumvex/v2/crypto/asymmetric/Factory.hpp"

namespace lumvex::crypto::asymmetric::key::internal
{
MLKEM::MLKEM(allocator_type alloc) noexcept
    : asymmetric::internal::Key(alloc)
{
}

auto MLKEM::Blank(allocator_type alloc) noexcept -> util::pmr::unique_ptr<MLKEM>
{
    return util::pmr::unique_ptr<MLKEM>{
        util::pmr::construct<MLKEM>(alloc, alloc)};
}

auto MLKEM::clone(allocator_type alloc) const noexcept
    -> util::pmr::unique_ptr<asymmetric::internal::Key>
{
    return Blank(alloc);
}

auto MLKEM::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto MLKEM::Null() noexcept -> const MLKEM&
{
    static auto blank = MLKEM{util::alloc::System()};

    return blank;
}

MLKEM::~MLKEM() = default;
}  // namespace lumvex::crypto::asymmetric::key::internal

namespace lumvex::crypto::asymmetric::key
{
MLKEM::MLKEM(
    util::pmr::unique_ptr<asymmetric::internal::Key> imp,
    allocator_type alloc) noexcept
    : asymmetric::Key(std::move(imp), alloc)
{
}

MLKEM::MLKEM(allocator_type alloc) noexcept
    : MLKEM(internal::MLKEM::Blank(alloc), alloc)
{
}

MLKEM::MLKEM(const MLKEM& rhs, allocator_type alloc) noexcept
    : asymmetric::Key(rhs, alloc)
{
}

MLKEM::MLKEM(MLKEM&& rhs) noexcept
    : asymmetric::Key(std::move(rhs))
{
}

MLKEM::MLKEM(MLKEM&& rhs, allocator_type alloc) noexcept
    : asymmetric::Key(std::move(rhs), alloc)
{
}

auto MLKEM::operator=(const MLKEM& rhs) noexcept -> MLKEM&
{
    asymmetric::Key::operator=(rhs);

    return *this;
}

auto MLKEM::operator=(MLKEM&& rhs) noexcept -> MLKEM&
{
    asymmetric::Key::operator=(std::move(rhs));

    return *this;
}

auto MLKEM::Blank() noexcept -> MLKEM&
{
    static auto blank = MLKEM{};

    return blank;
}

auto MLKEM::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

MLKEM::~MLKEM() = default;
}  // namespace lumvex::crypto::asymmetric::key

namespace lumvex::factory
{
auto MLKEMKey(
    const api::Session&,
    const crypto::provider::Asymmetric&,
    const protobuf::AsymmetricKey&,
    util::alloc::Strategy& alloc) noexcept -> crypto::asymmetric::key::MLKEM
{
    return crypto::asymmetric::key::MLKEM{alloc.result};
}

auto MLKEMKey(
    const api::Session&,
    const crypto::provider::Asymmetric&,
    const crypto::hd::Node&,
    Role,
    VersionNumber,
    const PasswordPrompt&,
    util::alloc::Strategy& alloc) noexcept -> crypto::asymmetric::key::MLKEM
{
    return crypto::asymmetric::key::MLKEM{alloc.result};
}

auto MLKEMKey(
    const api::Session&,
    const crypto::provider::Asymmetric&,
    Subtype,
    Role,
    VersionNumber,
    const crypto::Parameters&,
    const PasswordPrompt&,
    util::alloc::Strategy& alloc) noexcept -> crypto::asymmetric::key::MLKEM
{
    return crypto::asymmetric::key::MLKEM{alloc.result};
}
}  // namespace lumvex::factory
