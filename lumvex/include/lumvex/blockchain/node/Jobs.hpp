#pragma once

// The download jobs a chain node hands out for headers, blocks, filter
// headers and filters, and the node's mempool and wallet. The null node
// hands out default-constructed jobs and the blank mempool and wallet.

#include "lumvex/util/Allocator.hpp"

namespace lumvex::blockchain::node::job
{
class Header
{
};

class Block
{
public:
    using allocator_type = util::alloc::Default;

    [[nodiscard]] auto get_allocator() const noexcept -> allocator_type
    {
        return alloc_;
    }

    explicit Block(allocator_type alloc = {}) noexcept
        : alloc_(alloc)
    {
    }

private:
    allocator_type alloc_;
};

class Cfheader
{
};

class Cfilter
{
};
}  // namespace lumvex::blockchain::node::job

namespace lumvex::blockchain::node
{
class Mempool
{
public:
    static auto Blank() noexcept -> const Mempool&;
};

class Wallet
{
public:
    static auto Blank() noexcept -> const Wallet&;
};
}  // namespace lumvex::blockchain::node
