#pragma once

// How a chain node is configured. The blank configuration is the one the
// null node reports.

#include "lumvex/blockchain/Types.hpp"

namespace lumvex::blockchain::node
{
struct Config
{
    // The node profile; the first field, read by Profile() of a node.
    Profile profile_{Profile::desktop};

    static auto Blank() noexcept -> const Config&;
};
}  // namespace lumvex::blockchain::node
