#include "util/MaxJobs.hpp"

#include <algorithm>
#include <thread>

namespace lumvex
{
auto MaxJobs() noexcept -> unsigned int
{
    // The configured maximum arrives with the library context's options;
    // until then the hardware decides.
    return std::max(std::thread::hardware_concurrency(), 1u);
}
}  // namespace lumvex
