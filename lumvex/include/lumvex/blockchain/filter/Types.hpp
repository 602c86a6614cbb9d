#pragma once

// The compact block filter types. The numbers are stored and exchanged with
// peers: never renumber.

#include <cstdint>

namespace lumvex::blockchain::filter::gcs
{
enum class Type : std::uint32_t
{
    Basic_BIP158 = 0,
    Basic_BCHVariant = 1,
    ES = 88,
    Unknown = 2147483647,
};
}  // namespace lumvex::blockchain::filter::gcs
