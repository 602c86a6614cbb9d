#pragma once

#include <cstddef>
#include <filesystem>

namespace lumvex::test
{
// The number of entries in a folder; /proc/self/fd counts the process's open
// descriptors and /proc/self/task its threads.
inline auto CountEntries(const std::filesystem::path& folder) -> std::size_t
{
    auto out = std::size_t{0};

    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator{folder}) {
        ++out;
    }

    return out;
}
}  // namespace lumvex::test
