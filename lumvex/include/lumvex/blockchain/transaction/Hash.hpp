#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "lumvex/blockchain/Hash.hpp"

namespace lumvex::blockchain::transaction
{
// A transaction id (or witness hash).
class Hash : public blockchain::Hash
{
public:
    Hash() noexcept;
    // Throws std::out_of_range unless bytes holds exactly 32 bytes.
    explicit Hash(ReadView bytes) noexcept(false);
    // As blockchain::Hash: throws std::runtime_error("invalid hash").
    Hash(const util::HexType&, std::string_view hex) noexcept(false);
    Hash(const Hash& rhs) noexcept;
    Hash(Hash&& rhs) noexcept;
    auto operator=(const Hash& rhs) noexcept -> Hash&;
    auto operator=(Hash&& rhs) noexcept -> Hash&;

    ~Hash() override;
};
}  // namespace lumvex::blockchain::transaction

// The first 8 bytes read as a native unsigned 64-bit number: ids are
// already uniformly distributed.
template <>
struct std::hash<lumvex::blockchain::transaction::Hash>
{
    auto operator()(const lumvex::blockchain::transaction::Hash& data)
        const noexcept -> std::size_t;
};
