#pragma once

// One authority of a nym: a master credential that the nym's id source
// vouches for, and the key, contact and verification credentials it signs.

#include <functional>

namespace lumvex::identity
{
class Source;
}  // namespace lumvex::identity

namespace lumvex::identity::credential
{
class Contact;
class Key;
class Primary;
class Verification;
}  // namespace lumvex::identity::credential

namespace lumvex::identity::internal
{
class Authority;
}  // namespace lumvex::identity::internal

namespace lumvex::identity
{
class Authority
{
public:
    // Calls visitor for each contact credential; nothing when it is empty.
    virtual auto ClaimCredentials(
        const std::function<void(const credential::Contact&)>& visitor)
        const noexcept -> void = 0;
    [[nodiscard]] virtual auto Internal() const noexcept
        -> const internal::Authority& = 0;
    // Calls visitor for each key credential; nothing when it is empty.
    virtual auto KeyCredentials(
        const std::function<void(const credential::Key&)>& visitor)
        const noexcept -> void = 0;
    [[nodiscard]] virtual auto PrimaryCredential() const noexcept
        -> const credential::Primary& = 0;
    // The id source of the authority's nym.
    [[nodiscard]] virtual auto Source() const noexcept
        -> const identity::Source& = 0;
    // Calls visitor for each verification credential; nothing when it is
    // empty.
    virtual auto VerificationCredentials(
        const std::function<void(const credential::Verification&)>& visitor)
        const noexcept -> void = 0;
    [[nodiscard]] virtual auto Internal() noexcept -> internal::Authority& = 0;

    Authority(const Authority&) = delete;
    Authority(Authority&&) = delete;
    auto operator=(const Authority&) -> Authority& = delete;
    auto operator=(Authority&&) -> Authority& = delete;

    virtual ~Authority() = default;

protected:
    Authority() = default;
};
}  // namespace lumvex::identity
