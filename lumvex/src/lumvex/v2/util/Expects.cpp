#include "lumvex/util/Expects.hpp"

#include "lumvex/util/Logger.hpp"

namespace lumvex::util::detail
{
auto expects_failed(
    const char* message,
    const std::source_location& location) noexcept -> void
{
    LogAbort()(location)(message).Abort();
}
}  // namespace lumvex::util::detail
