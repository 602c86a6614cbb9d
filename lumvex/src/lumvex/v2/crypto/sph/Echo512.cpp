// ECHO-512 (zero salt), stage 11 of X11.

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
using u32 = std::uint32_t;
using u64 = std::uint64_t;

constexpr auto aes = detail::make_aes_le_tables();

// One AES round on four little-endian column words with round key k.
inline void aes_round(u32* x, const u32* k) noexcept
{
    const auto& T = aes.t;
    const u32 y0 = T[0][x[0] & 0xFF] ^ T[1][(x[1] >> 8) & 0xFF] ^
                   T[2][(x[2] >> 16) & 0xFF] ^ T[3][x[3] >> 24];
    const u32 y1 = T[0][x[1] & 0xFF] ^ T[1][(x[2] >> 8) & 0xFF] ^
                   T[2][(x[3] >> 16) & 0xFF] ^ T[3][x[0] >> 24];
    const u32 y2 = T[0][x[2] & 0xFF] ^ T[1][(x[3] >> 8) & 0xFF] ^
                   T[2][(x[0] >> 16) & 0xFF] ^ T[3][x[1] >> 24];
    const u32 y3 = T[0][x[3] & 0xFF] ^ T[1][(x[0] >> 8) & 0xFF] ^
                   T[2][(x[1] >> 16) & 0xFF] ^ T[3][x[2] >> 24];
    x[0] = y0 ^ k[0];
    x[1] = y1 ^ k[1];
    x[2] = y2 ^ k[2];
    x[3] = y3 ^ k[3];
}

inline auto xtime(u32 x) noexcept -> u32
{
    return (((x >> 7) & 0x01010101U) * 0x1BU) ^ ((x << 1) & 0xFEFEFEFEU);
}

void increment(u32* k) noexcept
{
    if (0U == ++k[0]) {
        if (0U == ++k[1]) {
            if (0U == ++k[2]) { ++k[3]; }
        }
    }
}

