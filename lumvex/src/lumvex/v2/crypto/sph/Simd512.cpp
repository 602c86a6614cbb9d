// SIMD-512 (second-round tweak), stage 10 of X11.

#include <cstring>

#include "lumvex/v2/crypto/sph/Common.hpp"
#include "lumvex/v2/crypto/sph/sph.hpp"

namespace lumvex::crypto::sph
{
namespace
{
using detail::buffer_blocks;
using detail::dec32le;
using detail::enc32le;
using detail::rotl32;
using u32 = std::uint32_t;
using s32 = std::int32_t;

constexpr u32 IV512[32]{
    0x0BA16B95, 0x72F999AD, 0x9FECC2AE, 0xBA3264FC, 0x5E894929, 0x8E9F30E5,
    0x2F1DAA37, 0xF0F2C558, 0xAC506643, 0xA90635A5, 0xE25B878B, 0xAAB7878F,
    0x88817F7A, 0x0A02892B, 0x559A7550, 0x598F657E, 0x7EEF60A1, 0x6B70E3E8,
    0x9C1714D1, 0xB958E2A8, 0xAB02675E, 0xED1C014F, 0xCD8D65BB, 0xFDB7A257,
    0x09254899, 0xD699C7BC, 0x9019B6DC, 0x2B9022E4, 0x8FA14956, 0x21BF9BD3,
    0xB94D0943, 0x6FFDDC22};

struct Tables
{
    s32 alpha_tab[256]{};
    unsigned short yoff_b_n[256]{};
    unsigned short yoff_b_f[256]{};
};

constexpr auto make_tables() noexcept -> Tables
{
    Tables out{};
    s32 a = 1;
    for (int i = 0; i < 256; ++i) {
        out.alpha_tab[i] = a;
        a = (a * 41) % 257;
    }
    for (int i = 0; i < 256; ++i) {
        const auto n = out.alpha_tab[(255 * i) % 256];
        const auto f = out.alpha_tab[(253 * i) % 256];
        out.yoff_b_n[i] = static_cast<unsigned short>(n);
        out.yoff_b_f[i] = static_cast<unsigned short>((n + f) % 257);
    }
    return out;
}
constexpr auto tables = make_tables();
static_assert(tables.alpha_tab[16] == 2 && tables.alpha_tab[128] == 256);

constexpr int group_order[32]{4,  6,  0,  2,  7,  5,  3,  1,  15, 11, 12,
                              8,  9,  13, 10, 14, 17, 18, 23, 20, 22, 21,
                              16, 19, 30, 24, 25, 31, 27, 29, 28, 26};
constexpr int rotations[4][4]{
    {3, 23, 17, 27},
    {28, 19, 22, 7},
    {29, 9, 15, 5},
    {4, 13, 10, 25}};
constexpr int perm_constant[7]{1, 6, 2, 3, 5, 7, 4};

constexpr auto bit_reverse8(unsigned v) noexcept -> unsigned
{
    unsigned out{};
    for (int i = 0; i < 8; ++i) {
        out = (out << 1) | (v & 1U);
        v >>= 1;
    }
    return out;
}

struct Twiddles
{
    // For each butterfly span len (2 to 256), the len / 2 powers of the
    // span's root, stored one span after the other.
    std::uint16_t w[255]{};
    std::uint8_t reverse[256]{};
};

constexpr auto make_twiddles() noexcept -> Twiddles
{
    Twiddles out{};
    int at = 0;
    for (int len = 2; len <= 256; len <<= 1) {
        const int step = 256 / len;
        for (int k = 0; k < len / 2; ++k) {
            out.w[at++] =
                static_cast<std::uint16_t>(tables.alpha_tab[step * k]);
        }
    }
    for (unsigned i = 0; i < 256U; ++i) {
        out.reverse[i] = static_cast<std::uint8_t>(bit_reverse8(i));
    }
    return out;
}
constexpr auto twiddles = make_twiddles();

// x mod 257 for 0 <= x < 2^24, using 2^16 = 1 and 256 = -1 (mod 257).
constexpr auto mod257(std::uint32_t x) noexcept -> std::uint32_t
{
    auto t = static_cast<std::int32_t>((x & 0xFFFFU) + ((x >> 16) & 0xFFU));
    t = (t & 0xFF) - (t >> 8);
    t += 257 & -static_cast<std::int32_t>(t < 0);
    return static_cast<std::uint32_t>(t);
}

// The values the transform reduces are all below 2^20.
constexpr auto mod257_is_exact() noexcept -> bool
{
    // Every value below 2^17, then a stride through the rest (the compiler
    // limits the work a constant evaluation may do).
    for (std::uint32_t x = 0; x < (1U << 17); ++x) {
        if (mod257(x) != x % 257U) { return false; }
    }
    for (std::uint32_t x = (1U << 17); x < (1U << 20); x += 13U) {
        if (mod257(x) != x % 257U) { return false; }
    }
    return true;
}
static_assert(mod257_is_exact());

// The 256-point transform with root 41 of the block bytes (coefficients 0 to
// 127; the upper half is zero), by an iterative radix-2 butterfly network.
// Only products are reduced: each pass adds less than 257 to a value, so
// after eight passes values stay below 257 * 9 and every product below 2^20,
// inside the range mod257 handles.
void ntt(const unsigned char* x, s32* out) noexcept
{
    std::uint32_t y[256];
    for (unsigned i = 0; i < 256U; ++i) {
        const unsigned j = twiddles.reverse[i];
        y[i] = (j < 128U) ? x[j] : 0U;
    }
    const auto* w = twiddles.w;
    for (int len = 2; len <= 256; len <<= 1) {
        const int half = len / 2;
        for (int start = 0; start < 256; start += len) {
            for (int k = 0; k < half; ++k) {
                const std::uint32_t u = y[start + k];
                const std::uint32_t v = mod257(y[start + k + half] * w[k]);
                y[start + k] = u + v;
                y[start + k + half] = u + 257U - v;
            }
        }
        w += half;
    }
    for (int i = 0; i < 256; ++i) { out[i] = static_cast<s32>(mod257(y[i])); }
}

inline auto IF(u32 x, u32 y, u32 z) noexcept -> u32
{
    return (x & y) | (~x & z);
}
inline auto MAJ(u32 x, u32 y, u32 z) noexcept -> u32
{
    return (x & y) | (x & z) | (y & z);
}

// One step on the rows A, B, C, D (each eight words) with message words w.
inline void step(
    u32 (*S)[8],
    const u32* w,
    bool use_if,
    int r,
    int s,
    int c) noexcept
{
    u32 tA[8];
    for (int n = 0; n < 8; ++n) {
        tA[n] = rotl32(S[0][n], static_cast<unsigned>(r));
    }
    u32 nA[8];
    for (int n = 0; n < 8; ++n) {
        const u32 f = use_if ? IF(S[0][n], S[1][n], S[2][n])
                             : MAJ(S[0][n], S[1][n], S[2][n]);
        const u32 tt = S[3][n] + w[n] + f;
        nA[n] = rotl32(tt, static_cast<unsigned>(s)) + tA[n ^ c];
    }
    std::memcpy(S[3], S[2], sizeof(S[3]));
    std::memcpy(S[2], S[1], sizeof(S[2]));
    std::memcpy(S[1], tA, sizeof(S[1]));
    std::memcpy(S[0], nA, sizeof(S[0]));
}

void compress_big(simd512_context* sc, bool final) noexcept
{
    s32 y[256];
    ntt(sc->block_buffer, y);
    const auto* off = final ? tables.yoff_b_f : tables.yoff_b_n;
    for (int i = 0; i < 256; ++i) {
        s32 v = (y[i] + off[i]) % 257;
        if (v > 128) { v -= 257; }
        y[i] = v;
    }
    u32 saved[32];
    std::memcpy(saved, sc->chaining_value, sizeof(saved));
    u32 S[4][8];
    for (int i = 0; i < 32; ++i) {
        S[i / 8][i % 8] =
            sc->chaining_value[i] ^ dec32le(sc->block_buffer + 4 * i);
    }
    for (int t = 0; t < 32; ++t) {
        const int g = group_order[t];
        u32 w[8];
        for (int k = 0; k < 8; ++k) {
            s32 lo{};
            s32 hi{};
            s32 m{};
            if (t < 16) {
                lo = y[16 * g + 2 * k];
                hi = y[16 * g + 2 * k + 1];
                m = 185;
            } else if (t < 24) {
                lo = y[16 * (g - 16) + 2 * k];
                hi = y[16 * (g - 16) + 2 * k + 128];
                m = 233;
            } else {
                lo = y[16 * (g - 24) + 2 * k + 1];
                hi = y[16 * (g - 24) + 2 * k + 129];
                m = 233;
            }
            const auto l16 = static_cast<u32>(lo * m) & 0xFFFFU;
            const auto h16 = static_cast<u32>(hi * m) & 0xFFFFU;
            w[k] = l16 | (h16 << 16);
        }
        const int round = t / 8;
        const int j = t % 8;
        step(
            S, w, j < 4, rotations[round][j % 4], rotations[round][(j + 1) % 4],
            perm_constant[t % 7]);
    }
    constexpr int fr[4]{4, 13, 10, 25};
    for (int t = 32; t < 36; ++t) {
        const int i = t - 32;
        step(
            S, saved + 8 * i, true, fr[i], fr[(i + 1) % 4],
            perm_constant[t % 7]);
    }
    for (int i = 0; i < 32; ++i) { sc->chaining_value[i] = S[i / 8][i % 8]; }
}

void finalize_big(
    simd512_context* sc,
    unsigned ub,
    unsigned n,
    unsigned char* dst,
    std::size_t out_size_w32) noexcept
{
    auto* buf = sc->block_buffer;
    const auto ptr = sc->buffered_bytes;
    if (0 < ptr || 0U < n) {
        std::memset(buf + ptr, 0, sizeof(sc->block_buffer) - ptr);
        buf[ptr] = static_cast<unsigned char>(ub & (0xFFU << (8U - n)));
        compress_big(sc, false);
    }
    std::memset(buf, 0, sizeof(sc->block_buffer));
    const auto count =
        (static_cast<std::uint64_t>(sc->block_count_high) << 32) |
        sc->block_count_low;
    const auto bits =
        (count << 10) + (static_cast<std::uint64_t>(ptr) << 3) + n;
    enc32le(buf, static_cast<u32>(bits));
    enc32le(buf + 4, static_cast<u32>(bits >> 32));
    compress_big(sc, true);
    for (std::size_t i = 0; i < out_size_w32; ++i) {
        enc32le(dst + 4 * i, sc->chaining_value[i]);
    }
}
}  // namespace

void sph_simd512_init(simd512_context* cc) noexcept
{
    std::memcpy(cc->chaining_value, IV512, sizeof(IV512));
    cc->buffered_bytes = 0;
    cc->block_count_low = 0;
    cc->block_count_high = 0;
}

void sph_simd512(
    simd512_context* cc,
    const void* data,
    std::size_t length) noexcept
{
    const auto* in = static_cast<const unsigned char*>(data);
    cc->buffered_bytes = buffer_blocks(
        cc->block_buffer, sizeof(cc->block_buffer), cc->buffered_bytes, in,
        length, [&] {
            compress_big(cc, false);
            if (0U == ++cc->block_count_low) { ++cc->block_count_high; }
        });
}

void sph_simd512_close(simd512_context* cc, void* destination) noexcept
{
    finalize_big(cc, 0, 0, static_cast<unsigned char*>(destination), 16);
    sph_simd512_init(cc);
}
}  // namespace lumvex::crypto::sph
