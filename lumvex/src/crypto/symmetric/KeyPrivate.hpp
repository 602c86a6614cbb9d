#pragma once

#include "crypto/symmetric/Key.internal.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/crypto/symmetric/Key.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::crypto::symmetric
{
// The blank key: every operation fails, without an error line.
class KeyPrivate
    : public util::pmr::Allocated
    , virtual public internal::Key
{
public:
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;
    // A copy on alloc; throws only when alloc does.
    [[nodiscard]] virtual auto clone(allocator_type alloc) const noexcept(false)
        -> KeyPrivate*;
    auto Decrypt(
        const protobuf::Ciphertext& input,
        Writer&& plaintext,
        const PasswordPrompt& reason) const noexcept -> bool override;
    auto Decrypt(
        ReadView ciphertext,
        Writer&& plaintext,
        const PasswordPrompt& reason) const noexcept -> bool override;
    auto Encrypt(
        ReadView plaintext,
        protobuf::Ciphertext& output,
        const PasswordPrompt& reason,
        bool attachKey,
        ReadView iv) const noexcept -> bool override;
    auto Encrypt(
        ReadView plaintext,
        Algorithm mode,
        protobuf::Ciphertext& output,
        const PasswordPrompt& reason,
        bool attachKey,
        ReadView iv) const noexcept -> bool override;
    auto Encrypt(
        ReadView plaintext,
        Writer&& ciphertext,
        Algorithm mode,
        bool attachKey,
        ReadView iv,
        const PasswordPrompt& reason) const noexcept -> bool override;
    auto Encrypt(
        ReadView plaintext,
        Writer&& ciphertext,
        bool attachKey,
        ReadView iv,
        const PasswordPrompt& reason) const noexcept -> bool override;
    [[nodiscard]] virtual auto ID(const PasswordPrompt& reason) const noexcept
        -> base::Identifier;
    [[nodiscard]] virtual auto IsValid() const noexcept -> bool;
    auto RawKey(base::Secret& output, const PasswordPrompt& reason)
        const noexcept -> bool override;
    auto Serialize(protobuf::SymmetricKey& output) const noexcept
        -> bool override;
    virtual auto Unlock(const PasswordPrompt& reason) const noexcept -> bool;
    [[nodiscard]] virtual auto Version() const noexcept -> VersionNumber;
    virtual auto ChangePassword(
        const base::Secret& newPassword,
        const PasswordPrompt& reason) noexcept -> bool;

    explicit KeyPrivate(allocator_type alloc) noexcept;
    KeyPrivate(const KeyPrivate& rhs, allocator_type alloc) noexcept;
    KeyPrivate(const KeyPrivate&) = delete;
    KeyPrivate(KeyPrivate&&) = delete;
    auto operator=(const KeyPrivate&) -> KeyPrivate& = delete;
    auto operator=(KeyPrivate&&) -> KeyPrivate& = delete;

    ~KeyPrivate() override;
};
}  // namespace lumvex::crypto::symmetric
