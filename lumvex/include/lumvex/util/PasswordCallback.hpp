#pragma once

#include <string_view>

namespace lumvex::base
{
class Secret;
}  // namespace lumvex::base

namespace lumvex::util
{
// Implemented by the application to obtain the user's password. Called on
// whatever library thread needs it, which it may block until the user
// answers. The answer goes into output.
class PasswordCallback
{
public:
    // Ask once, to unlock existing key material. key names what is being
    // unlocked; a callback may show or ignore it.
    virtual auto RunOne(
        base::Secret& output,
        std::string_view prompt,
        std::string_view key) const noexcept -> void = 0;
    // Ask twice, for a new password with its confirmation.
    virtual auto RunTwo(
        base::Secret& output,
        std::string_view prompt,
        std::string_view key) const noexcept -> void = 0;

    PasswordCallback() = default;
    PasswordCallback(const PasswordCallback&) = delete;
    PasswordCallback(PasswordCallback&&) = delete;
    auto operator=(const PasswordCallback&) -> PasswordCallback& = delete;
    auto operator=(PasswordCallback&&) -> PasswordCallback& = delete;
    virtual ~PasswordCallback() = default;
};
}  // namespace lumvex::util

namespace lumvex
{
// The library's default password setting as a zero-terminated text: what
// the library tries before asking the user, and what it answers when the
// application registered no callback. Its shipped value is "quorbel". The
// text stays valid for the life of the process. Never log it.
auto DefaultPassword() noexcept -> const char*;
// Replaces the setting. Meant for start-up, before any key is unlocked.
auto SetDefaultPassword(std::string_view password) noexcept -> void;
}  // namespace lumvex

namespace lumvex::Factory
{
// A callback that always answers with the default password, for
// unattended use; the caller owns it.
auto NullCallback() noexcept -> util::PasswordCallback*;
}  // namespace lumvex::Factory
