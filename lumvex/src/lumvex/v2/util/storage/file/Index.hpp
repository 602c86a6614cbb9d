#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "lumvex/util/Bytes.hpp"

namespace lumvex
{
class Writer;
}  // namespace lumvex

namespace lumvex::util::storage::file
{
// A position in the one address space that runs across all files of a
// mapped store: file number in the bits above 30, offset below.
using LogicalAddress = std::uint64_t;
using FileIndex = std::uint64_t;
using FileOffset = std::uint64_t;

// Every file holds 1 GiB.
inline constexpr auto file_capacity_ = std::uint64_t{1} << 30;

// The handle of one stored item: its position and size. Serialised as 16
// bytes: position, then size, each unsigned 64-bit little-endian.
class Index
{
public:
    static constexpr auto serialized_size_ = std::size_t{16};

    static auto Null() noexcept -> Index { return {}; }
    // The first 16 bytes of the view; throws std::runtime_error "invalid
    // byte range" for an empty view and "wrong size for byte range" for a
    // shorter one.
    static auto Deserialize(ReadView bytes) noexcept(false) -> Index;

    constexpr Index() noexcept = default;
    constexpr Index(LogicalAddress position, std::uint64_t size) noexcept
        : position_(position)
        , size_(size)
    {
    }

    auto empty() const noexcept -> bool { return 0u == size_; }
    auto ItemSize() const noexcept -> std::uint64_t { return size_; }
    auto MemoryPosition() const noexcept -> LogicalAddress { return position_; }
    auto Serialize() const noexcept -> std::array<std::byte, serialized_size_>;
    // False, with an error line, when the writer refuses 16 bytes.
    auto Serialize(Writer&& out) const noexcept -> bool;

    auto operator==(const Index&) const noexcept -> bool = default;

private:
    LogicalAddress position_{0};
    std::uint64_t size_{0};
};
}  // namespace lumvex::util::storage::file
