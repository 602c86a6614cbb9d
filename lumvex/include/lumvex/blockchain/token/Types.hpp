#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "lumvex/blockchain/Types.hpp"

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

// One token: its host chain, its standard and a 32-byte id. A 20-byte
// contract address fills the first 20 bytes; the rest are zero.
struct Descriptor
{
    type::Type host_{};
    Type type_{};
    std::array<std::byte, 32> id_{};

    friend auto operator==(const Descriptor&, const Descriptor&) noexcept
        -> bool = default;
};
}  // namespace lumvex::blockchain::token
