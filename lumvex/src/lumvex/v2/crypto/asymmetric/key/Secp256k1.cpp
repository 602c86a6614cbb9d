#include "lumvex/v2/crypto/asymmetric/key/Secp256k1.internal.hpp"

#include <utility>

namespace lumvex::crypto::asymmetric::key::internal
{
Secp256k1::Secp256k1(allocator_type alloc) noexcept
    : asymmetric::internal::Key(alloc)
    , EllipticCurve(alloc)
    , HD(alloc)
{
}

auto Secp256k1::Blank(allocator_type alloc) noexcept
    -> util::pmr::unique_ptr<Secp256k1>
{
    return util::pmr::unique_ptr<Secp256k1>{
        util::pmr::construct<Secp256k1>(alloc, alloc)};
}

auto Secp256k1::clone(allocator_type alloc) const noexcept
    -> util::pmr::unique_ptr<asymmetric::internal::Key>
{
    return Blank(alloc);
}

auto Secp256k1::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Secp256k1::OBPP5Compress(
    const api::Session&,
    const PasswordPrompt&,
    util::alloc::Strategy& alloc) const noexcept(false) -> key::Secp256k1
{
    return key::Secp256k1{alloc.result};
}

auto Secp256k1::UncompressedPubkey() const noexcept -> ReadView
{
    return {};
}

auto Secp256k1::Null() noexcept -> const Secp256k1&
{
    static auto blank = Secp256k1{util::alloc::System()};

    return blank;
}

Secp256k1::~Secp256k1() = default;
}  // namespace lumvex::crypto::asymmetric::key::internal

namespace lumvex::crypto::asymmetric::key
{
Secp256k1::Secp256k1(
    util::pmr::unique_ptr<asymmetric::internal::Key> imp,
    allocator_type alloc) noexcept
    : HD(std::move(imp), alloc)
{
}

Secp256k1::Secp256k1(allocator_type alloc) noexcept
    : Secp256k1(internal::Secp256k1::Blank(alloc), alloc)
{
}

Secp256k1::Secp256k1(const Secp256k1& rhs, allocator_type alloc) noexcept
    : HD(rhs, alloc)
{
}

Secp256k1::Secp256k1(Secp256k1&& rhs) noexcept
    : HD(std::move(rhs))
{
}

Secp256k1::Secp256k1(Secp256k1&& rhs, allocator_type alloc) noexcept
    : HD(std::move(rhs), alloc)
{
}

auto Secp256k1::operator=(const Secp256k1& rhs) noexcept -> Secp256k1&
{
    HD::operator=(rhs);

    return *this;
}

auto Secp256k1::operator=(Secp256k1&& rhs) noexcept -> Secp256k1&
{
    HD::operator=(std::move(rhs));

    return *this;
}

auto Secp256k1::UncompressedPubkey() const noexcept -> ReadView
{
    return imp_->AsSecp256k1().UncompressedPubkey();
}

auto Secp256k1::Blank() noexcept -> Secp256k1&
{
    static auto blank = Secp256k1{};

    return blank;
}

auto Secp256k1::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

Secp256k1::~Secp256k1() = default;
}  // namespace lumvex::crypto::asymmetric::key
