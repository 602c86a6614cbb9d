#pragma once

// The address of a peer of a block-chain network. Only the blank address is
// built here: it refers to no peer.

#include "lumvex/util/Allocator.hpp"

namespace lumvex::network::blockchain
{
class Address
{
public:
    using allocator_type = util::alloc::Default;

    [[nodiscard]] auto get_allocator() const noexcept -> allocator_type
    {
        return alloc_;
    }
    [[nodiscard]] auto IsValid() const noexcept -> bool { return false; }

    explicit Address(allocator_type alloc = {}) noexcept
        : alloc_(alloc)
    {
    }

private:
    allocator_type alloc_;
};
}  // namespace lumvex::network::blockchain
