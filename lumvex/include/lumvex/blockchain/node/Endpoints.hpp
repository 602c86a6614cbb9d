#pragma once

// The endpoint names of a chain node. Its event loops listen on the
// shutdown endpoint to stop with the node.

#include <string>

namespace lumvex::blockchain::node
{
struct Endpoints
{
    std::string shutdown_{};

    // The endpoints of the null node: all empty.
    static auto Blank() noexcept -> const Endpoints&;
};
}  // namespace lumvex::blockchain::node
