// Skein-512-512 (version 1.3), stage 4 of X11.

#include <algorithm>
#include <cstring>
#include <utility>

#include "lumvex/v2/crypto/sph/Common.hpp"
#include "lumvex/v2/crypto/sph/sph.hpp"

namespace lumvex::crypto::sph
{
namespace
{
using detail::dec64le;
using detail::enc64le;
using detail::rotl64;
using u64 = std::uint64_t;

constexpr u64 IV512[8]{0x4903ADFF749C51CEULL, 0x0D95DE399746DF03ULL,
                       0x8FD1934127C79BCEULL, 0x9A255629FF352CB1ULL,
                       0x5DB62599DF6CA7B0ULL, 0xEABE394CA9D5C3F4ULL,
                       0x991112C71A75B523ULL, 0xAE18A40B660FCC33ULL};

constexpr unsigned R[8][4]{{46, 36, 19, 37}, {33, 27, 14, 42}, {17, 49, 36, 39},
                           {44, 9, 54, 56},  {39, 30, 34, 24}, {13, 50, 10, 17},
                           {25, 29, 39, 43}, {8, 35, 56, 22}};

constexpr int perm[8]{2, 1, 4, 7, 6, 5, 0, 3};

constexpr u64 type_msg = 48;
constexpr u64 type_out = 63;
constexpr u64 flag_first = u64{1} << 62;
constexpr u64 flag_final = u64{1} << 63;
constexpr u64 flag_bitpad = u64{1} << 55;

template <std::size_t S>
inline void add_subkey(u64* x, const u64* k, const u64* t) noexcept
{
    for (std::size_t i = 0; i < 8; ++i) { x[i] += k[(S + i) % 9]; }
    x[5] += t[S % 3];
    x[6] += t[(S + 1) % 3];
    x[7] += S;
}

template <std::size_t D>
inline void mix_round(u64* x) noexcept
{
    u64 y[8];
    for (std::size_t j = 0; j < 4; ++j) {
        const u64 a = x[2 * j] + x[2 * j + 1];
        y[2 * j] = a;
        y[2 * j + 1] = rotl64(x[2 * j + 1], R[D % 8][j]) ^ a;
    }
    for (int i = 0; i < 8; ++i) { x[i] = y[perm[i]]; }
}

template <std::size_t S>
inline void four_rounds(u64* x, const u64* k, const u64* t) noexcept
{
    add_subkey<S>(x, k, t);
    mix_round<4 * S>(x);
    mix_round<4 * S + 1>(x);
    mix_round<4 * S + 2>(x);
    mix_round<4 * S + 3>(x);
}

// UBI: the new chaining value is Threefish-512 of the block under h and the
// tweak (position, flags), XORed with the block.
void ubi(u64* h, const unsigned char* block, u64 position, u64 flags) noexcept
{
    u64 m[8];
    u64 x[8];
    for (int i = 0; i < 8; ++i) { m[i] = dec64le(block + 8 * i); }
    u64 k[9];
    k[8] = 0x1BD11BDAA9FC1A22ULL;
    for (int i = 0; i < 8; ++i) {
        k[i] = h[i];
        k[8] ^= h[i];
        x[i] = m[i];
    }
    u64 t[3];
    t[0] = position;
    t[1] = flags;
    t[2] = t[0] ^ t[1];
    [&]<std::size_t... S>(std::index_sequence<S...>)
    {
        (four_rounds<S>(x, k, t), ...);
    }
    (std::make_index_sequence<18>{});
    add_subkey<18>(x, k, t);
    for (int i = 0; i < 8; ++i) { h[i] = x[i] ^ m[i]; }
}

auto tweak_high(u64 block_count, u64 type, bool first, bool final) noexcept
    -> u64
{
    return (block_count >> 58) | (type << 56) | (first ? flag_first : 0U) |
           (final ? flag_final : 0U);
}

void skein_big_core(
    skein512_context* sc,
    const unsigned char* data,
    std::size_t len) noexcept
{
    auto ptr = sc->buffered_bytes;
    if (len <= sizeof(sc->block_buffer) - ptr) {
        if (0 < len) { std::memcpy(sc->block_buffer + ptr, data, len); }
        sc->buffered_bytes = ptr + len;
        return;
    }
    u64 h[8];
    std::memcpy(h, sc->chaining_value, sizeof(h));
    auto bcount = sc->block_counter;
    bool first = (0U == bcount);
    while (0 < len) {
        if (ptr == sizeof(sc->block_buffer)) {
            ++bcount;
            ubi(h, sc->block_buffer, bcount << 6,
                tweak_high(bcount, type_msg, first, false));
            first = false;
            ptr = 0;
        }
        const auto clen = std::min(sizeof(sc->block_buffer) - ptr, len);
        std::memcpy(sc->block_buffer + ptr, data, clen);
        ptr += clen;
        data += clen;
        len -= clen;
    }
    std::memcpy(sc->chaining_value, h, sizeof(h));
    sc->block_counter = bcount;
    sc->buffered_bytes = ptr;
}

void skein_big_close(
    skein512_context* sc,
    unsigned ub,
    unsigned n,
    unsigned char* dst,
    std::size_t out_len) noexcept
{
    if (0U != n) {
        const unsigned z = 0x80U >> n;
        const auto extra = static_cast<unsigned char>((ub & (0U - z)) | z);
        skein_big_core(sc, &extra, 1);
    }
    const auto ptr = sc->buffered_bytes;
    std::memset(sc->block_buffer + ptr, 0, sizeof(sc->block_buffer) - ptr);
    u64 h[8];
    std::memcpy(h, sc->chaining_value, sizeof(h));
    const auto bcount = sc->block_counter;
    const auto position = (bcount << 6) + ptr;
    const auto high = tweak_high(bcount, type_msg, 0U == bcount, true) |
                      (0U != n ? flag_bitpad : 0U);
    ubi(h, sc->block_buffer, position, high);
    unsigned char zero[64]{};
    ubi(h, zero, 8, (type_out << 56) | flag_first | flag_final);
    unsigned char out[64];
    for (int i = 0; i < 8; ++i) { enc64le(out + 8 * i, h[i]); }
    std::memcpy(dst, out, out_len);
}
}  // namespace

void sph_skein512_init(skein512_context* cc) noexcept
{
    std::memcpy(cc->chaining_value, IV512, sizeof(IV512));
    cc->block_counter = 0;
    cc->buffered_bytes = 0;
}

void sph_skein512(
    skein512_context* cc,
    const void* data,
    std::size_t length) noexcept
{
    skein_big_core(cc, static_cast<const unsigned char*>(data), length);
}

void sph_skein512_close(skein512_context* cc, void* destination) noexcept
{
    skein_big_close(cc, 0, 0, static_cast<unsigned char*>(destination), 64);
    sph_skein512_init(cc);
}
}  // namespace lumvex::crypto::sph
