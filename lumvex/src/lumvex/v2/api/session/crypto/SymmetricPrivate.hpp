#pragma once

#include <memory>

#include "lumvex/v2/api/session/crypto/Symmetric.internal.hpp"

namespace lumvex::api::internal
{
class Session;
}  // namespace lumvex::api::internal

namespace lumvex::crypto::provider
{
class Symmetric;
}  // namespace lumvex::crypto::provider

namespace lumvex::api::session::crypto
{
// Each operation looks up the provider of its algorithm (ChaCha20Poly1305
// when none is named) and hands the work to the session factory's
// SymmetricKey of the same form. Stateless beyond the session.
class SymmetricPrivate final : public internal::Symmetric
{
public:
    [[nodiscard]] auto InternalSymmetric() const noexcept
        -> const internal::Symmetric& final
    {
        return *this;
    }
    [[nodiscard]] auto IvSize(Algorithm mode) const noexcept
        -> std::size_t final;
    [[nodiscard]] auto Key(
        Algorithm mode,
        const PasswordPrompt& reason,
        Alloc alloc) const noexcept -> lumvex::crypto::symmetric::Key final;
    [[nodiscard]] auto Key(const PasswordPrompt& reason, Alloc alloc)
        const noexcept -> lumvex::crypto::symmetric::Key final;
    [[nodiscard]] auto Key(
        ReadView serializedCiphertext,
        Algorithm mode,
        Alloc alloc) const noexcept -> lumvex::crypto::symmetric::Key final;
    [[nodiscard]] auto Key(
        const base::Secret& seed,
        Algorithm mode,
        Source type,
        std::uint64_t operations,
        std::uint64_t difficulty,
        Alloc alloc) const noexcept -> lumvex::crypto::symmetric::Key final;
    [[nodiscard]] auto Key(
        const base::Secret& seed,
        Source type,
        std::uint64_t operations,
        std::uint64_t difficulty,
        Alloc alloc) const noexcept -> lumvex::crypto::symmetric::Key final;
    [[nodiscard]] auto Key(
        const base::Secret& seed,
        Algorithm mode,
        std::uint64_t operations,
        std::uint64_t difficulty,
        Alloc alloc) const noexcept -> lumvex::crypto::symmetric::Key final;
    [[nodiscard]] auto Key(
        const base::Secret& seed,
        std::uint64_t operations,
        std::uint64_t difficulty,
        Alloc alloc) const noexcept -> lumvex::crypto::symmetric::Key final;
    [[nodiscard]] auto Key(
        const base::Secret& seed,
        ReadView salt,
        std::uint64_t operations,
        std::uint64_t difficulty,
        std::uint64_t parallel,
        std::size_t bytes,
        Source type,
        Alloc alloc) const noexcept -> lumvex::crypto::symmetric::Key final;
    [[nodiscard]] auto Key(
        const base::Secret& seed,
        ReadView salt,
        std::uint64_t operations,
        std::uint64_t difficulty,
        std::uint64_t parallel,
        std::size_t bytes,
        Algorithm mode,
        Source type,
        Alloc alloc) const noexcept -> lumvex::crypto::symmetric::Key final;
    [[nodiscard]] auto InternalSymmetric() noexcept
        -> internal::Symmetric& final
    {
        return *this;
    }
    [[nodiscard]] auto Key(
        const lumvex::protobuf::SymmetricKey& serialized,
        Algorithm mode,
        Alloc alloc) const noexcept -> lumvex::crypto::symmetric::Key final;

    // session must outlive the service.
    explicit SymmetricPrivate(const api::internal::Session& session) noexcept;
    SymmetricPrivate(const SymmetricPrivate&) = delete;
    SymmetricPrivate(SymmetricPrivate&&) = delete;
    auto operator=(const SymmetricPrivate&) -> SymmetricPrivate& = delete;
    auto operator=(SymmetricPrivate&&) -> SymmetricPrivate& = delete;

    ~SymmetricPrivate() final;

private:
    const api::internal::Session& session_;

    auto provider(Algorithm mode) const noexcept
        -> const lumvex::crypto::provider::Symmetric&;
};
}  // namespace lumvex::api::session::crypto

namespace lumvex::factory
{
// A new service of the session, owned by the caller.
auto Symmetric(const api::internal::Session& session) noexcept
    -> std::unique_ptr<api::session::crypto::Symmetric>;
}  // namespace lumvex::factory
