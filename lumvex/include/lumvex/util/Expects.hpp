#pragma once

#include <source_location>

namespace lumvex::util
{
namespace detail
{
[[noreturn]] auto expects_failed(
    const char* message,
    const std::source_location& location) noexcept -> void;
}  // namespace detail

// States an invariant of the program: when condition is false the process
// ends with a fatal "assertion failure" line naming the caller's function,
// file and line, and a stack trace. Checked in every build, so the
// condition may do work that must happen. For impossible states
// (programming errors) only: bad input from outside is refused, never
// asserted.
inline auto Expects(
    bool condition,
    const std::source_location& location =
        std::source_location::current()) noexcept -> void
{
    if (false == condition) [[unlikely]] {
        detail::expects_failed("assertion failure", location);
    }
}

// The same, with message on the fatal line in place of "assertion failure".
inline auto Expects(
    bool condition,
    const char* message,
    const std::source_location& location =
        std::source_location::current()) noexcept -> void
{
    if (false == condition) [[unlikely]] {
        detail::expects_failed(message, location);
    }
}
}  // namespace lumvex::util
