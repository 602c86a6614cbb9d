#pragma once

// Vocabulary shared by headers, blocks, transactions and filters.

#include <chrono>
#include <cstdint>

namespace lumvex::blockchain
{
// Times of headers and transactions: whole seconds on the wire.
using Time = std::chrono::
    time_point<std::chrono::system_clock, std::chrono::microseconds>;

}  // namespace lumvex::blockchain

namespace lumvex::blockchain::block
{
using Height = std::int64_t;

// True for heights of zero or more.
[[nodiscard]] constexpr auto is_valid_height(Height height) noexcept -> bool
{
    return 0 <= height;
}
}  // namespace lumvex::blockchain::block
