#pragma once

// The byte strings a wallet scan compares: what a compact filter would hold
// for a script (keys, key hashes, script hashes, outpoints).

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <set>
#include <vector>

namespace lumvex::blockchain::block
{
class IndexedElements;

using Element = std::pmr::vector<std::byte>;
using Elements = std::pmr::vector<Element>;
// Wallet index values of element bytes.
using ElementHashes = std::pmr::set<std::uint64_t>;
}  // namespace lumvex::blockchain::block
