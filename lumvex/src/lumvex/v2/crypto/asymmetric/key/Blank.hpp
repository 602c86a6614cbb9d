#pragma once

// What the blank key classes share: a new blank implementation of a class,
// and the process-wide blank implementation and handle of a class.

#include "lumvex/util/Allocator.hpp"

namespace lumvex::crypto::asymmetric::key::internal
{
template <typename T>
auto make_blank(util::alloc::Default alloc) noexcept -> util::pmr::unique_ptr<T>
{
    return util::pmr::unique_ptr<T>{util::pmr::construct<T>(alloc, alloc)};
}

// Built on first use; never changed, as a blank key has nothing to change.
template <typename T>
auto process_blank() noexcept -> T&
{
    static auto blank = T{util::alloc::System()};

    return blank;
}
}  // namespace lumvex::crypto::asymmetric::key::internal

namespace lumvex::crypto::asymmetric::key
{
template <typename T>
auto process_blank_handle() noexcept -> T&
{
    static auto blank = T{};

    return blank;
}
}  // namespace lumvex::crypto::asymmetric::key
