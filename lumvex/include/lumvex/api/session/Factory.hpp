#pragma once

// A session's object factory: everything the context's factory builds
// (forwarded to it unchanged), and the objects that need a session. The
// handle is a member of the implementation it points to and owns nothing.

#include <string_view>

#include "lumvex/api/Factory.hpp"

namespace lumvex
{
class PasswordPrompt;
}  // namespace lumvex

namespace lumvex::api::session::internal
{
class Factory;
}  // namespace lumvex::api::session::internal

namespace lumvex::api::session
{
class Factory : public api::Factory
{
public:
    // A prompt with only rhs's display text: no password.
    [[nodiscard]] auto PasswordPrompt(const lumvex::PasswordPrompt& rhs) const
        noexcept(false) -> lumvex::PasswordPrompt;
    // A prompt showing text, bound to this factory's session, without a
    // password.
    [[nodiscard]] auto PasswordPrompt(std::string_view text) const
        noexcept(false) -> lumvex::PasswordPrompt;

    // imp must not be null; see api::Factory for ownership.
    explicit Factory(internal::Factory* imp) noexcept;
    Factory() = delete;
    Factory(const Factory&) = delete;
    Factory(Factory&&) = delete;
    auto operator=(const Factory&) -> Factory& = delete;
    auto operator=(Factory&&) -> Factory& = delete;

    ~Factory() override;
};
}  // namespace lumvex::api::session
