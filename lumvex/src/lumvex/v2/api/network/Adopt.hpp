#pragma once

#include <utility>

#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Logger.hpp"

namespace lumvex::api::network
{
// How a facade of this library takes its implementation: the given one when
// it lives on alloc's resource (or an equal one), otherwise its clone on
// alloc, the given one then freed. A null implementation, given or cloned,
// ends the process.
template <typename T>
auto adopt(util::pmr::unique_ptr<T> imp, util::alloc::Default alloc) noexcept
    -> util::pmr::unique_ptr<T>
{
    if (!imp) { util::LogAbort()(LVX_LOC)("assertion failure").Abort(); }

    if (util::pmr::same_resource(imp->get_allocator(), alloc)) { return imp; }

    auto out = imp->clone(alloc);
    imp.reset();

    if (!out) { util::LogAbort()(LVX_LOC)("assertion failure").Abort(); }

    return out;
}
}  // namespace lumvex::api::network
