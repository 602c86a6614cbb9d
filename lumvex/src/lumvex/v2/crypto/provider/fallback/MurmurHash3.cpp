#include "lumvex/v2/crypto/provider/fallback/MurmurHash3.hpp"

namespace lumvex::crypto
{
namespace
{
constexpr auto rotl(std::uint32_t x, int r) noexcept -> std::uint32_t
{
    return (x << r) | (x >> (32 - r));
}
}  // namespace

void MurmurHash3_x86_32(
    const void* data,
    int length,
    std::uint32_t seed,
    void* output) noexcept
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    const int blocks = length / 4;
    constexpr std::uint32_t c1 = 0xcc9e2d51U;
    constexpr std::uint32_t c2 = 0x1b873593U;
    std::uint32_t h = seed;
    for (int i = 0; i < blocks; ++i) {
        const auto* p = bytes + 4 * i;
        std::uint32_t k = static_cast<std::uint32_t>(p[0]) |
                          (static_cast<std::uint32_t>(p[1]) << 8) |
                          (static_cast<std::uint32_t>(p[2]) << 16) |
                          (static_cast<std::uint32_t>(p[3]) << 24);
        k *= c1;
        k = rotl(k, 15);
        k *= c2;
        h ^= k;
        h = rotl(h, 13);
        h = h * 5U + 0xe6546b64U;
    }
    const auto* tail = bytes + 4 * blocks;
    std::uint32_t k = 0;
    switch (length & 3) {
    case 3:
        k ^= static_cast<std::uint32_t>(tail[2]) << 16;
        [[fallthrough]];
    case 2:
        k ^= static_cast<std::uint32_t>(tail[1]) << 8;
        [[fallthrough]];
    case 1:
        k ^= tail[0];
        k *= c1;
        k = rotl(k, 15);
        k *= c2;
        h ^= k;
        break;
    default:
        break;
    }
    h ^= static_cast<std::uint32_t>(length);
    h ^= h >> 16;
    h *= 0x85ebca6bU;
    h ^= h >> 13;
    h *= 0xc2b2ae35U;
    h ^= h >> 16;
    auto* out = static_cast<unsigned char*>(output);
    for (int i = 0; i < 4; ++i) {
        out[i] = static_cast<unsigned char>(h >> (8 * i));
    }
}
}  // namespace lumvex::crypto
