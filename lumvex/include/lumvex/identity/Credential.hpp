#pragma once

// One signed credential of a nym's authority: its master credential, a key
// credential the master signs, or its contact or verification data. A
// credential's id is the hash of its content without signatures, the same
// in its public and its private form.

#include <string>

#include "lumvex/base/Signable.hpp"
#include "lumvex/crypto/Types.hpp"
#include "lumvex/identity/Types.hpp"

namespace lumvex::base
{
class Identifier;
}  // namespace lumvex::base

namespace lumvex::identity::internal
{
class Credential;
}  // namespace lumvex::identity::internal

namespace lumvex::identity
{
class Credential : virtual public base::Signable<base::Identifier>
{
public:
    // The signed record as armored text, in its private form when asked and
    // held; empty when there is no such form.
    [[nodiscard]] virtual auto AsString(bool asPrivate) const noexcept
        -> std::string = 0;
    [[nodiscard]] virtual auto CredentialID() const noexcept
        -> const base::Identifier& = 0;
    [[nodiscard]] virtual auto HasCapability(
        NymCapability capability) const noexcept -> bool = 0;
    [[nodiscard]] virtual auto Internal() const noexcept
        -> const internal::Credential& = 0;
    // Null for credentials without keys, Private when private keys are held.
    [[nodiscard]] virtual auto Mode() const noexcept
        -> crypto::asymmetric::Mode = 0;
    [[nodiscard]] virtual auto Role() const noexcept -> CredentialRole = 0;
    [[nodiscard]] virtual auto Private() const noexcept -> bool = 0;
    // Stores the signed record through the session's wallet.
    [[nodiscard]] virtual auto Save() const noexcept -> bool = 0;
    [[nodiscard]] virtual auto Type() const noexcept -> CredentialType = 0;
    [[nodiscard]] virtual auto Internal() noexcept -> internal::Credential& = 0;

    Credential(const Credential&) = delete;
    Credential(Credential&&) = delete;
    auto operator=(const Credential&) -> Credential& = delete;
    auto operator=(Credential&&) -> Credential& = delete;

    ~Credential() override = default;

protected:
    Credential() = default;
};
}  // namespace lumvex::identity
