#pragma once

#include <chrono>
#include <cstddef>
#include <functional>

#include "lumvex/util/Allocator.hpp"

namespace lumvex::util
{
// Work run outside the caller's thread. strategy.result is for what outlives
// the job; strategy.work is scratch that vanishes when the job returns.
using Job = std::function<void(alloc::Strategy)>;

// Runs job on a new detached thread with an 8 MiB stack and a 7 MiB scratch
// arena on that stack over alloc; returns at once. An empty job only starts
// and ends the thread. When the system refuses a new thread the process
// ends through the terminate handler.
auto run_job_detached(Job&& job, alloc::Default alloc) noexcept -> void;

// Detached jobs started and not yet finished. The library's stop waits for
// them so that none outlives what it works on.
auto detached_jobs() noexcept -> std::size_t;
// Blocks until no detached job is running.
auto wait_for_detached_jobs() noexcept -> void;
// The same, giving up after limit; true when none is running.
auto wait_for_detached_jobs(std::chrono::microseconds limit) noexcept -> bool;
}  // namespace lumvex::util
