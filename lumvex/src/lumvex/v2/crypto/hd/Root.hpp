#pragma once

// What a seed hands to the root node of its tree: entropy, which the node's
// algorithm turns into a master secret, or the master secret itself.

#include <variant>

#include "lumvex/base/Secret.hpp"

namespace lumvex::crypto::hd::seed
{
struct Entropy
{
    base::Secret bytes;
};

struct MasterSecret
{
    base::Secret bytes;
};

// Nothing is an error for every node variant ("invalid seed output").
using Root = std::variant<std::monostate, Entropy, MasterSecret>;
}  // namespace lumvex::crypto::hd::seed
