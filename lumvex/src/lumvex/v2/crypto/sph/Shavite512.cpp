// SHAvite-3-512 (second-round tweak, zero salt), stage 9 of X11.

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
using u32 = std::uint32_t;

constexpr u32 IV512[16]{0x72FCCDD8, 0x79CA4727, 0x128A077B, 0x40D55AEC,
                        0xD1901A06, 0x430AE307, 0xB29F5CD1, 0xDF07FBFC,
                        0x8E45D73D, 0x681AB538, 0xBDE86578, 0xDD577E47,
                        0xE275EADE, 0x502D9FCD, 0xB9357178, 0x022A4B9A};

constexpr auto aes = detail::make_aes_le_tables();

// One keyless AES round on four little-endian column words, in place.
inline void aes_round_nokey(u32& x0, u32& x1, u32& x2, u32& x3) noexcept
{
    const auto& T = aes.t;
    const u32 y0 = T[0][x0 & 0xFF] ^ T[1][(x1 >> 8) & 0xFF] ^
                   T[2][(x2 >> 16) & 0xFF] ^ T[3][x3 >> 24];
    const u32 y1 = T[0][x1 & 0xFF] ^ T[1][(x2 >> 8) & 0xFF] ^
                   T[2][(x3 >> 16) & 0xFF] ^ T[3][x0 >> 24];
    const u32 y2 = T[0][x2 & 0xFF] ^ T[1][(x3 >> 8) & 0xFF] ^
                   T[2][(x0 >> 16) & 0xFF] ^ T[3][x1 >> 24];
    const u32 y3 = T[0][x3 & 0xFF] ^ T[1][(x0 >> 8) & 0xFF] ^
                   T[2][(x1 >> 16) & 0xFF] ^ T[3][x2 >> 24];
    x0 = y0;
    x1 = y1;
    x2 = y2;
    x3 = y3;
}

// F: four times XOR four key words, then one keyless AES round.
inline void F(const u32* x, const u32* k, u32* out) noexcept
{
    u32 a = x[0];
    u32 b = x[1];
    u32 c = x[2];
    u32 d = x[3];
    for (int i = 0; i < 4; ++i) {
        a ^= k[4 * i];
        b ^= k[4 * i + 1];
        c ^= k[4 * i + 2];
        d ^= k[4 * i + 3];
        aes_round_nokey(a, b, c, d);
    }
    out[0] = a;
    out[1] = b;
    out[2] = c;
    out[3] = d;
}

void c512(shavite512_context* sc, const unsigned char* block) noexcept
{
    u32 rk[448];
    for (int i = 0; i < 32; ++i) { rk[i] = dec32le(block + 4 * i); }
    const auto* cnt = sc->bit_counter;
    for (int g = 1; g < 14; ++g) {
        const int base = 32 * g;
        if (1 == (g & 1)) {
            for (int u = base; u < base + 32; u += 4) {
                u32 a = rk[u - 31];
                u32 b = rk[u - 30];
                u32 c = rk[u - 29];
                u32 d = rk[u - 32];
                aes_round_nokey(a, b, c, d);
                rk[u] = a ^ rk[u - 4];
                rk[u + 1] = b ^ rk[u - 3];
                rk[u + 2] = c ^ rk[u - 2];
                rk[u + 3] = d ^ rk[u - 1];
                // The message-bit counter enters the schedule at four places.
                if (32 == u) {
                    rk[u] ^= cnt[0];
                    rk[u + 1] ^= cnt[1];
                    rk[u + 2] ^= cnt[2];
                    rk[u + 3] ^= ~cnt[3];
                } else if (164 == u) {
                    rk[u] ^= cnt[3];
                    rk[u + 1] ^= cnt[2];
                    rk[u + 2] ^= cnt[1];
                    rk[u + 3] ^= ~cnt[0];
                } else if (316 == u) {
                    rk[u] ^= cnt[2];
                    rk[u + 1] ^= cnt[3];
                    rk[u + 2] ^= cnt[0];
                    rk[u + 3] ^= ~cnt[1];
                } else if (440 == u) {
                    rk[u] ^= cnt[1];
                    rk[u + 1] ^= cnt[0];
                    rk[u + 2] ^= cnt[3];
                    rk[u + 3] ^= ~cnt[2];
                }
            }
        } else {
            for (int u = base; u < base + 32; ++u) {
                rk[u] = rk[u - 32] ^ rk[u - 7];
            }
        }
    }
    u32 q[4][4];
    std::memcpy(q, sc->chaining_value, sizeof(q));
    // q[0..3] are the quarters A, B, C, D; the rotation is done by index.
    int A = 0;
    for (int r = 0; r < 14; ++r) {
        const int B = (A + 1) & 3;
        const int C = (A + 2) & 3;
        const int D = (A + 3) & 3;
        u32 t[4];
        F(q[B], rk + 32 * r, t);
        for (int i = 0; i < 4; ++i) { q[A][i] ^= t[i]; }
        F(q[D], rk + 32 * r + 16, t);
        for (int i = 0; i < 4; ++i) { q[C][i] ^= t[i]; }
        // new (A, B, C, D) = old (D, A, B, C)
        A = D;
    }
    for (int i = 0; i < 16; ++i) {
        sc->chaining_value[i] ^= q[(A + i / 4) & 3][i % 4];
    }
}

