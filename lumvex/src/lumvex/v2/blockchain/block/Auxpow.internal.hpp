#pragma once

// The implementation interface of merged-mining proofs; an object of
// exactly this class is the blank proof. The Bitcoin-family proof overrides
// it with the parent block's parts.

#include <cstddef>

#include "lumvex/blockchain/style/txo/Auxpow.hpp"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"
#include "lumvex/util/Writer.hpp"

namespace lumvex::api
{
class Crypto;
class Session;
}  // namespace lumvex::api

namespace lumvex::blockchain::block
{
class Hash;
}  // namespace lumvex::blockchain::block

namespace lumvex::blockchain::style::txo::internal
{
class Auxpow : virtual public util::pmr::Allocated
{
public:
    // The bytes the proof occupies after the child's 80-byte header.
    [[nodiscard]] virtual auto CalculateSize() const noexcept -> std::size_t;
    [[nodiscard]] virtual auto clone(allocator_type alloc) const noexcept
        -> Auxpow*;
    [[nodiscard]] virtual auto IsValid() const noexcept -> bool;
    [[nodiscard]] virtual auto ParentHash() const noexcept
        -> const blockchain::block::Hash&;
    [[nodiscard]] virtual auto ParentHeader() const noexcept
        -> const block::Header&;
    // Writes the proof's native bytes into the next CalculateSize() bytes
    // of out.
    [[nodiscard]] virtual auto Serialize(
        const api::Crypto& crypto,
        WriteBuffer& out) const noexcept -> bool;
    // Fills the proof's record.
    [[nodiscard]] virtual auto Serialize(
        const api::Session& api,
        protobuf::BlockchainAuxpow& out) const noexcept -> bool;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit Auxpow(allocator_type alloc) noexcept;
    Auxpow() = delete;
    Auxpow(const Auxpow& rhs, allocator_type alloc) noexcept;
    Auxpow(const Auxpow&) = delete;
    Auxpow(Auxpow&&) = delete;
    auto operator=(const Auxpow&) -> Auxpow& = delete;
    auto operator=(Auxpow&&) -> Auxpow& = delete;

    ~Auxpow() override;
};
}  // namespace lumvex::blockchain::style::txo::internal
