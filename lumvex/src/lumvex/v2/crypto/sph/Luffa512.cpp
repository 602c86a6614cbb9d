// Luffa-512, stage 7 of X11.

#include <cstring>

#include "lumvex/v2/crypto/sph/Common.hpp"
#include "lumvex/v2/crypto/sph/sph.hpp"

namespace lumvex::crypto::sph
{
namespace
{
using detail::buffer_blocks;
using detail::dec32be;
using detail::enc32be;
using detail::keep_if_short;
using detail::rotl32;
using u32 = std::uint32_t;

constexpr u32 V_INIT[5][8]{
    {0x6d251e69, 0x44b051e0, 0x4eaa6fb4, 0xdbf78465, 0x6e292011, 0x90152df4,
     0xee058139, 0xdef610bb},
    {0xc3b44b95, 0xd9d2f256, 0x70eee9a0, 0xde099fa3, 0x5d9b0557, 0x8fc944b3,
     0xcf1ccf0e, 0x746cd581},
    {0xf7efc89d, 0x5dba5781, 0x04016ce5, 0xad659c05, 0x0306194f, 0x666d1836,
     0x24aa230a, 0x8b264ae7},
    {0x858075d5, 0x36d79cce, 0xe571f7d7, 0x204b1f67, 0x35870c6a, 0x57e9e923,
     0x14bcb808, 0x7cde72ce},
    {0x6c68e9be, 0x5ec41e22, 0xc825b7c7, 0xaffb4363, 0xf5df3999, 0x0fc688f1,
     0xb07224cc, 0x03e86cea}};

// Step constants of lane j, step r, XORed into word 0 and word 4.
constexpr u32 RC0[5][8]{
    {0x303994a6, 0xc0e65299, 0x6cc33a12, 0xdc56983e, 0x1e00108f, 0x7800423d,
     0x8f5b7882, 0x96e1db12},
    {0xb6de10ed, 0x70f47aae, 0x0707a3d4, 0x1c1e8f51, 0x707a3d45, 0xaeb28562,
     0xbaca1589, 0x40a46f3e},
    {0xfc20d9d2, 0x34552e25, 0x7ad8818f, 0x8438764a, 0xbb6de032, 0xedb780c8,
     0xd9847356, 0xa2c78434},
    {0xb213afa5, 0xc84ebe95, 0x4e608a22, 0x56d858fe, 0x343b138f, 0xd0ec4e3d,
     0x2ceb4882, 0xb3ad2208},
    {0xf0d2e9e3, 0xac11d7fa, 0x1bcb66f2, 0x6f2d9bc9, 0x78602649, 0x8edae952,
     0x3b6ba548, 0xedae9520}};
constexpr u32 RC4[5][8]{
    {0xe0337818, 0x441ba90d, 0x7f34d442, 0x9389217f, 0xe5a8bce6, 0x5274baf4,
     0x26889ba7, 0x9a226e9d},
    {0x01685f3d, 0x05a17cf4, 0xbd09caca, 0xf4272b28, 0x144ae5cc, 0xfaa7ae2b,
     0x2e48f1c1, 0xb923c704},
    {0xe25e72c1, 0xe623bb72, 0x5c58a4a4, 0x1e38e2e7, 0x78e38b9d, 0x27586719,
     0x36eda57f, 0x703aace7},
    {0xe028c9bf, 0x44756f91, 0x7e8fce32, 0x956548be, 0xfe191be2, 0x3cb226e5,
     0x5944a28e, 0xa1c4c355},
    {0x5090d577, 0x2d1925ab, 0xb46496ac, 0xd1925ab0, 0x29131ab6, 0x0fc053c3,
     0x3f014f0c, 0xfc053c31}};

// The 4-bit S-box (13, 14, 0, 1, 5, 10, 7, 6, 11, 3, 9, 12, 15, 8, 2, 4) on
// every bit position at once; a0 holds the least significant bit.
constexpr void sub_crumb(u32& a0, u32& a1, u32& a2, u32& a3) noexcept
{
    u32 tmp = a0;
    a0 |= a1;
    a2 ^= a3;
    a1 = ~a1;
    a0 ^= a3;
    a3 &= tmp;
    a1 ^= a3;
    a3 ^= a2;
    a2 &= a0;
    a0 = ~a0;
    a2 ^= a1;
    a1 |= a3;
    tmp ^= a1;
    a3 ^= a2;
    a2 &= a1;
    a1 ^= a0;
    a0 = tmp;
}

constexpr auto sub_crumb_matches_sbox() noexcept -> bool
{
    constexpr unsigned sbox[16]{13, 14, 0, 1,  5,  10, 7, 6,
                                11, 3,  9, 12, 15, 8,  2, 4};
    u32 a[4]{};
    for (unsigned bit = 0; bit < 16U; ++bit) {
        for (unsigned k = 0; k < 4U; ++k) { a[k] |= ((bit >> k) & 1U) << bit; }
    }
    sub_crumb(a[0], a[1], a[2], a[3]);
    for (unsigned bit = 0; bit < 16U; ++bit) {
        unsigned got{};
        for (unsigned k = 0; k < 4U; ++k) { got |= ((a[k] >> bit) & 1U) << k; }
        if (got != sbox[bit]) { return false; }
    }
    return true;
}
static_assert(sub_crumb_matches_sbox());

inline void mix_word(u32& u, u32& v) noexcept
{
    v ^= u;
    u = rotl32(u, 2) ^ v;
    v = rotl32(v, 14) ^ u;
    u = rotl32(u, 10) ^ v;
    v = rotl32(v, 1);
}

// Multiplication by 2 of a vector of eight words.
inline void m2(u32* d, const u32* s) noexcept
{
    const u32 t = s[7];
    d[7] = s[6];
    d[6] = s[5];
    d[5] = s[4];
    d[4] = s[3] ^ t;
    d[3] = s[2] ^ t;
    d[2] = s[1];
    d[1] = s[0] ^ t;
    d[0] = t;
}

inline void xor8(u32* d, const u32* s) noexcept
{
    for (int k = 0; k < 8; ++k) { d[k] ^= s[k]; }
}

void permute(u32* y, unsigned j) noexcept
{
    for (int k = 4; k < 8; ++k) { y[k] = rotl32(y[k], j); }
    for (int r = 0; r < 8; ++r) {
        sub_crumb(y[0], y[1], y[2], y[3]);
        sub_crumb(y[5], y[6], y[7], y[4]);
        for (int k = 0; k < 4; ++k) { mix_word(y[k], y[k + 4]); }
        y[0] ^= RC0[j][r];
        y[4] ^= RC4[j][r];
    }
}

// One round: message injection of the eight words M, then Q_j on each lane.
void round(u32 (*V)[8], const u32* message) noexcept
{
    u32 M[8];
    std::memcpy(M, message, sizeof(M));
    u32 a[8];
    u32 b[8];
    u32 t[8];
    std::memcpy(t, V[0], sizeof(t));
    for (int j = 1; j < 5; ++j) { xor8(t, V[j]); }
    m2(a, t);
    for (int j = 0; j < 5; ++j) { xor8(V[j], a); }

    m2(b, V[0]);
    xor8(b, V[1]);
    m2(t, V[1]);
    xor8(t, V[2]);
    std::memcpy(V[1], t, sizeof(t));
    m2(t, V[2]);
    xor8(t, V[3]);
    std::memcpy(V[2], t, sizeof(t));
    m2(t, V[3]);
    xor8(t, V[4]);
    std::memcpy(V[3], t, sizeof(t));
    m2(t, V[4]);
    xor8(t, V[0]);
    std::memcpy(V[4], t, sizeof(t));

    m2(t, b);
    xor8(t, V[4]);
    std::memcpy(V[0], t, sizeof(t));
    m2(t, V[4]);
    xor8(t, V[3]);
    std::memcpy(V[4], t, sizeof(t));
    m2(t, V[3]);
    xor8(t, V[2]);
    std::memcpy(V[3], t, sizeof(t));
    m2(t, V[2]);
    xor8(t, V[1]);
    std::memcpy(V[2], t, sizeof(t));
    m2(t, V[1]);
    xor8(t, b);
    std::memcpy(V[1], t, sizeof(t));

    xor8(V[0], M);
    for (int j = 1; j < 5; ++j) {
        m2(t, M);
        std::memcpy(M, t, sizeof(M));
        xor8(V[j], M);
    }
    for (unsigned j = 0; j < 5U; ++j) { permute(V[j], j); }
}

void round_on_block(u32 (*V)[8], const unsigned char* block) noexcept
{
    u32 M[8];
    for (int k = 0; k < 8; ++k) { M[k] = dec32be(block + 4 * k); }
    round(V, M);
}

}  // namespace

void sph_luffa512_init(luffa512_context* cc) noexcept
{
    std::memcpy(cc->chaining_value, V_INIT, sizeof(V_INIT));
    cc->buffered_bytes = 0;
}

void sph_luffa512(
    luffa512_context* cc,
    const void* data,
    std::size_t length) noexcept
{
    const auto* in = static_cast<const unsigned char*>(data);
    if (keep_if_short(
            cc->block_buffer, sizeof(cc->block_buffer), cc->buffered_bytes, in,
            length)) {
        return;
    }
    u32 V[5][8];
    std::memcpy(V, cc->chaining_value, sizeof(V));
    cc->buffered_bytes = buffer_blocks(
        cc->block_buffer, sizeof(cc->block_buffer), cc->buffered_bytes, in,
        length, [&] { round_on_block(V, cc->block_buffer); });
    std::memcpy(cc->chaining_value, V, sizeof(V));
}

void sph_luffa512_close(luffa512_context* cc, void* destination) noexcept
{
    sph_luffa512_addbits_and_close(cc, 0, 0, destination);
}

void sph_luffa512_addbits_and_close(
    luffa512_context* cc,
    unsigned ub,
    unsigned n,
    void* destination) noexcept
{
    auto* buf = cc->block_buffer;
    const auto ptr = cc->buffered_bytes;
    const unsigned z = 0x80U >> n;
    buf[ptr] = static_cast<unsigned char>((ub & (0U - z)) | z);
    std::memset(buf + ptr + 1, 0, sizeof(cc->block_buffer) - ptr - 1);
    u32 V[5][8];
    std::memcpy(V, cc->chaining_value, sizeof(V));
    round_on_block(V, buf);
    auto* out = static_cast<unsigned char*>(destination);
    const u32 blank[8]{};
    for (int half = 0; half < 2; ++half) {
        round(V, blank);
        for (int k = 0; k < 8; ++k) {
            enc32be(
                out + 32 * half + 4 * k,
                V[0][k] ^ V[1][k] ^ V[2][k] ^ V[3][k] ^ V[4][k]);
        }
    }
    sph_luffa512_init(cc);
}
}  // namespace lumvex::crypto::sph
