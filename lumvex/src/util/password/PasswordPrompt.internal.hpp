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
    [[nodiscard]] virtual auto API() const noexcept -> const api::Session& = 0;
    [[nodiscard]] virtual auto Password() const noexcept
        -> const base::Secret& = 0;
    virtual auto ClearPassword() noexcept -> bool = 0;
    virtual auto SetPassword(const base::Secret& password) noexcept -> bool = 0;

    PasswordPrompt() = default;
    PasswordPrompt(const PasswordPrompt&) = delete;
    PasswordPrompt(PasswordPrompt&&) = delete;
    auto operator=(const PasswordPrompt&) -> PasswordPrompt& = delete;
    auto operator=(PasswordPrompt&&) -> PasswordPrompt& = delete;
    virtual ~PasswordPrompt() = default;
};
}  // namespace lumvex::internal
