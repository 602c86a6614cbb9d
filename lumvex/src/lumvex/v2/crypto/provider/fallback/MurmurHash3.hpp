#pragma once

#include <cstdint>

namespace lumvex::crypto
{
// MurmurHash3 x86 32-bit of length bytes, stored little-endian in the four
// bytes at output.
void MurmurHash3_x86_32(
    const void* data,
    int length,
    std::uint32_t seed,
    void* output) noexcept;
}  // namespace lumvex::crypto
