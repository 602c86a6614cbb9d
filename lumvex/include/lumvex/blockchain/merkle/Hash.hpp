#pragma once

#include "lumvex/blockchain/Hash.hpp"

namespace lumvex::blockchain::merkle
{
// A node of a merkle tree, the merkle root of a block included.
class Hash : public blockchain::Hash
{
public:
    Hash() noexcept;
    // Throws std::out_of_range unless bytes holds exactly 32 bytes.
    explicit Hash(ReadView bytes) noexcept(false);
    Hash(const Hash& rhs) noexcept;
    Hash(Hash&& rhs) noexcept;
    auto operator=(const Hash& rhs) noexcept -> Hash&;
    auto operator=(Hash&& rhs) noexcept -> Hash&;

    ~Hash() override;
};
}  // namespace lumvex::blockchain::merkle
