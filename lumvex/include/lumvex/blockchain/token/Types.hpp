#pragma once

#include <cstdint>

namespace lumvex::blockchain::token
{
// Token standards. The numbers are stored: never renumber.
enum class Type : std::uint32_t
{
    null = 0,
    slp = 1,
    cashtoken = 2,
    erc20 = 3,
    erc721 = 4,
    erc1155 = 5,
    erc4626 = 6,
    eos = 7,
    nep5 = 8,
    nep11 = 9,
    nep17 = 10,
    tzip7 = 11,
    tzip12 = 12,
    trc20 = 13,
    trc10 = 14,
    bep2 = 15,
    bsc20 = 16,
};
}  // namespace lumvex::blockchain::token
