#pragma once

#include <cstddef>

namespace lumvex::util::alloc::internal
{
// How many live secure blocks touch the page holding address, and whether
// that page is locked. For tests and diagnostics.
struct PageState
{
    std::size_t users_{0};
    bool locked_{false};
};

auto page_state(const void* address) noexcept -> PageState;
auto page_size() noexcept -> std::size_t;

// How many freed blocks the secure resources keep, wiped and locked, for
// reuse, and the largest size kept.
inline constexpr std::size_t secure_pool_blocks = 16;
inline constexpr std::size_t secure_pool_largest = 1024;
}  // namespace lumvex::util::alloc::internal
