#include "lumvex/util/Allocator.hpp"

#include "lumvex/util/Logger.hpp"

namespace lumvex::util::alloc
{
auto System() noexcept -> std::pmr::memory_resource*
{
    return std::pmr::new_delete_resource();
}
}  // namespace lumvex::util::alloc

namespace lumvex::util::pmr::detail
{
auto accept_null() noexcept -> void
{
    LogAbort()(LVX_LOC)("assertion failure").Abort();
}
}  // namespace lumvex::util::pmr::detail
