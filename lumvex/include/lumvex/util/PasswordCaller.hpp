#pragma once

#include <string_view>

namespace lumvex
{
class PasswordPrompt;

namespace base
{
class Secret;
}  // namespace base
}  // namespace lumvex

namespace lumvex::util
{
class PasswordCallback;

// Forwards the library's password requests to the application's callback.
// Not synchronised: set the callback once at start-up, before any thread
// asks.
class PasswordCaller
{
public:
    // Not owned; it must outlive every request.
    auto SetCallback(PasswordCallback* callback) noexcept -> void;
    [[nodiscard]] auto HaveCallback() const noexcept -> bool;

    // Ask for an existing password. Without a callback the process ends:
    // check HaveCallback() first.
    auto AskOnce(
        const PasswordPrompt& prompt,
        base::Secret& output,
        std::string_view key) const noexcept -> void;
    // Ask for a new password with confirmation; the same rule applies.
    auto AskTwice(
        const PasswordPrompt& prompt,
        base::Secret& output,
        std::string_view key) const noexcept -> void;

    PasswordCaller() noexcept = default;
    PasswordCaller(const PasswordCaller&) = delete;
    PasswordCaller(PasswordCaller&&) = delete;
    auto operator=(const PasswordCaller&) -> PasswordCaller& = delete;
    auto operator=(PasswordCaller&&) -> PasswordCaller& = delete;
    ~PasswordCaller() = default;

private:
    PasswordCallback* callback_{nullptr};
};
}  // namespace lumvex::util
