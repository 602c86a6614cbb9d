#pragma once

// A block at a height: the key of nearly every message between the node's
// actors. Ordered by height, then by hash bytes.

#include <compare>
#include <cstddef>
#include <functional>
#include <memory_resource>
#include <string>

#include "lumvex/blockchain/block/Hash.hpp"
#include "lumvex/blockchain/block/Types.hpp"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::blockchain::block
{
class Position
{
public:
    Height height_{-1};
    block::Hash hash_{};

    // Height -1, null hash: no block.
    [[nodiscard]] static auto Null() noexcept -> const Position&;
    // The least height, null hash: a block that left the best chain.
    [[nodiscard]] static auto Orphaned() noexcept -> const Position&;
    // The greatest height, null hash: not yet in a block.
    [[nodiscard]] static auto Unconfirmed() noexcept -> const Position&;

    // True when this position is above rhs, or at its height with another
    // hash.
    [[nodiscard]] auto IsReplacedBy(const Position& rhs) const noexcept -> bool;
    // A height of zero or more and a non-null hash.
    [[nodiscard]] auto IsValid() const noexcept -> bool;
    // True when this position is at or above rhs; hashes are not compared.
    [[nodiscard]] auto NotReplacedBy(const Position& rhs) const noexcept
        -> bool;
    // The hash in hex, " at height ", the height.
    [[nodiscard]] auto Print() const noexcept -> std::string;
    [[nodiscard]] auto Print(util::alloc::Strategy alloc) const noexcept
        -> std::pmr::string;
    // Writes a checked version 1 record into out; false (out untouched) for
    // heights below -1.
    [[nodiscard]] auto Serialize(
        protobuf::BlockchainBlockPosition& out) const noexcept -> bool;
    auto swap(Position& rhs) noexcept -> void;

    auto operator==(const Position& rhs) const noexcept -> bool;
    auto operator<=>(const Position& rhs) const noexcept
        -> std::strong_ordering;

    Position() noexcept;
    Position(Height height, const block::Hash& hash) noexcept;
    Position(Height height, block::Hash&& hash) noexcept;
    // Throws std::out_of_range unless hash holds exactly 32 bytes.
    Position(Height height, ReadView hash) noexcept(false);
    // Throws std::runtime_error("invalid protobuf::BlockchainBlockPosition")
    // for a record that fails its check.
    explicit Position(const protobuf::BlockchainBlockPosition& in) noexcept(
        false);
    Position(const Position& rhs) noexcept;
    Position(Position&& rhs) noexcept;
    auto operator=(const Position& rhs) noexcept -> Position&;
    auto operator=(Position&& rhs) noexcept -> Position&;

    ~Position();
};
}  // namespace lumvex::blockchain::block

// SipHash-2-4 of the first 8 hash bytes, keyed by the height.
template <>
struct std::hash<lumvex::blockchain::block::Position>
{
    auto operator()(const lumvex::blockchain::block::Position& data)
        const noexcept -> std::size_t;
};
