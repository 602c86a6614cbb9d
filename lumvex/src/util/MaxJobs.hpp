#pragma once

namespace lumvex
{
// The number of jobs the library runs at once: the hardware threads (at
// least one), capped by the configured maximum when one is set.
auto MaxJobs() noexcept -> unsigned int;
// The configured maximum (0: none). Kept here rather than in the library
// context, which sits above every user of MaxJobs(); the context's start
// task stores the options' value.
auto ConfiguredMaxJobs() noexcept -> unsigned int;
auto SetConfiguredMaxJobs(unsigned int value) noexcept -> void;
}  // namespace lumvex
