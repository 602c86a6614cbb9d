#pragma once

namespace lumvex
{
// The number of jobs the library runs at once: the hardware threads (at
// least one), capped by the configured maximum when one is set.
auto MaxJobs() noexcept -> unsigned int;
}  // namespace lumvex
