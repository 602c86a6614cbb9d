#pragma once

// A run of headers from the header download jobs that the header oracle
// appends to its best chain as it is, with nothing rewound.

#include <span>

#include "lumvex/v2/blockchain/node/headeroracle/Update.hpp"

namespace lumvex::blockchain::node::headeroracle
{
class Checkpoints
{
public:
    [[nodiscard]] virtual auto NewHeaders() const noexcept
        -> headeroracle::NewHeaders = 0;
    [[nodiscard]] virtual auto UpdatedMetadata() const noexcept
        -> std::span<const Metadata> = 0;
    // Positions entering the best chain.
    [[nodiscard]] virtual auto Best() const noexcept
        -> std::span<const block::Position> = 0;
    // The last header of the run: the new best header.
    [[nodiscard]] virtual auto Tip() const noexcept -> const block::Header& = 0;

    Checkpoints() = default;
    Checkpoints(const Checkpoints&) = delete;
    Checkpoints(Checkpoints&&) = delete;
    auto operator=(const Checkpoints&) -> Checkpoints& = delete;
    auto operator=(Checkpoints&&) -> Checkpoints& = delete;
    virtual ~Checkpoints() = default;
};
}  // namespace lumvex::blockchain::node::headeroracle
