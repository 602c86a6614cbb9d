// CubeHash160+16/32+160-512, stage 8 of X11.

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
using detail::keep_if_short;
using detail::rotl32;
using u32 = std::uint32_t;

// One round. The swaps of the round are folded into the index patterns of
// the loads (i ^ 8, i ^ 2, i ^ 4, i ^ 1), so every step is a plain loop over
// sixteen words that the compiler can vectorise.
constexpr void one_round(u32* x) noexcept
{
    u32 upper[16]{};
    u32 lower[16]{};
    u32 t[16]{};
    for (int i = 0; i < 16; ++i) { upper[i] = x[16 + i] + x[i]; }
    for (int i = 0; i < 16; ++i) { lower[i] = rotl32(x[i ^ 8], 7) ^ upper[i]; }
    for (int i = 0; i < 16; ++i) { t[i] = upper[i ^ 2] + lower[i]; }
    for (int i = 0; i < 16; ++i) { x[i] = rotl32(lower[i ^ 4], 11) ^ t[i]; }
    for (int i = 0; i < 16; ++i) { x[16 + i] = t[i ^ 1]; }
}

constexpr void sixteen_rounds(u32* x) noexcept
{
    for (int r = 0; r < 16; ++r) { one_round(x); }
}

struct State
{
    u32 x[32]{};
};

// The state after 160 rounds from h/8, b, r: evaluated when the code is built.
constexpr auto make_iv() noexcept -> State
{
    State out{};
    out.x[0] = 64;
    out.x[1] = 32;
    out.x[2] = 16;
    for (int i = 0; i < 10; ++i) { sixteen_rounds(out.x); }
    return out;
}
constexpr auto IV512 = make_iv();

void absorb(u32* x, const unsigned char* block) noexcept
{
    for (int i = 0; i < 8; ++i) { x[i] ^= dec32le(block + 4 * i); }
    sixteen_rounds(x);
}

void cubehash_core(
    cubehash512_context* sc,
    const unsigned char* data,
    std::size_t len) noexcept
{
    if (keep_if_short(
            sc->block_buffer, sizeof(sc->block_buffer), sc->buffered_bytes,
            data, len)) {
        return;
    }
    u32 x[32];
    std::memcpy(x, sc->state, sizeof(x));
    sc->buffered_bytes = buffer_blocks(
        sc->block_buffer, sizeof(sc->block_buffer), sc->buffered_bytes, data,
        len, [&] { absorb(x, sc->block_buffer); });
    std::memcpy(sc->state, x, sizeof(x));
}

void cubehash_close(
    cubehash512_context* sc,
    unsigned ub,
    unsigned n,
    unsigned char* dst,
    std::size_t out_size_w32) noexcept
{
    auto* buf = sc->block_buffer;
    const auto ptr = sc->buffered_bytes;
    const unsigned z = 0x80U >> n;
    buf[ptr] = static_cast<unsigned char>((ub & (0U - z)) | z);
    std::memset(buf + ptr + 1, 0, sizeof(sc->block_buffer) - ptr - 1);
    u32 x[32];
    std::memcpy(x, sc->state, sizeof(x));
    absorb(x, buf);
    x[31] ^= 1U;
    for (int i = 0; i < 10; ++i) { sixteen_rounds(x); }
    std::memcpy(sc->state, x, sizeof(x));
    for (std::size_t i = 0; i < out_size_w32; ++i) {
        enc32le(dst + 4 * i, x[i]);
    }
}
}  // namespace

void sph_cubehash512_init(cubehash512_context* cc) noexcept
{
    std::memcpy(cc->state, IV512.x, sizeof(IV512.x));
    cc->buffered_bytes = 0;
}

void sph_cubehash512(
    cubehash512_context* cc,
    const void* data,
    std::size_t length) noexcept
{
    cubehash_core(cc, static_cast<const unsigned char*>(data), length);
}

void sph_cubehash512_close(cubehash512_context* cc, void* destination) noexcept
{
    cubehash_close(cc, 0, 0, static_cast<unsigned char*>(destination), 16);
    sph_cubehash512_init(cc);
}
}  // namespace lumvex::crypto::sph
