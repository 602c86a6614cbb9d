#pragma once

#include <chrono>

#include "lumvex/v2/util/storage/Types.hpp"

namespace lumvex::util::storage::tree
{
// The state of one garbage-collection cycle: whether a cycle is running,
// when the last one ended (or the store was created), the root whose
// reachable objects the cycle keeps and the bucket it empties.
struct GCParams
{
    bool running_{false};
    std::chrono::system_clock::time_point last_{};
    Hash root_{};
    Bucket from_{Bucket::Left};
};
}  // namespace lumvex::util::storage::tree
