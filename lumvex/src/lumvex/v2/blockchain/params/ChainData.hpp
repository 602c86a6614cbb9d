#pragma once

// What the rest of the library asks about one chain. One object per chain
// for the life of the process, handed out by get().

#include <cstdint>
#include <memory>

#include "lumvex/blockchain/Types.hpp"
#include "lumvex/crypto/Types.hpp"

namespace lumvex::blockchain::params
{
class ChainDataPrivate;

class ChainData
{
public:
    // The chain's BIP-44 (SLIP-0044) coin type, without the hardened bit; 1
    // on every test network.
    [[nodiscard]] auto Bip44Code() const noexcept -> std::uint32_t;
    // The key algorithm the chain's keys are made with by default.
    [[nodiscard]] auto DefaultKeyAlgorithm() const noexcept
        -> crypto::asymmetric::Algorithm;

    // Throws std::out_of_range for a chain without a parameter row.
    explicit ChainData(Type chain) noexcept(false);
    ChainData(const ChainData&) = delete;
    ChainData(ChainData&&) = delete;
    auto operator=(const ChainData&) -> ChainData& = delete;
    auto operator=(ChainData&&) -> ChainData& = delete;

    ~ChainData();

private:
    std::unique_ptr<const ChainDataPrivate> imp_;
};

// The chain's data, built for every chain with a parameter row on the first
// call. Throws std::out_of_range "undefined chain " and the chain's number
// for any other chain.
auto get(Type chain) noexcept(false) -> const ChainData&;
}  // namespace lumvex::blockchain::params
