#pragma once

#include <cstddef>
#include <iosfwd>

namespace lumvex
{
// Writes the current call stack, one numbered frame a line, innermost first.
// count is the number of innermost frames the caller would leave out; the
// trace is written whole.
auto get_stacktrace(std::ostream& out, std::size_t count) noexcept -> void;
}  // namespace lumvex
