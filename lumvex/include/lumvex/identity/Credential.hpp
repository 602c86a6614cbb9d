#pragma once

// One signed credential of a nym's authority: its master credential, a key
// credential it signs, or its contact or verification data. Nyms and their
// credentials are not implemented yet; this is the part of them other code
// calls.

namespace lumvex::identity::internal
{
class Credential;
}  // namespace lumvex::identity::internal

namespace lumvex::identity
{
class Credential
{
public:
    [[nodiscard]] virtual auto Internal() const noexcept
        -> const internal::Credential& = 0;

    Credential(const Credential&) = delete;
    Credential(Credential&&) = delete;
    auto operator=(const Credential&) -> Credential& = delete;
    auto operator=(Credential&&) -> Credential& = delete;

    virtual ~Credential() = default;

protected:
    Credential() = default;
};
}  // namespace lumvex::identity
