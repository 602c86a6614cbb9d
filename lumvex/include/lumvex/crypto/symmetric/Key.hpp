#pragma once

// A password-protected symmetric key. The key material is held in memory
// only once a password has unlocked it; at rest it exists only wrapped under
// a key derived from the user's password (Argon2i over the key's salt). Keys
// are made by the session's symmetric-key service or its factory; the
// encrypting and serialising operations are on the internal interface
// (Internal()).

#include <cstdint>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex
{
class PasswordPrompt;

using VersionNumber = std::uint32_t;
}  // namespace lumvex

namespace lumvex::base
{
class Secret;
}  // namespace lumvex::base

namespace lumvex::crypto::symmetric
{
namespace internal
{
class Key;
}  // namespace internal

class KeyPrivate;

class Key : virtual public util::alloc::Aware
{
public:
    // Rewraps the key material under newPassword; reason must unlock the
    // key with the current password. The salt stays. False when the key is
    // blank, does not unlock or cannot be rewrapped; a key whose rewrap
    // failed must not be stored.
    auto ChangePassword(
        const base::Secret& newPassword,
        const PasswordPrompt& reason) noexcept -> bool;
    [[nodiscard]] auto get_allocator() const noexcept -> allocator_type final;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;
    // The identifier of the key material (unlocking the key on first use);
    // the null identifier for a blank key or one that does not unlock.
    [[nodiscard]] auto ID(const PasswordPrompt& reason) const noexcept
        -> base::Identifier;
    [[nodiscard]] auto Internal() const noexcept -> const internal::Key&;
    [[nodiscard]] auto Internal() noexcept -> internal::Key&;
    // False for the blank key made by a failed factory call.
    [[nodiscard]] auto IsValid() const noexcept -> bool;
    // True when the key material is in memory afterwards. A wrong password
    // leaves the key locked.
    auto Unlock(const PasswordPrompt& reason) const noexcept -> bool;
    // 0 for a blank key.
    [[nodiscard]] auto Version() const noexcept -> VersionNumber;

    auto swap(Key& rhs) noexcept -> void;

    // Adopts imp, which lives on its own allocator; null ends the process.
    explicit Key(KeyPrivate* imp) noexcept;
    // A blank key.
    explicit Key(allocator_type alloc = {}) noexcept;
    Key(const Key& rhs, allocator_type alloc = {}) noexcept;
    Key(Key&& rhs) noexcept;
    auto operator=(const Key& rhs) noexcept -> Key&;
    // Takes rhs's implementation when the allocators agree, else a copy of
    // it on this key's allocator.
    auto operator=(Key&& rhs) noexcept -> Key&;

    ~Key() override;

private:
    KeyPrivate* imp_;
};
}  // namespace lumvex::crypto::symmetric