void add_bits(u32* c, u32 bits) noexcept
{
    c[0] += bits;
    if (c[0] < bits) {
        if (0U == ++c[1]) {
            if (0U == ++c[2]) { ++c[3]; }
        }
    }
}

void shavite_big_close(
    shavite512_context* sc,
    unsigned ub,
    unsigned n,
    unsigned char* dst,
    std::size_t out_size_w32) noexcept
{
    auto* buf = sc->block_buffer;
    const auto ptr = sc->buffered_bytes;
    sc->bit_counter[0] += static_cast<u32>((ptr << 3) + n);
    u32 L[4];
    std::memcpy(L, sc->bit_counter, sizeof(L));
    const unsigned z = 0x80U >> n;
    if (0 == ptr && 0U == n) {
        buf[0] = 0x80;
        std::memset(buf + 1, 0, 109);
        std::memset(sc->bit_counter, 0, sizeof(sc->bit_counter));
    } else if (ptr < 110) {
        buf[ptr] = static_cast<unsigned char>((ub & (0U - z)) | z);
        std::memset(buf + ptr + 1, 0, 109 - ptr);
    } else {
        buf[ptr] = static_cast<unsigned char>((ub & (0U - z)) | z);
        std::memset(buf + ptr + 1, 0, 127 - ptr);
        c512(sc, buf);
        std::memset(buf, 0, 110);
        std::memset(sc->bit_counter, 0, sizeof(sc->bit_counter));
    }
    for (int i = 0; i < 4; ++i) { enc32le(buf + 110 + 4 * i, L[i]); }
    const auto out_bits = static_cast<unsigned>(out_size_w32 << 5);
    buf[126] = static_cast<unsigned char>(out_bits);
    buf[127] = static_cast<unsigned char>(out_bits >> 8);
    c512(sc, buf);
    for (std::size_t i = 0; i < out_size_w32; ++i) {
        enc32le(dst + 4 * i, sc->chaining_value[i]);
    }
}
}  // namespace

void sph_shavite512_init(shavite512_context* cc) noexcept
{
    std::memcpy(cc->chaining_value, IV512, sizeof(IV512));
    cc->buffered_bytes = 0;
    std::memset(cc->bit_counter, 0, sizeof(cc->bit_counter));
}

void sph_shavite512(
    shavite512_context* cc,
    const void* data,
    std::size_t length) noexcept
{
    const auto* in = static_cast<const unsigned char*>(data);
    cc->buffered_bytes = buffer_blocks(
        cc->block_buffer, sizeof(cc->block_buffer), cc->buffered_bytes, in,
        length, [&] {
            add_bits(cc->bit_counter, 1024U);
            c512(cc, cc->block_buffer);
        });
}

void sph_shavite512_close(shavite512_context* cc, void* destination) noexcept
{
    shavite_big_close(cc, 0, 0, static_cast<unsigned char*>(destination), 16);
    sph_shavite512_init(cc);
}
}  // namespace lumvex::crypto::sph
