#pragma once

#include <chrono>

namespace lumvex::util::log::internal
{
// How long the process lives on after a fatal line before it aborts, so that
// a line handed to the log sink gets printed. 5 seconds; tests that end a
// process on purpose shorten it.
auto fatal_delay() noexcept -> std::chrono::microseconds;
auto set_fatal_delay(std::chrono::microseconds delay) noexcept -> void;
}  // namespace lumvex::util::log::internal
