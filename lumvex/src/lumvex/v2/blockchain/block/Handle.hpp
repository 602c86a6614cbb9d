#pragma once

// The ownership steps every block-chain value handle shares. An
// implementation Imp answers get_allocator(), get_deleter() and
// clone(alloc) -> Imp*; a handle holds it by plain pointer and releases it
// through its deleter, so the memory goes back to the resource it came from.

#include <utility>

#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Logger.hpp"

namespace lumvex::blockchain::internal
{
[[noreturn]] inline auto null_implementation() noexcept -> void
{
    util::LogAbort()(LVX_LOC)("assertion failure").Abort();
}

template <typename Imp>
auto release(Imp*& imp) noexcept -> void
{
    if (nullptr != imp) {
        imp->get_deleter()();
        imp = nullptr;
    }
}

// imp itself when it lives on alloc's resource; otherwise a copy on alloc,
// and imp is destroyed.
template <typename Imp>
auto accept(Imp* imp, util::alloc::Default alloc) noexcept -> Imp*
{
    if (nullptr == imp) { null_implementation(); }

    if (util::pmr::same_resource(imp->get_allocator(), alloc)) { return imp; }

    auto* out = imp->clone(alloc);
    release(imp);

    return out;
}

// Exchanges two implementations held on the two allocators; across
// resources each side receives a copy made on its own allocator.
template <typename Imp>
auto exchange(
    Imp*& lhs,
    util::alloc::Default lhsAlloc,
    Imp*& rhs,
    util::alloc::Default rhsAlloc) noexcept -> void
{
    if ((nullptr == lhs) || (nullptr == rhs)) { null_implementation(); }

    if (util::pmr::same_resource(lhsAlloc, rhsAlloc)) {
        std::swap(lhs, rhs);

        return;
    }

    auto* toLeft = rhs->clone(lhsAlloc);
    auto* toRight = lhs->clone(rhsAlloc);
    release(lhs);
    release(rhs);
    lhs = toLeft;
    rhs = toRight;
}

// Copy assignment: a copy of source on target's allocator replaces target.
template <typename Imp>
auto assign(
    Imp*& target,
    util::alloc::Default alloc,
    const Imp* source) noexcept -> void
{
    if ((nullptr == source) || (nullptr == target)) { null_implementation(); }

    auto* copy = source->clone(alloc);
    release(target);
    target = copy;
}

// Move assignment: an exchange on equal resources, else a copy.
template <typename Imp>
auto move_assign(
    Imp*& target,
    util::alloc::Default targetAlloc,
    Imp*& source,
    util::alloc::Default sourceAlloc) noexcept -> void
{
    if (util::pmr::same_resource(targetAlloc, sourceAlloc)) {
        exchange(target, targetAlloc, source, sourceAlloc);
    } else {
        assign(target, targetAlloc, static_cast<const Imp*>(source));
    }
}
}  // namespace lumvex::blockchain::internal
