// Keccak-512 with the pre-FIPS-202 padding (no domain suffix), stage 6 of X11.

#include <cstring>

#include "lumvex/v2/crypto/sph/Common.hpp"
#include "lumvex/v2/crypto/sph/sph.hpp"

namespace lumvex::crypto::sph
{
namespace
{
using detail::buffer_blocks;
using detail::dec64le;
using detail::enc64le;
using detail::keep_if_short;
using detail::rotl64;
using u64 = std::uint64_t;

constexpr u64 RC[24]{
    0x0000000000000001ULL, 0x0000000000008082ULL, 0x800000000000808AULL,
    0x8000000080008000ULL, 0x000000000000808BULL, 0x0000000080000001ULL,
    0x8000000080008081ULL, 0x8000000000008009ULL, 0x000000000000008AULL,
    0x0000000000000088ULL, 0x0000000080008009ULL, 0x000000008000000AULL,
    0x000000008000808BULL, 0x800000000000008BULL, 0x8000000000008089ULL,
    0x8000000000008003ULL, 0x8000000000008002ULL, 0x8000000000000080ULL,
    0x000000000000800AULL, 0x800000008000000AULL, 0x8000000080008081ULL,
    0x8000000000008080ULL, 0x0000000080000001ULL, 0x8000000080008008ULL};

// Rotation offset of lane x + 5y.
constexpr unsigned rho[25]{0,  1,  62, 28, 27, 36, 44, 6,  55, 20, 3,  10, 43,
                           25, 39, 41, 45, 15, 21, 8,  18, 2,  61, 56, 14};

constexpr std::size_t rate = 72;

// The six lanes stored complemented between calls.
constexpr bool complemented[25]{false, true,  true,  false, false, false, false,
                                false, true,  false, false, false, true,  false,
                                false, false, false, true,  false, false, true,
                                false, false, false, false};

inline auto lane_mask(int i) noexcept -> u64
{
    return complemented[i] ? ~u64{0} : u64{0};
}

void keccak_f(u64* a) noexcept
{
    for (const auto rc : RC) {
        u64 c[5];
        for (int x = 0; x < 5; ++x) {
            c[x] = a[x] ^ a[x + 5] ^ a[x + 10] ^ a[x + 15] ^ a[x + 20];
        }
        for (int x = 0; x < 5; ++x) {
            const u64 d = c[(x + 4) % 5] ^ rotl64(c[(x + 1) % 5], 1);
            for (int y = 0; y < 25; y += 5) { a[y + x] ^= d; }
        }
        u64 b[25];
        for (int x = 0; x < 5; ++x) {
            for (int y = 0; y < 5; ++y) {
                // pi: B[y, 2x + 3y] = rot(A[x, y])
                b[y + 5 * ((2 * x + 3 * y) % 5)] =
                    rotl64(a[x + 5 * y], rho[x + 5 * y]);
            }
        }
        for (int y = 0; y < 25; y += 5) {
            for (int x = 0; x < 5; ++x) {
                a[y + x] =
                    b[y + x] ^ (~b[y + (x + 1) % 5] & b[y + (x + 2) % 5]);
            }
        }
        a[0] ^= rc;
    }
}

void keccak_core(
    keccak512_context* kc,
    const unsigned char* data,
    std::size_t len,
    std::size_t lim) noexcept
{
    if (keep_if_short(kc->block_buffer, lim, kc->buffered_bytes, data, len)) {
        return;
    }
    // Work on the true state; the stored form keeps six lanes complemented.
    u64 a[25];
    for (int i = 0; i < 25; ++i) { a[i] = kc->lanes[i] ^ lane_mask(i); }
    kc->buffered_bytes = buffer_blocks(
        kc->block_buffer, lim, kc->buffered_bytes, data, len, [&] {
            for (std::size_t i = 0; i < lim / 8; ++i) {
                a[i] ^= dec64le(kc->block_buffer + 8 * i);
            }
            keccak_f(a);
        });
    for (int i = 0; i < 25; ++i) { kc->lanes[i] = a[i] ^ lane_mask(i); }
}
}  // namespace

void sph_keccak512_init(keccak512_context* cc) noexcept
{
    for (int i = 0; i < 25; ++i) { cc->lanes[i] = lane_mask(i); }
    cc->buffered_bytes = 0;
    cc->rate_bytes = rate;
}

void sph_keccak512(
    keccak512_context* cc,
    const void* data,
    std::size_t length) noexcept
{
    keccak_core(cc, static_cast<const unsigned char*>(data), length, rate);
}

void sph_keccak512_close(keccak512_context* cc, void* destination) noexcept
{
    sph_keccak512_addbits_and_close(cc, 0, 0, destination);
}

void sph_keccak512_addbits_and_close(
    keccak512_context* cc,
    unsigned ub,
    unsigned n,
    void* destination) noexcept
{
    unsigned char pad[rate + 1]{};
    const auto eb =
        static_cast<unsigned char>((0x100U | (ub & 0xFFU)) >> (8U - n));
    const auto ptr = cc->buffered_bytes;
    std::size_t j{};
    if (ptr == rate - 1) {
        if (7U == n) {
            pad[0] = eb;
            pad[rate] = 0x80;
            j = 1 + rate;
        } else {
            pad[0] = static_cast<unsigned char>(eb | 0x80U);
            j = 1;
        }
    } else {
        j = rate - ptr;
        pad[0] = eb;
        pad[j - 1] = 0x80;
    }
    keccak_core(cc, pad, j, rate);
    auto* out = static_cast<unsigned char*>(destination);
    for (int i = 0; i < 8; ++i) {
        enc64le(out + 8 * i, cc->lanes[i] ^ lane_mask(i));
    }
    sph_keccak512_init(cc);
}
}  // namespace lumvex::crypto::sph
