#include "lumvex/v2/crypto/provider/Symmetric.hpp"

namespace lumvex::crypto::provider
{
Symmetric::Symmetric(allocator_type alloc) noexcept
    : Provider(std::move(alloc))
{
}

Symmetric::~Symmetric() = default;

auto Symmetric::Null() noexcept -> const Symmetric&
{
    static const auto* null = util::pmr::construct<Symmetric>(
        util::alloc::Default{util::alloc::System()},
        util::alloc::Default{util::alloc::System()});
    return *null;
}

auto Symmetric::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Symmetric::Decrypt(
    const protobuf::Ciphertext&,
    const std::uint8_t*,
    std::size_t,
    std::uint8_t*) const noexcept -> bool
{
    return false;
}

auto Symmetric::DefaultMode() const noexcept -> symmetric::Algorithm
{
    return symmetric::Algorithm::invalid_symmetric_algorithm;
}

auto Symmetric::Encrypt(
    const std::uint8_t*,
    std::size_t,
    const std::uint8_t*,
    std::size_t,
    protobuf::Ciphertext&) const noexcept -> bool
{
    return false;
}

auto Symmetric::IvSize(symmetric::Algorithm) const noexcept -> std::size_t
{
    return 0;
}
auto Symmetric::KeySize(symmetric::Algorithm) const noexcept -> std::size_t
{
    return 0;
}
auto Symmetric::SaltSize(symmetric::Source) const noexcept -> std::size_t
{
    return 0;
}
auto Symmetric::TagSize(symmetric::Algorithm) const noexcept -> std::size_t
{
    return 0;
}

SymmetricPrivate::SymmetricPrivate() noexcept
    : Provider({})
    , Symmetric({})
{
}

SymmetricPrivate::~SymmetricPrivate() = default;
}  // namespace lumvex::crypto::provider
