#pragma once

#include "lumvex/blockchain/Hash.hpp"

namespace lumvex::blockchain::block
{
// A block's hash.
class Hash : public blockchain::Hash
{
public:
    // The process-wide all-zero block hash.
    [[nodiscard]] static auto Null() noexcept -> const Hash&;

    Hash() noexcept;
    // Throws std::out_of_range unless bytes holds exactly 32 bytes.
    explicit Hash(ReadView bytes) noexcept(false);
    Hash(const Hash& rhs) noexcept;
    Hash(Hash&& rhs) noexcept;
    auto operator=(const Hash& rhs) noexcept -> Hash&;
    auto operator=(Hash&& rhs) noexcept -> Hash&;

    ~Hash() override;
};
}  // namespace lumvex::blockchain::block
