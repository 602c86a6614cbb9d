#pragma once

// What a session's object factory builds beyond the context's factory,
// whose operations it forwards unchanged.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "lumvex/crypto/Types.hpp"
#include "lumvex/crypto/symmetric/Key.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"
#include "lumvex/util/PasswordPrompt.hpp"
#include "lumvex/v2/api/factory/Factory.internal.hpp"

namespace lumvex::api::session
{
class Factory;
}  // namespace lumvex::api::session

namespace lumvex::api::session::crypto
{
class Symmetric;
}  // namespace lumvex::api::session::crypto

namespace lumvex::crypto::provider
{
class Symmetric;
}  // namespace lumvex::crypto::provider

namespace lumvex::protobuf
{
class SymmetricKey;
}  // namespace lumvex::protobuf

namespace lumvex::api::session::internal
{
class Factory : virtual public api::internal::Factory
{
public:
    using Engine = lumvex::crypto::provider::Symmetric;
    using SymmetricAlgorithm = lumvex::crypto::symmetric::Algorithm;
    using SymmetricSource = lumvex::crypto::symmetric::Source;

    // A prompt with only rhs's display text.
    [[nodiscard]] virtual auto PasswordPrompt(const lumvex::PasswordPrompt& rhs)
        const noexcept(false) -> lumvex::PasswordPrompt = 0;
    // A prompt showing text, bound to the session, without a password; on
    // the system memory resource.
    [[nodiscard]] virtual auto PasswordPrompt(std::string_view text) const
        noexcept(false) -> lumvex::PasswordPrompt = 0;
    [[nodiscard]] auto Session() const noexcept -> const Factory& final
    {
        return *this;
    }
    [[nodiscard]] virtual auto SessionPublic() const noexcept
        -> const api::session::Factory& = 0;
    // The session's symmetric-key service.
    [[nodiscard]] virtual auto Symmetric() const noexcept
        -> const api::session::crypto::Symmetric& = 0;
    // The symmetric keys of engine; see lumvex::factory::SymmetricKey. A
    // failure gives a blank key on alloc.
    [[nodiscard]] virtual auto SymmetricKey(
        const Engine& engine,
        const lumvex::PasswordPrompt& reason,
        Alloc alloc) const noexcept -> lumvex::crypto::symmetric::Key = 0;
    [[nodiscard]] virtual auto SymmetricKey(
        const Engine& engine,
        const base::Secret& raw,
        const lumvex::PasswordPrompt& reason,
        Alloc alloc) const noexcept -> lumvex::crypto::symmetric::Key = 0;
    [[nodiscard]] virtual auto SymmetricKey(
        const Engine& engine,
        const base::Secret& seed,
        ReadView salt,
        std::uint64_t operations,
        std::uint64_t difficulty,
        std::uint64_t parallel,
        std::size_t size,
        SymmetricAlgorithm mode,
        SymmetricSource source,
        Alloc alloc) const noexcept -> lumvex::crypto::symmetric::Key = 0;
    [[nodiscard]] virtual auto SymmetricKey(
        const Engine& engine,
        const base::Secret& seed,
        std::uint64_t operations,
        std::uint64_t difficulty,
        std::size_t size,
        SymmetricSource source,
        Alloc alloc) const noexcept -> lumvex::crypto::symmetric::Key = 0;
    [[nodiscard]] virtual auto SymmetricKey(
        const Engine& engine,
        SymmetricAlgorithm mode,
        const lumvex::PasswordPrompt& reason,
        Alloc alloc) const noexcept -> lumvex::crypto::symmetric::Key = 0;
    [[nodiscard]] virtual auto SymmetricKey(
        const Engine& engine,
        const lumvex::protobuf::SymmetricKey& serialized,
        Alloc alloc) const noexcept -> lumvex::crypto::symmetric::Key = 0;
    [[nodiscard]] auto Session() noexcept -> Factory& final { return *this; }
    [[nodiscard]] virtual auto SessionPublic() noexcept
        -> api::session::Factory& = 0;

    ~Factory() override = default;
};
}  // namespace lumvex::api::session::internal
