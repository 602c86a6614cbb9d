// Groestl-512 (final-round tweak), stage 3 of X11.

#include <cstring>

#include "lumvex/v2/crypto/sph/Common.hpp"
#include "lumvex/v2/crypto/sph/sph.hpp"

namespace lumvex::crypto::sph
{
namespace
{
using detail::buffer_blocks;
using detail::dec64be;
using detail::enc64be;
using detail::gf_mul;
using detail::keep_if_short;
using detail::rotr64;
using u64 = std::uint64_t;

struct Tables
{
    u64 T[8][256]{};
};

// T0[x]: the MixBytes column that byte x contributes from row 0; T1..T7 the
// same from rows 1..7.
constexpr auto make_tables() noexcept -> Tables
{
    const auto sbox = detail::make_aes_sbox();
    Tables out{};
    constexpr unsigned mult[8]{2, 7, 5, 3, 5, 4, 3, 2};
    for (unsigned x = 0; x < 256U; ++x) {
        u64 w{};
        for (unsigned k = 0; k < 8U; ++k) {
            w = (w << 8) | gf_mul(sbox.value[x], mult[k]);
        }
        for (unsigned r = 0; r < 8U; ++r) { out.T[r][x] = rotr64(w, 8U * r); }
    }
    return out;
}
constexpr auto tables = make_tables();
static_assert(tables.T[0][0] == 0xC632F4A5F497A5C6ULL);

struct Shifts
{
    int s[8];
};
constexpr Shifts shiftP{{0, 1, 2, 3, 4, 5, 6, 11}};
constexpr Shifts shiftQ{{1, 3, 5, 11, 0, 2, 4, 6}};

// New column j: eight table look-ups, one per row, from the columns that the
// row's shift selects. The shifts are constants, so the loop unrolls.
template <const Shifts& S>
inline void round_mix(const u64* a, u64* t) noexcept
{
    const auto& T = tables.T;
    for (int j = 0; j < 16; ++j) {
        t[j] = T[0][a[(j + S.s[0]) & 15] >> 56] ^
               T[1][(a[(j + S.s[1]) & 15] >> 48) & 0xFF] ^
               T[2][(a[(j + S.s[2]) & 15] >> 40) & 0xFF] ^
               T[3][(a[(j + S.s[3]) & 15] >> 32) & 0xFF] ^
               T[4][(a[(j + S.s[4]) & 15] >> 24) & 0xFF] ^
               T[5][(a[(j + S.s[5]) & 15] >> 16) & 0xFF] ^
               T[6][(a[(j + S.s[6]) & 15] >> 8) & 0xFF] ^
               T[7][a[(j + S.s[7]) & 15] & 0xFF];
    }
}

void permute_p(u64* a) noexcept
{
    u64 t[16];
    for (u64 r = 0; r < 14; r += 2) {
        for (u64 j = 0; j < 16; ++j) { a[j] ^= ((j << 4) + r) << 56; }
        round_mix<shiftP>(a, t);
        for (u64 j = 0; j < 16; ++j) { t[j] ^= ((j << 4) + r + 1) << 56; }
        round_mix<shiftP>(t, a);
    }
}

void permute_q(u64* a) noexcept
{
    u64 t[16];
    for (u64 r = 0; r < 14; r += 2) {
        for (u64 j = 0; j < 16; ++j) { a[j] ^= ~((j << 4) + r); }
        round_mix<shiftQ>(a, t);
        for (u64 j = 0; j < 16; ++j) { t[j] ^= ~((j << 4) + r + 1); }
        round_mix<shiftQ>(t, a);
    }
}

void compress(u64* h, const unsigned char* block) noexcept
{
    u64 g[16];
    u64 m[16];
    for (int i = 0; i < 16; ++i) {
        m[i] = dec64be(block + 8 * i);
        g[i] = m[i] ^ h[i];
    }
    permute_p(g);
    permute_q(m);
    for (int i = 0; i < 16; ++i) { h[i] ^= g[i] ^ m[i]; }
}

void groestl_big_core(
    groestl512_context* sc,
    const unsigned char* data,
    std::size_t len) noexcept
{
    if (keep_if_short(
            sc->block_buffer, sizeof(sc->block_buffer), sc->buffered_bytes,
            data, len)) {
        return;
    }
    u64 h[16];
    std::memcpy(h, sc->chaining_value, sizeof(h));
    sc->buffered_bytes = buffer_blocks(
        sc->block_buffer, sizeof(sc->block_buffer), sc->buffered_bytes, data,
        len, [&] {
            compress(h, sc->block_buffer);
            ++sc->block_counter;
        });
    std::memcpy(sc->chaining_value, h, sizeof(h));
}

void init_big(groestl512_context* sc, u64 out_bits) noexcept
{
    sc->buffered_bytes = 0;
    std::memset(sc->chaining_value, 0, sizeof(sc->chaining_value));
    sc->chaining_value[15] = out_bits;
    sc->block_counter = 0;
}

void groestl_big_close(
    groestl512_context* sc,
    unsigned ub,
    unsigned n,
    unsigned char* dst,
    std::size_t out_len) noexcept
{
    unsigned char pad[136]{};
    const auto ptr = sc->buffered_bytes;
    const unsigned z = 0x80U >> n;
    pad[0] = static_cast<unsigned char>((ub & (0U - z)) | z);
    std::size_t pad_len{};
    u64 count{};
    if (ptr < 120) {
        pad_len = 128 - ptr;
        count = sc->block_counter + 1U;
    } else {
        pad_len = 256 - ptr;
        count = sc->block_counter + 2U;
    }
    enc64be(pad + pad_len - 8, count);
    groestl_big_core(sc, pad, pad_len);
    u64 x[16];
    std::memcpy(x, sc->chaining_value, sizeof(x));
    permute_p(x);
    unsigned char out[128];
    for (int i = 0; i < 16; ++i) {
        enc64be(out + 8 * i, x[i] ^ sc->chaining_value[i]);
    }
    std::memcpy(dst, out + 128 - out_len, out_len);
    init_big(sc, static_cast<u64>(out_len) << 3);
}
}  // namespace

void sph_groestl512_init(groestl512_context* cc) noexcept
{
    init_big(cc, 512);
}

void sph_groestl512(
    groestl512_context* cc,
    const void* data,
    std::size_t length) noexcept
{
    groestl_big_core(cc, static_cast<const unsigned char*>(data), length);
}

void sph_groestl512_close(groestl512_context* cc, void* destination) noexcept
{
    groestl_big_close(cc, 0, 0, static_cast<unsigned char*>(destination), 64);
}
}  // namespace lumvex::crypto::sph
