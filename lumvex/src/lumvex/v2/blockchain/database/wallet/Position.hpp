#pragma once

// A block position as the wallet tables store it: 40 bytes, the signed
// 64-bit height little-endian followed by the 32 block-hash bytes as held.
// Little-endian heights make LMDB's byte-wise key order differ from height
// order; nothing relies on that order.

#include <cstddef>
#include <mutex>
#include <optional>

#include "lumvex/base/ByteArray.hpp"
#include "lumvex/blockchain/block/Position.hpp"
#include "lumvex/blockchain/block/Types.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"

namespace lumvex::blockchain::database::encoded
{
class Position final : public util::alloc::Aware
{
public:
    static constexpr std::size_t size_{40};

    [[nodiscard]] auto get_allocator() const noexcept -> allocator_type final;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    // The position, decoded on the first call and kept: every call returns
    // the same object.
    [[nodiscard]] auto Decode() const noexcept -> const block::Position&;
    [[nodiscard]] auto Encoded() const noexcept -> ReadView;
    // Read from the bytes on every call, without the cache.
    [[nodiscard]] auto Height() const noexcept -> block::Height;

    Position(
        const block::Position& position,
        allocator_type alloc = {}) noexcept(false);
    // Throws std::runtime_error "Input byte range incorrect for Position"
    // unless bytes holds exactly 40 bytes.
    explicit Position(ReadView bytes, allocator_type alloc = {}) noexcept(
        false);
    Position(const Position& rhs, allocator_type alloc = {}) noexcept(false);
    Position(Position&& rhs) noexcept(false);
    auto operator=(const Position& rhs) noexcept(false) -> Position&;
    auto operator=(Position&& rhs) noexcept(false) -> Position&;

    ~Position() final;

private:
    base::ByteArray data_;
    // Guards decoded_.
    mutable std::mutex lock_{};
    mutable std::optional<block::Position> decoded_{};
};
}  // namespace lumvex::blockchain::database::encoded
