// The core library's version, kept at the bottom layer so that anything which
// prints it (the start-up line, armored text) needs no link to the instance.

#include <string>

#include "lumvex/Instance.hpp"

namespace lumvex::util
{
auto version_major() noexcept -> unsigned int
{
    return 2u;
}

auto version_minor() noexcept -> unsigned int
{
    return 0u;
}

auto version_patch() noexcept -> unsigned int
{
    return 0u;
}

auto version_string() noexcept -> std::string
{
#ifdef LUMVEX_REVISION
    constexpr auto revision = LUMVEX_REVISION;
#else
    constexpr auto revision = "0000000000";
#endif

    return std::to_string(version_major()) + '.' +
           std::to_string(version_minor()) + '.' +
           std::to_string(version_patch()) + "-0-" + revision;
}
}  // namespace lumvex::util
