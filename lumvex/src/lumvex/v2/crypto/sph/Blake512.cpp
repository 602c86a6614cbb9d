// BLAKE-512 (final SHA-3 round version), stage 1 of X11.

#include <cstring>
#include <utility>

#include "lumvex/v2/crypto/sph/Common.hpp"
#include "lumvex/v2/crypto/sph/sph.hpp"

namespace lumvex::crypto::sph
{
namespace
{
using detail::buffer_blocks;
using detail::dec64be;
using detail::enc64be;
using detail::keep_if_short;
using detail::rotr64;

constexpr std::uint64_t IV512[8]{0x6A09E667F3BCC908ULL, 0xBB67AE8584CAA73BULL,
                                 0x3C6EF372FE94F82BULL, 0xA54FF53A5F1D36F1ULL,
                                 0x510E527FADE682D1ULL, 0x9B05688C2B3E6C1FULL,
                                 0x1F83D9ABFB41BD6BULL, 0x5BE0CD19137E2179ULL};

constexpr std::uint64_t CB[16]{
    0x243F6A8885A308D3ULL, 0x13198A2E03707344ULL, 0xA4093822299F31D0ULL,
    0x082EFA98EC4E6C89ULL, 0x452821E638D01377ULL, 0xBE5466CF34E90C6CULL,
    0xC0AC29B7C97C50DDULL, 0x3F84D5B5B5470917ULL, 0x9216D5D98979FB1BULL,
    0xD1310BA698DFB5ACULL, 0x2FFD72DBD01ADFB7ULL, 0xB8E1AFED6A267E96ULL,
    0xBA7C9045F12C7F99ULL, 0x24A19947B3916CF7ULL, 0x0801F2E2858EFC16ULL,
    0x636920D871574E69ULL};

constexpr unsigned char sigma[10][16]{
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
    {14, 10, 4, 8, 9, 15, 13, 6, 1, 12, 0, 2, 11, 7, 5, 3},
    {11, 8, 12, 0, 5, 2, 15, 13, 10, 14, 3, 6, 7, 1, 9, 4},
    {7, 9, 3, 1, 13, 12, 11, 14, 2, 6, 5, 10, 4, 0, 15, 8},
    {9, 0, 5, 7, 2, 4, 10, 15, 14, 1, 11, 12, 6, 8, 3, 13},
    {2, 12, 6, 10, 0, 11, 8, 3, 4, 13, 7, 5, 15, 14, 1, 9},
    {12, 5, 1, 15, 14, 13, 4, 10, 0, 7, 6, 3, 9, 2, 8, 11},
    {13, 11, 7, 14, 12, 1, 3, 9, 5, 0, 15, 4, 8, 6, 2, 10},
    {6, 15, 14, 9, 11, 3, 0, 8, 12, 2, 13, 7, 1, 4, 10, 5},
    {10, 2, 8, 4, 7, 6, 1, 5, 15, 11, 9, 14, 3, 12, 13, 0}};

template <std::size_t R, std::size_t I>
inline void G(
    std::uint64_t& a,
    std::uint64_t& b,
    std::uint64_t& c,
    std::uint64_t& d,
    const std::uint64_t* m) noexcept
{
    // Indices and constants resolve at build time: no table reads per round.
    constexpr auto x = sigma[R % 10][2 * I];
    constexpr auto y = sigma[R % 10][2 * I + 1];
    a = a + b + (m[x] ^ CB[y]);
    d = rotr64(d ^ a, 32);
    c = c + d;
    b = rotr64(b ^ c, 25);
    a = a + b + (m[y] ^ CB[x]);
    d = rotr64(d ^ a, 16);
    c = c + d;
    b = rotr64(b ^ c, 11);
}

template <std::size_t R>
inline void round(std::uint64_t* v, const std::uint64_t* m) noexcept
{
    G<R, 0>(v[0], v[4], v[8], v[12], m);
    G<R, 1>(v[1], v[5], v[9], v[13], m);
    G<R, 2>(v[2], v[6], v[10], v[14], m);
    G<R, 3>(v[3], v[7], v[11], v[15], m);
    G<R, 4>(v[0], v[5], v[10], v[15], m);
    G<R, 5>(v[1], v[6], v[11], v[12], m);
    G<R, 6>(v[2], v[7], v[8], v[13], m);
    G<R, 7>(v[3], v[4], v[9], v[14], m);
}

void compress(
    std::uint64_t* h,
    const std::uint64_t* s,
    std::uint64_t t0,
    std::uint64_t t1,
    const unsigned char* block) noexcept
{
    std::uint64_t m[16];
    for (int i = 0; i < 16; ++i) { m[i] = dec64be(block + 8 * i); }
    std::uint64_t v[16];
    for (int i = 0; i < 8; ++i) { v[i] = h[i]; }
    for (int i = 0; i < 4; ++i) { v[8 + i] = s[i] ^ CB[i]; }
    v[12] = t0 ^ CB[4];
    v[13] = t0 ^ CB[5];
    v[14] = t1 ^ CB[6];
    v[15] = t1 ^ CB[7];
    [&]<std::size_t... R>(std::index_sequence<R...>)
    {
        (round<R>(v, m), ...);
    }
    (std::make_index_sequence<16>{});
    for (int i = 0; i < 8; ++i) { h[i] ^= s[i % 4] ^ v[i] ^ v[i + 8]; }
}

void blake64(
    blake512_context* sc,
    const unsigned char* data,
    std::size_t len) noexcept
{
    if (keep_if_short(
            sc->block_buffer, sizeof(sc->block_buffer), sc->buffered_bytes,
            data, len)) {
        return;
    }
    std::uint64_t h[8];
    std::memcpy(h, sc->chaining_value, sizeof(h));
    auto t0 = sc->bit_counter_low;
    auto t1 = sc->bit_counter_high;
    sc->buffered_bytes = buffer_blocks(
        sc->block_buffer, sizeof(sc->block_buffer), sc->buffered_bytes, data,
        len, [&] {
            t0 += 1024U;
            if (t0 < 1024U) { ++t1; }
            compress(h, sc->salt, t0, t1, sc->block_buffer);
        });
    std::memcpy(sc->chaining_value, h, sizeof(h));
    sc->bit_counter_low = t0;
    sc->bit_counter_high = t1;
}

void blake64_close(
    blake512_context* sc,
    unsigned ub,
    unsigned n,
    unsigned char* dst,
    std::size_t out_size_w64) noexcept
{
    unsigned char buf[128]{};
    const auto ptr = sc->buffered_bytes;
    const auto bit_len = (static_cast<std::uint64_t>(ptr) << 3) + n;
    const unsigned z = 0x80U >> n;
    buf[ptr] = static_cast<unsigned char>((ub & (0U - z)) | z);
    const auto th = sc->bit_counter_high;
    const auto tl = sc->bit_counter_low + bit_len;
    if (0 == ptr && 0U == n) {
        sc->bit_counter_low = 0xFFFFFFFFFFFFFC00ULL;
        sc->bit_counter_high = 0xFFFFFFFFFFFFFFFFULL;
    } else if (0U == sc->bit_counter_low) {
        sc->bit_counter_low = 0xFFFFFFFFFFFFFC00ULL + bit_len;
        sc->bit_counter_high = sc->bit_counter_high - 1U;
    } else {
        sc->bit_counter_low -= 1024U - bit_len;
    }
    if (bit_len <= 894U) {
        if (8 == out_size_w64) { buf[111] |= 1U; }
        enc64be(buf + 112, th);
        enc64be(buf + 120, tl);
        blake64(sc, buf + ptr, 128 - ptr);
    } else {
        blake64(sc, buf + ptr, 128 - ptr);
        sc->bit_counter_low = 0xFFFFFFFFFFFFFC00ULL;
        sc->bit_counter_high = 0xFFFFFFFFFFFFFFFFULL;
        std::memset(buf, 0, 112);
        if (8 == out_size_w64) { buf[111] = 1U; }
        enc64be(buf + 112, th);
        enc64be(buf + 120, tl);
        blake64(sc, buf, 128);
    }
    for (std::size_t i = 0; i < out_size_w64; ++i) {
        enc64be(dst + 8 * i, sc->chaining_value[i]);
    }
}
}  // namespace

void sph_blake512_init(blake512_context* cc) noexcept
{
    std::memcpy(cc->chaining_value, IV512, sizeof(IV512));
    std::memset(cc->salt, 0, sizeof(cc->salt));
    cc->bit_counter_low = 0;
    cc->bit_counter_high = 0;
    cc->buffered_bytes = 0;
}

void sph_blake512(
    blake512_context* cc,
    const void* data,
    std::size_t length) noexcept
{
    blake64(cc, static_cast<const unsigned char*>(data), length);
}

void sph_blake512_close(blake512_context* cc, void* destination) noexcept
{
    blake64_close(cc, 0, 0, static_cast<unsigned char*>(destination), 8);
    sph_blake512_init(cc);
}
}  // namespace lumvex::crypto::sph
