#pragma once

// Byte-order, rotation and block-buffering helpers shared by the hash stages.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace lumvex::crypto::sph::detail
{
constexpr auto rotl64(std::uint64_t x, unsigned n) noexcept -> std::uint64_t
{
    return (x << (n & 63U)) | (x >> ((64U - n) & 63U));
}
constexpr auto rotr64(std::uint64_t x, unsigned n) noexcept -> std::uint64_t
{
    return (x >> (n & 63U)) | (x << ((64U - n) & 63U));
}
constexpr auto rotl32(std::uint32_t x, unsigned n) noexcept -> std::uint32_t
{
    return (x << (n & 31U)) | (x >> ((32U - n) & 31U));
}

inline auto dec64le(const unsigned char* p) noexcept -> std::uint64_t
{
    std::uint64_t out{};
    for (int i = 7; i >= 0; --i) { out = (out << 8) | p[i]; }
    return out;
}
inline auto dec64be(const unsigned char* p) noexcept -> std::uint64_t
{
    std::uint64_t out{};
    for (int i = 0; i < 8; ++i) { out = (out << 8) | p[i]; }
    return out;
}
inline auto dec32le(const unsigned char* p) noexcept -> std::uint32_t
{
    return static_cast<std::uint32_t>(p[0]) |
           (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) |
           (static_cast<std::uint32_t>(p[3]) << 24);
}
inline auto dec32be(const unsigned char* p) noexcept -> std::uint32_t
{
    return static_cast<std::uint32_t>(p[3]) |
           (static_cast<std::uint32_t>(p[2]) << 8) |
           (static_cast<std::uint32_t>(p[1]) << 16) |
           (static_cast<std::uint32_t>(p[0]) << 24);
}
inline void enc64le(unsigned char* p, std::uint64_t v) noexcept
{
    for (int i = 0; i < 8; ++i) {
        p[i] = static_cast<unsigned char>(v >> (8 * i));
    }
}
inline void enc64be(unsigned char* p, std::uint64_t v) noexcept
{
    for (int i = 0; i < 8; ++i) {
        p[i] = static_cast<unsigned char>(v >> (56 - 8 * i));
    }
}
inline void enc32le(unsigned char* p, std::uint32_t v) noexcept
{
    for (int i = 0; i < 4; ++i) {
        p[i] = static_cast<unsigned char>(v >> (8 * i));
    }
}
inline void enc32be(unsigned char* p, std::uint32_t v) noexcept
{
    for (int i = 0; i < 4; ++i) {
        p[i] = static_cast<unsigned char>(v >> (24 - 8 * i));
    }
}

// Keeps a piece that cannot complete the block (or an empty one) in the
// buffer; true when it was kept, so the caller need not load its state.
inline auto keep_if_short(
    unsigned char* buffer,
    std::size_t block_size,
    std::size_t& filled,
    const unsigned char* data,
    std::size_t len) noexcept -> bool
{
    if (0 == len) { return true; }
    if (len >= block_size - filled) { return false; }
    std::memcpy(buffer + filled, data, len);
    filled += len;
    return true;
}

// Appends len bytes to a block buffer already holding `filled` bytes, calling
// on_block() each time it holds block_size bytes; returns the new fill level.
// Inline and templated so each stage's compression stays inlined in the loop.
template <typename OnBlock>
inline auto buffer_blocks(
    unsigned char* buffer,
    std::size_t block_size,
    std::size_t filled,
    const unsigned char* data,
    std::size_t len,
    OnBlock&& on_block) noexcept -> std::size_t
{
    while (0 < len) {
        const auto clen = std::min(block_size - filled, len);
        std::memcpy(buffer + filled, data, clen);
        filled += clen;
        data += clen;
        len -= clen;
        if (filled == block_size) {
            on_block();
            filled = 0;
        }
    }
    return filled;
}

// GF(2^8) with the AES polynomial, for the tables of the AES-based stages.
constexpr auto gf_mul(unsigned a, unsigned b) noexcept -> unsigned
{
    unsigned out{};
    while (0U != b) {
        if (0U != (b & 1U)) { out ^= a; }
        a <<= 1;
        if (0U != (a & 0x100U)) { a ^= 0x11BU; }
        b >>= 1;
    }
    return out & 0xFFU;
}

struct SBox
{
    unsigned char value[256]{};
};

constexpr auto make_aes_sbox() noexcept -> SBox
{
    SBox out{};
    for (unsigned x = 0; x < 256U; ++x) {
        // Inverse by x^254; 0 maps to 0.
        unsigned inv = 1U;
        for (int i = 0; i < 254; ++i) { inv = gf_mul(inv, x); }
        if (0U == x) { inv = 0U; }
        unsigned s = inv;
        for (unsigned r = 1; r < 5U; ++r) {
            s ^= ((inv << r) | (inv >> (8U - r))) & 0xFFU;
        }
        out.value[x] = static_cast<unsigned char>(s ^ 0x63U);
    }
    return out;
}

struct AesTables
{
    std::uint32_t t[4][256]{};
};

// Entry b of t[0] holds 2·S(b), S(b), S(b), 3·S(b) from the least significant
// byte up; t[1..3] are t[0] rotated left by 8, 16 and 24 bits.
constexpr auto make_aes_le_tables() noexcept -> AesTables
{
    const auto sbox = make_aes_sbox();
    AesTables out{};
    for (unsigned b = 0; b < 256U; ++b) {
        const unsigned s = sbox.value[b];
        const auto w = static_cast<std::uint32_t>(
            gf_mul(s, 2U) | (s << 8) | (s << 16) | (gf_mul(s, 3U) << 24));
        out.t[0][b] = w;
        out.t[1][b] = rotl32(w, 8);
        out.t[2][b] = rotl32(w, 16);
        out.t[3][b] = rotl32(w, 24);
    }
    return out;
}
}  // namespace lumvex::crypto::sph::detail
