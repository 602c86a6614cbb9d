#pragma once

// A nym: an identity made of authorities, each with its credentials and
// keys. Envelopes are sealed for nyms and opened with their private keys.

#include <cstdint>
#include <functional>

#include "lumvex/crypto/Types.hpp"

namespace lumvex
{
class PasswordPrompt;
}  // namespace lumvex

namespace lumvex::base
{
class Identifier;
}  // namespace lumvex::base

namespace lumvex::crypto::asymmetric
{
class Key;
}  // namespace lumvex::crypto::asymmetric

namespace lumvex::crypto::symmetric
{
class Key;
}  // namespace lumvex::crypto::symmetric

namespace lumvex::identity
{
class Authority;
}  // namespace lumvex::identity

namespace lumvex::identity::internal
{
class Nym;
}  // namespace lumvex::identity::internal

namespace lumvex::identity
{
class Nym
{
public:
    // The version of a newly created nym.
    static constexpr auto DefaultVersion() noexcept -> std::uint32_t
    {
        return 6;
    }

    // Calls visitor for each authority of the nym.
    virtual auto Authorities(
        const std::function<void(const Authority&)>& visitor) const noexcept
        -> void = 0;
    [[nodiscard]] virtual auto ID() const noexcept
        -> const base::Identifier& = 0;
    [[nodiscard]] virtual auto Internal() const noexcept
        -> const internal::Nym& = 0;
    [[nodiscard]] virtual auto IsValid() const noexcept -> bool = 0;
    // Unlocks key with the session password one of the nym's encryption keys
    // of that algorithm shares with dh, when the tag says the key was
    // wrapped for it; the password is left in reason.
    virtual auto Unlock(
        const crypto::asymmetric::Key& dh,
        std::uint32_t tag,
        crypto::asymmetric::Algorithm type,
        const crypto::symmetric::Key& key,
        PasswordPrompt& reason) const noexcept -> bool = 0;

    Nym(const Nym&) = delete;
    Nym(Nym&&) = delete;
    auto operator=(const Nym&) -> Nym& = delete;
    auto operator=(Nym&&) -> Nym& = delete;

    virtual ~Nym() = default;

protected:
    Nym() = default;
};
}  // namespace lumvex::identity
