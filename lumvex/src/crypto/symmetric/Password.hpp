#pragma once

// How a key obtains the password of a prompt that carries none: from the
// session that made the prompt. The session library lies above the key
// library, so it installs the lookup (SetSessionPasswordCallback) when a
// session handle is built; before that no session exists to ask.

#include <cstdint>

namespace lumvex::api
{
class Session;
}  // namespace lumvex::api

namespace lumvex
{
// A session's password callback, in the form that password-protected key
// readers expect: prompt is the PasswordPrompt of the operation; flag 1 asks
// for a new password (with confirmation), 0 for an existing one. Writes at
// most size bytes of the password (no terminator) into output and returns
// how many; 0 after an error line when there is none.
using InternalPasswordCallback = std::int32_t (*)(
    char* output,
    std::int32_t size,
    std::int32_t flag,
    void* prompt) noexcept;
}  // namespace lumvex

namespace lumvex::crypto::symmetric
{
using SessionPasswordCallback = auto(*)(const api::Session& session) noexcept
                                -> InternalPasswordCallback;

auto SetSessionPasswordCallback(SessionPasswordCallback lookup) noexcept
    -> void;
// The session's callback; null when the session has none or no lookup is
// installed.
auto session_password_callback(const api::Session& session) noexcept
    -> InternalPasswordCallback;
}  // namespace lumvex::crypto::symmetric
