#pragma once

// The Bitcoin-family variable-length integer: one byte below 0xfd, else
// 0xfd, 0xfe or 0xff followed by a 2-, 4- or 8-byte little-endian value.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace lumvex
{
class Writer;
}  // namespace lumvex

namespace lumvex::network::blockchain::txo
{
class CompactSize
{
public:
    [[nodiscard]] auto Value() const noexcept -> std::uint64_t;
    // The encoded length: 1, 3, 5 or 9.
    [[nodiscard]] auto Size() const noexcept -> std::size_t;
    // Reserves Size() bytes and writes the encoding; a refused reservation
    // is logged and false.
    auto Encode(Writer&& out) const noexcept -> bool;

    CompactSize() noexcept = default;
    explicit CompactSize(std::uint64_t value) noexcept;

private:
    std::uint64_t value_{0};
};

// Decodes from the front of input and advances it past the bytes taken; no
// value when input is empty, too short for the prefix's width (the short
// remainder is consumed) or longer than the value needs (fd 01 00 for 1:
// only the shortest encoding is read, as Bitcoin-family nodes do; its bytes
// are consumed).
auto DecodeCompactSize(std::string_view& input) noexcept
    -> std::optional<std::size_t>;
// As above; why names the fault when there is no value ("no bytes", "too few
// bytes", "non-minimal encoding") and is empty otherwise.
auto DecodeCompactSize(std::string_view& input, std::string_view& why) noexcept
    -> std::optional<std::size_t>;
}  // namespace lumvex::network::blockchain::txo
