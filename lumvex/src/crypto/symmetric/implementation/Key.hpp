#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <shared_mutex>

#include "crypto/symmetric/KeyPrivate.hpp"
#include "lumvex/base/ByteArray.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/crypto/Types.hpp"

namespace lumvex::api
{
class Session;
}  // namespace lumvex::api

namespace lumvex::crypto::provider
{
class Symmetric;
}  // namespace lumvex::crypto::provider

namespace lumvex::crypto::symmetric::implementation
{
// The working key. The material is wrapped under a key that Argon2i derives
// from the password and the key's salt with fixed costs (3 passes, 8 MiB,
// one lane): stored keys depend on them, so they never change. The key's
// own operations, difficulty and parallel describe only how a seed-derived
// key was made.
class Key final : public KeyPrivate
{
public:
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept(false)
        -> KeyPrivate* final;
    auto Decrypt(
        const protobuf::Ciphertext& input,
        Writer&& plaintext,
        const PasswordPrompt& reason) const noexcept -> bool final;
    auto Decrypt(
        ReadView ciphertext,
        Writer&& plaintext,
        const PasswordPrompt& reason) const noexcept -> bool final;
    auto Encrypt(
        ReadView plaintext,
        protobuf::Ciphertext& output,
        const PasswordPrompt& reason,
        bool attachKey,
        ReadView iv) const noexcept -> bool final;
    auto Encrypt(
        ReadView plaintext,
        Algorithm mode,
        protobuf::Ciphertext& output,
        const PasswordPrompt& reason,
        bool attachKey,
        ReadView iv) const noexcept -> bool final;
    auto Encrypt(
        ReadView plaintext,
        Writer&& ciphertext,
        Algorithm mode,
        bool attachKey,
        ReadView iv,
        const PasswordPrompt& reason) const noexcept -> bool final;
    auto Encrypt(
        ReadView plaintext,
        Writer&& ciphertext,
        bool attachKey,
        ReadView iv,
        const PasswordPrompt& reason) const noexcept -> bool final;
    [[nodiscard]] auto ID(const PasswordPrompt& reason) const noexcept
        -> base::Identifier final;
    [[nodiscard]] auto IsValid() const noexcept -> bool final { return true; }
    auto RawKey(base::Secret& output, const PasswordPrompt& reason)
        const noexcept -> bool final;
    auto Serialize(protobuf::SymmetricKey& output) const noexcept -> bool final;
    auto Unlock(const PasswordPrompt& reason) const noexcept -> bool final;
    [[nodiscard]] auto Version() const noexcept -> VersionNumber final
    {
        return version_;
    }
    auto ChangePassword(
        const base::Secret& newPassword,
        const PasswordPrompt& reason) noexcept -> bool final;

    // New random material of the provider's key size for mode, wrapped
    // under the password.
    auto Derive(Algorithm mode, const PasswordPrompt& reason) noexcept -> bool;
    // Adopts key as the material and wraps it under the password.
    auto SetRawKey(
        const base::Secret& key,
        const PasswordPrompt& reason) noexcept -> bool;

    // Blank: version 1, raw, no material.
    Key(const api::Session& session,
        const crypto::provider::Symmetric& provider,
        allocator_type alloc) noexcept(false);
    // From a record the caller has validated; locked.
    Key(const api::Session& session,
        const crypto::provider::Symmetric& provider,
        const protobuf::SymmetricKey& serialized,
        allocator_type alloc) noexcept(false);
    // Derives size bytes from seed at once; unlocked and never wrapped.
    // Throws std::runtime_error for a size, salt, operations or difficulty
    // of 0 (checked in that order) and when the derivation fails.
    Key(const api::Session& session,
        const crypto::provider::Symmetric& provider,
        const base::Secret& seed,
        ReadView salt,
        std::size_t size,
        std::uint64_t operations,
        std::uint64_t difficulty,
        std::uint64_t parallel,
        Source source,
        allocator_type alloc) noexcept(false);
    Key(const Key& rhs, allocator_type alloc) noexcept(false);
    Key(const Key&) = delete;
    Key(Key&&) = delete;
    auto operator=(const Key&) -> Key& = delete;
    auto operator=(Key&&) -> Key& = delete;

    ~Key() final;

private:
    struct Data
    {
        std::size_t key_size_;
        base::ByteArray salt_;
        std::uint64_t operations_;
        std::uint64_t difficulty_;
        std::uint64_t parallel_;
        // Present but empty: locked.
        std::optional<base::Secret> plaintext_key_;
        std::unique_ptr<protobuf::Ciphertext> encrypted_key_;
        std::optional<base::Identifier> id_;

        Data(
            std::size_t keySize,
            ReadView salt,
            std::uint64_t operations,
            std::uint64_t difficulty,
            std::uint64_t parallel,
            const protobuf::Ciphertext* encrypted) noexcept(false);
        Data(const Data& rhs) noexcept(false);
        Data(Data&&) = delete;
        auto operator=(const Data&) -> Data& = delete;
        auto operator=(Data&&) -> Data& = delete;
        ~Data();
    };

    const api::Session& session_;
    const crypto::provider::Symmetric& provider_;
    const VersionNumber version_;
    const Source source_;
    mutable std::shared_mutex lock_;  // guards data_
    mutable Data data_;

    auto decrypt(
        Data& data,
        const protobuf::Ciphertext& input,
        Writer&& plaintext,
        const PasswordPrompt& reason) const noexcept(false) -> bool;
    auto encrypt(
        Data& data,
        ReadView plaintext,
        Algorithm mode,
        protobuf::Ciphertext& output,
        const PasswordPrompt& reason,
        bool attachKey,
        ReadView iv) const noexcept(false) -> bool;
    auto encrypt_key(
        Data& data,
        const base::Secret& key,
        const PasswordPrompt& reason) const noexcept(false) -> bool;
    // The wrapping key for mode, derived from the password and the key's
    // salt.
    auto encrypted_password(
        const Data& data,
        Algorithm mode,
        const PasswordPrompt& reason) const noexcept(false) -> base::Secret;
    // The prompt's password, else the session's answer; throws when there
    // is none.
    auto get_password(const PasswordPrompt& reason) const noexcept(false)
        -> base::Secret;
    auto id(Data& data, const PasswordPrompt& reason) const noexcept(false)
        -> const base::Identifier&;
    auto serialize(const Data& data, protobuf::SymmetricKey& output) const
        noexcept(false) -> bool;
    // The unlocked material; throws when it cannot be unlocked, leaving the
    // key locked.
    auto unlock(Data& data, const PasswordPrompt& reason) const noexcept(false)
        -> const base::Secret&;
};
}  // namespace lumvex::crypto::symmetric::implementation
