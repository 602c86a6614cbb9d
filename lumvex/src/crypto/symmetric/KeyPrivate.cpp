#include "crypto/symmetric/KeyPrivate.hpp"

#include "lumvex/util/Writer.hpp"

namespace lumvex::crypto::symmetric
{
KeyPrivate::KeyPrivate(allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
{
}

KeyPrivate::KeyPrivate(const KeyPrivate&, allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
{
}

auto KeyPrivate::ChangePassword(
    const base::Secret&,
    const PasswordPrompt&) noexcept -> bool
{
    return false;
}

auto KeyPrivate::clone(allocator_type alloc) const noexcept(false)
    -> KeyPrivate*
{
    return util::pmr::construct<KeyPrivate>(alloc, *this, alloc);
}

auto KeyPrivate::Decrypt(
    const protobuf::Ciphertext&,
    Writer&&,
    const PasswordPrompt&) const noexcept -> bool
{
    return false;
}

auto KeyPrivate::Decrypt(ReadView, Writer&&, const PasswordPrompt&)
    const noexcept -> bool
{
    return false;
}

auto KeyPrivate::Encrypt(
    ReadView,
    protobuf::Ciphertext&,
    const PasswordPrompt&,
    bool,
    ReadView) const noexcept -> bool
{
    return false;
}

auto KeyPrivate::Encrypt(
    ReadView,
    Algorithm,
    protobuf::Ciphertext&,
    const PasswordPrompt&,
    bool,
    ReadView) const noexcept -> bool
{
    return false;
}

auto KeyPrivate::Encrypt(
    ReadView,
    Writer&&,
    Algorithm,
    bool,
    ReadView,
    const PasswordPrompt&) const noexcept -> bool
{
    return false;
}

auto KeyPrivate::Encrypt(
    ReadView,
    Writer&&,
    bool,
    ReadView,
    const PasswordPrompt&) const noexcept -> bool
{
    return false;
}

auto KeyPrivate::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto KeyPrivate::ID(const PasswordPrompt&) const noexcept -> base::Identifier
{
    return base::Identifier::Null();
}

auto KeyPrivate::IsValid() const noexcept -> bool
{
    return false;
}

auto KeyPrivate::RawKey(base::Secret&, const PasswordPrompt&) const noexcept
    -> bool
{
    return false;
}

auto KeyPrivate::Serialize(protobuf::SymmetricKey&) const noexcept -> bool
{
    return false;
}

auto KeyPrivate::Unlock(const PasswordPrompt&) const noexcept -> bool
{
    return false;
}

auto KeyPrivate::Version() const noexcept -> VersionNumber
{
    return 0;
}

KeyPrivate::~KeyPrivate() = default;
}  // namespace lumvex::crypto::symmetric
