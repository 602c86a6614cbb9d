#pragma once

// The credential that names an authority: its identifier is what envelope
// tags and session passwords are bound to. Nyms and their credentials are
// not implemented yet; this is the part of them other code calls.

namespace lumvex::base
{
class Identifier;
}  // namespace lumvex::base

namespace lumvex::identity::credential
{
class Primary
{
public:
    [[nodiscard]] virtual auto ID() const noexcept
        -> const base::Identifier& = 0;

    Primary(const Primary&) = delete;
    Primary(Primary&&) = delete;
    auto operator=(const Primary&) -> Primary& = delete;
    auto operator=(Primary&&) -> Primary& = delete;

    virtual ~Primary() = default;

protected:
    Primary() = default;
};
}  // namespace lumvex::identity::credential
