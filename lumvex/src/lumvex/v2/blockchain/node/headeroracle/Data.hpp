#pragma once

// A snapshot of the header oracle's best chain, handed to the wallet when
// it rewinds its subchains.

#include "lumvex/blockchain/block/Types.hpp"

namespace lumvex::blockchain::block
{
class Position;
}  // namespace lumvex::blockchain::block

namespace lumvex::blockchain::node::headeroracle
{
class Data
{
public:
    // The best-chain position at the height (height and that block's hash).
    [[nodiscard]] virtual auto GetPosition(block::Height height) const noexcept
        -> block::Position = 0;

    Data() = default;
    Data(const Data&) = delete;
    Data(Data&&) = delete;
    auto operator=(const Data&) -> Data& = delete;
    auto operator=(Data&&) -> Data& = delete;
    virtual ~Data() = default;
};
}  // namespace lumvex::blockchain::node::headeroracle
