#pragma once

#include "lumvex/util/Allocator.hpp"

namespace lumvex::util::pmr
{
// Adopts the implementation of an abstract interface onto target: ownership
// moves when the resources agree; otherwise the implementation clones itself
// onto target and the original is freed. A null implementation or a failed
// clone is an assertion failure.
template <typename T>
auto accept_clone(unique_ptr<T> object, alloc::Default target) noexcept
    -> unique_ptr<T>
{
    if (!object) { detail::accept_null(); }

    if (same_resource(object->get_allocator(), target)) { return object; }

    auto copy = object->clone(target);

    if (!copy) { detail::accept_null(); }

    return copy;
}
}  // namespace lumvex::util::pmr
