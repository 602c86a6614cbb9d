#pragma once

// One authority of a nym: a primary credential and the key credentials it
// signs.

namespace lumvex::identity::credential
{
class Primary;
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
    [[nodiscard]] virtual auto Internal() const noexcept
        -> const internal::Authority& = 0;
    [[nodiscard]] virtual auto PrimaryCredential() const noexcept
        -> const credential::Primary& = 0;

    Authority(const Authority&) = delete;
    Authority(Authority&&) = delete;
    auto operator=(const Authority&) -> Authority& = delete;
    auto operator=(Authority&&) -> Authority& = delete;

    virtual ~Authority() = default;

protected:
    Authority() = default;
};
}  // namespace lumvex::identity
