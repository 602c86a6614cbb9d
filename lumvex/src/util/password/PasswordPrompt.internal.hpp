#pragma once

#include "lumvex/util/PasswordPrompt.hpp"

namespace lumvex
{
namespace api
{
class Session;
}  // namespace api

namespace base
{
class Secret;
}  // namespace base
}  // namespace lumvex

namespace lumvex::internal
{
class PasswordPrompt
{
public:
    // The session that made the prompt.
    [[nodiscard]] virtual auto API() const noexcept -> api::Session const& = 0;
    [[nodiscard]] virtual auto Password() const noexcept
        -> base::Secret const& = 0;
    virtual auto ClearPassword() noexcept -> bool = 0;
    virtual auto SetPassword(base::Secret const& password) noexcept
        -> bool = 0;

    PasswordPrompt() = default;
    PasswordPrompt(PasswordPrompt const&) = delete;
    PasswordPrompt(PasswordPrompt&&) = delete;
    auto operator=(PasswordPrompt const&) -> PasswordPrompt& = delete;
    auto operator=(PasswordPrompt&&) -> PasswordPrompt& = delete;
    virtual ~PasswordPrompt() = default;
};
}  // namespace lumvex::internal
