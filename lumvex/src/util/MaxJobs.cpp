#include "util/MaxJobs.hpp"

#include <algorithm>
#include <atomic>
#include <thread>

namespace lumvex
{
namespace
{
std::atomic<unsigned int> configured_max_jobs_{0};
}  // namespace

auto MaxJobs() noexcept -> unsigned int
{
    const auto hardware = std::max(std::thread::hardware_concurrency(), 1u);
    const auto max = ConfiguredMaxJobs();

    return ((0u != max) && (max <= hardware)) ? max : hardware;
}

auto ConfiguredMaxJobs() noexcept -> unsigned int
{
    return configured_max_jobs_.load();
}

auto SetConfiguredMaxJobs(unsigned int value) noexcept -> void
{
    configured_max_jobs_.store(value);
}
}  // namespace lumvex
