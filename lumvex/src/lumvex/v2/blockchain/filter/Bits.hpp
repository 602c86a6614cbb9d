#pragma once

// Most-significant-bit-first bit streams under the Golomb-Rice code.

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <span>
#include <vector>

namespace lumvex::blockchain::filter::internal
{
class BitReader
{
public:
    // The next n bits (n below 32) as a number; 0 for n = 0 and, with the
    // bits taken so far lost, when the bytes run out first. n of 32 or more
    // ends the process.
    auto Read(std::uint8_t n) noexcept -> std::uint64_t;

    // The bytes must outlive the reader.
    explicit BitReader(std::span<const std::byte> bytes) noexcept;

private:
    const std::byte* position_;
    std::size_t remaining_;
    std::uint32_t buffer_;
    std::uint8_t pending_;
};

class BitWriter
{
public:
    // Appends the low n bits of value (n at most 57).
    auto Write(std::uint8_t n, std::uint64_t value) noexcept(false) -> void;
    // Writes the pending bits, if any, as one byte padded with zero bits.
    auto Flush() noexcept(false) -> void;

    // out must outlive the writer.
    explicit BitWriter(std::pmr::vector<std::byte>& out) noexcept;

private:
    std::pmr::vector<std::byte>& out_;
    std::uint64_t accumulator_;
    std::uint8_t pending_;
};
}  // namespace lumvex::blockchain::filter::internal