// W[i] is the 128-bit word i as four little-endian 32-bit words.
void echo_big_compress(echo512_context* sc) noexcept
{
    u32 W[16][4];
    for (int i = 0; i < 8; ++i) {
        W[i][0] = static_cast<u32>(sc->chaining_value[2 * i]);
        W[i][1] = static_cast<u32>(sc->chaining_value[2 * i] >> 32);
        W[i][2] = static_cast<u32>(sc->chaining_value[2 * i + 1]);
        W[i][3] = static_cast<u32>(sc->chaining_value[2 * i + 1] >> 32);
    }
    for (int i = 0; i < 8; ++i) {
        for (int j = 0; j < 4; ++j) {
            W[8 + i][j] = dec32le(sc->block_buffer + 16 * i + 4 * j);
        }
    }
    u32 M[8][4];
    std::memcpy(M, W[8], sizeof(M));
    u32 k[4];
    std::memcpy(k, sc->bit_counter, sizeof(k));
    constexpr u32 zero[4]{};
    for (int round = 0; round < 10; ++round) {
        for (auto& w : W) {
            aes_round(w, k);
            aes_round(w, zero);
            increment(k);
        }
        // Rotate row r (words 4c + r) left by r columns.
        u32 T[16][4];
        std::memcpy(T, W, sizeof(T));
        for (int c = 0; c < 4; ++c) {
            for (int r = 0; r < 4; ++r) {
                std::memcpy(
                    W[4 * c + r], T[4 * ((c + r) % 4) + r], sizeof(W[0]));
            }
        }
        for (int c = 0; c < 4; ++c) {
            for (int j = 0; j < 4; ++j) {
                const u32 a = W[4 * c][j];
                const u32 b = W[4 * c + 1][j];
                const u32 cc = W[4 * c + 2][j];
                const u32 d = W[4 * c + 3][j];
                const u32 ab = a ^ b;
                const u32 bc = b ^ cc;
                const u32 cd = cc ^ d;
                const u32 abx = xtime(ab);
                const u32 bcx = xtime(bc);
                const u32 cdx = xtime(cd);
                // 2a^3b^c^d, a^2b^3c^d, a^b^2c^3d, 3a^b^c^2d
                W[4 * c][j] = abx ^ bc ^ d;
                W[4 * c + 1][j] = bcx ^ a ^ cd;
                W[4 * c + 2][j] = cdx ^ ab ^ d;
                W[4 * c + 3][j] = abx ^ bcx ^ cdx ^ ab ^ cc;
            }
        }
    }
    for (int i = 0; i < 8; ++i) {
        u32 v[4];
        for (int j = 0; j < 4; ++j) { v[j] = M[i][j] ^ W[i][j] ^ W[i + 8][j]; }
        sc->chaining_value[2 * i] ^=
            static_cast<u64>(v[0]) | (static_cast<u64>(v[1]) << 32);
        sc->chaining_value[2 * i + 1] ^=
            static_cast<u64>(v[2]) | (static_cast<u64>(v[3]) << 32);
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

void init_big(echo512_context* sc, u64 out_bits) noexcept
{
    for (int i = 0; i < 8; ++i) {
        sc->chaining_value[2 * i] = out_bits;
        sc->chaining_value[2 * i + 1] = 0;
    }
    sc->buffered_bytes = 0;
    std::memset(sc->bit_counter, 0, sizeof(sc->bit_counter));
}

void echo_big_core(
    echo512_context* sc,
    const unsigned char* data,
    std::size_t len) noexcept
{
    if (keep_if_short(
            sc->block_buffer, sizeof(sc->block_buffer), sc->buffered_bytes,
            data, len)) {
        return;
    }
    sc->buffered_bytes = buffer_blocks(
        sc->block_buffer, sizeof(sc->block_buffer), sc->buffered_bytes, data,
        len, [&] {
            add_bits(sc->bit_counter, 1024U);
            echo_big_compress(sc);
        });
}

void echo_big_close(
    echo512_context* sc,
    unsigned ub,
    unsigned n,
    unsigned char* dst,
    std::size_t out_size_w32) noexcept
{
    auto* buf = sc->block_buffer;
    const auto ptr = sc->buffered_bytes;
    const auto elen = static_cast<u32>((ptr << 3) + n);
    add_bits(sc->bit_counter, elen);
    u32 L[4];
    std::memcpy(L, sc->bit_counter, sizeof(L));
    if (0U == elen) {
        std::memset(sc->bit_counter, 0, sizeof(sc->bit_counter));
    }
    const unsigned z = 0x80U >> n;
    buf[ptr] = static_cast<unsigned char>((ub & (0U - z)) | z);
    std::memset(buf + ptr + 1, 0, sizeof(sc->block_buffer) - ptr - 1);
    if (ptr >= 110) {
        echo_big_compress(sc);
        std::memset(sc->bit_counter, 0, sizeof(sc->bit_counter));
        std::memset(buf, 0, sizeof(sc->block_buffer));
    }
    const auto out_bits = static_cast<unsigned>(out_size_w32 << 5);
    buf[110] = static_cast<unsigned char>(out_bits);
    buf[111] = static_cast<unsigned char>(out_bits >> 8);
    for (int i = 0; i < 4; ++i) { enc32le(buf + 112 + 4 * i, L[i]); }
    echo_big_compress(sc);
    unsigned char out[128];
    for (int i = 0; i < 16; ++i) {
        detail::enc64le(out + 8 * i, sc->chaining_value[i]);
    }
    std::memcpy(dst, out, 4 * out_size_w32);
    init_big(sc, out_bits);
}
}  // namespace

void sph_echo512_init(echo512_context* cc) noexcept
{
    init_big(cc, 512);
}

void sph_echo512(
    echo512_context* cc,
    const void* data,
    std::size_t length) noexcept
{
    echo_big_core(cc, static_cast<const unsigned char*>(data), length);
}

void sph_echo512_close(echo512_context* cc, void* destination) noexcept
{
    echo_big_close(cc, 0, 0, static_cast<unsigned char*>(destination), 16);
}
}  // namespace lumvex::crypto::sph
