// Blue Midnight Wish 512 (second-round tweak), stage 2 of X11.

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
using detail::rotl64;
using u64 = std::uint64_t;

constexpr auto make_iv() noexcept
{
    struct Table
    {
        u64 v[16]{};
    } out{};
    for (int i = 0; i < 16; ++i) {
        out.v[i] =
            0x8081828384858687ULL + static_cast<u64>(i) * 0x0808080808080808ULL;
    }
    return out;
}
constexpr auto IV512 = make_iv();

constexpr auto make_final() noexcept
{
    struct Table
    {
        u64 v[16]{};
    } out{};
    for (int i = 0; i < 16; ++i) {
        out.v[i] = 0xAAAAAAAAAAAAAAA0ULL + static_cast<u64>(i);
    }
    return out;
}
constexpr auto final_b = make_final();

constexpr auto s0(u64 x) noexcept -> u64
{
    return (x >> 1) ^ (x << 3) ^ rotl64(x, 4) ^ rotl64(x, 37);
}
constexpr auto s1(u64 x) noexcept -> u64
{
    return (x >> 1) ^ (x << 2) ^ rotl64(x, 13) ^ rotl64(x, 43);
}
constexpr auto s2(u64 x) noexcept -> u64
{
    return (x >> 2) ^ (x << 1) ^ rotl64(x, 19) ^ rotl64(x, 53);
}
constexpr auto s3(u64 x) noexcept -> u64
{
    return (x >> 2) ^ (x << 2) ^ rotl64(x, 28) ^ rotl64(x, 59);
}
constexpr auto s4(u64 x) noexcept -> u64
{
    return (x >> 1) ^ x;
}
constexpr auto s5(u64 x) noexcept -> u64
{
    return (x >> 2) ^ x;
}

// f0: each W_j is a signed sum of five X_i = M_i ^ H_i.
struct Term
{
    int index;
    int sign;
};
constexpr Term f0_table[16][5]{
    {{5, 1}, {7, -1}, {10, 1}, {13, 1}, {14, 1}},
    {{6, 1}, {8, -1}, {11, 1}, {14, 1}, {15, -1}},
    {{0, 1}, {7, 1}, {9, 1}, {12, -1}, {15, 1}},
    {{0, 1}, {1, -1}, {8, 1}, {10, -1}, {13, 1}},
    {{1, 1}, {2, 1}, {9, 1}, {11, -1}, {14, -1}},
    {{3, 1}, {2, -1}, {10, 1}, {12, -1}, {15, 1}},
    {{4, 1}, {0, -1}, {3, -1}, {11, -1}, {13, 1}},
    {{1, 1}, {4, -1}, {5, -1}, {12, -1}, {14, -1}},
    {{2, 1}, {5, -1}, {6, -1}, {13, 1}, {15, -1}},
    {{0, 1}, {3, -1}, {6, 1}, {7, -1}, {14, 1}},
    {{8, 1}, {1, -1}, {4, -1}, {7, -1}, {15, 1}},
    {{8, 1}, {0, -1}, {2, -1}, {5, -1}, {9, 1}},
    {{1, 1}, {3, 1}, {6, -1}, {9, -1}, {10, 1}},
    {{2, 1}, {4, 1}, {7, 1}, {10, 1}, {11, 1}},
    {{3, 1}, {5, -1}, {8, 1}, {11, -1}, {12, -1}},
    {{12, 1}, {4, -1}, {6, -1}, {9, -1}, {13, 1}}};

inline auto sj(int j, u64 x) noexcept -> u64
{
    switch (j % 5) {
    case 0:
        return s0(x);
    case 1:
        return s1(x);
    case 2:
        return s2(x);
    case 3:
        return s3(x);
    case 4:
    default:
        return s4(x);
    }
}

inline auto add_element(int j, const u64* M, const u64* H) noexcept -> u64
{
    const int a = j - 16;
    const int b = (a + 3) % 16;
    const int c = (a + 10) % 16;
    const u64 K = static_cast<u64>(j) * 0x0555555555555555ULL;
    return (rotl64(M[a], static_cast<unsigned>(a + 1)) +
            rotl64(M[b], static_cast<unsigned>(b + 1)) -
            rotl64(M[c], static_cast<unsigned>(c + 1)) + K) ^
           H[(a + 7) % 16];
}

// Computes a new chaining value into `out` from the block M and chaining H.
void compress_big(const u64* M, const u64* H, u64* out) noexcept
{
    u64 Q[32];
    u64 X[16];
    for (int i = 0; i < 16; ++i) { X[i] = M[i] ^ H[i]; }
    for (int j = 0; j < 16; ++j) {
        u64 w{};
        for (const auto& t : f0_table[j]) {
            w = (t.sign > 0) ? (w + X[t.index]) : (w - X[t.index]);
        }
        Q[j] = sj(j, w) + H[(j + 1) % 16];
    }
    for (int j = 16; j < 18; ++j) {
        u64 sum{};
        for (int k = 0; k < 16; ++k) {
            const u64 q = Q[j - 16 + k];
            switch (k % 4) {
            case 0:
                sum += s1(q);
                break;
            case 1:
                sum += s2(q);
                break;
            case 2:
                sum += s3(q);
                break;
            case 3:
            default:
                sum += s0(q);
                break;
            }
        }
        Q[j] = sum + add_element(j, M, H);
    }
    for (int j = 18; j < 32; ++j) {
        Q[j] = Q[j - 16] + rotl64(Q[j - 15], 5) + Q[j - 14] +
               rotl64(Q[j - 13], 11) + Q[j - 12] + rotl64(Q[j - 11], 27) +
               Q[j - 10] + rotl64(Q[j - 9], 32) + Q[j - 8] +
               rotl64(Q[j - 7], 37) + Q[j - 6] + rotl64(Q[j - 5], 43) +
               Q[j - 4] + rotl64(Q[j - 3], 53) + s4(Q[j - 2]) + s5(Q[j - 1]) +
               add_element(j, M, H);
    }
    u64 XL{};
    for (int i = 16; i < 24; ++i) { XL ^= Q[i]; }
    u64 XH = XL;
    for (int i = 24; i < 32; ++i) { XH ^= Q[i]; }
    const u64 A[8]{(XH << 5) ^ (Q[16] >> 5), (XH >> 7) ^ (Q[17] << 8),
                   (XH >> 5) ^ (Q[18] << 5), (XH >> 1) ^ (Q[19] << 5),
                   (XH >> 3) ^ Q[20],        (XH << 6) ^ (Q[21] >> 6),
                   (XH >> 4) ^ (Q[22] << 6), (XH >> 11) ^ (Q[23] << 2)};
    for (int i = 0; i < 8; ++i) {
        out[i] = (A[i] ^ M[i]) + (XL ^ Q[24 + i] ^ Q[i]);
    }
    const u64 B[8]{XL << 8, XL >> 6, XL << 6, XL << 4,
                   XL >> 3, XL >> 4, XL >> 7, XL >> 2};
    constexpr int Bq[8]{23, 16, 17, 18, 19, 20, 21, 22};
    constexpr int Hk[8]{4, 5, 6, 7, 0, 1, 2, 3};
    for (int i = 8; i < 16; ++i) {
        out[i] = rotl64(out[Hk[i - 8]], static_cast<unsigned>(i + 1)) +
                 (XH ^ Q[16 + i] ^ M[i]) + (B[i - 8] ^ Q[Bq[i - 8]] ^ Q[i]);
    }
}

void load_block(const unsigned char* buf, u64* M) noexcept
{
    for (int i = 0; i < 16; ++i) { M[i] = dec64le(buf + 8 * i); }
}

void bmw64_close(
    bmw512_context* sc,
    unsigned ub,
    unsigned n,
    unsigned char* dst,
    std::size_t out_size_w64) noexcept
{
    auto* buf = sc->block_buffer;
    auto ptr = sc->buffered_bytes;
    const unsigned z = 0x80U >> n;
    buf[ptr++] = static_cast<unsigned char>((ub & (0U - z)) | z);
    u64 M[16];
    u64 tmp[16];
    const u64* h = sc->chaining_value;
    if (ptr > 120) {
        std::memset(buf + ptr, 0, 128 - ptr);
        load_block(buf, M);
        compress_big(M, h, tmp);
        h = tmp;
        ptr = 0;
    }
    std::memset(buf + ptr, 0, 120 - ptr);
    enc64le(buf + 120, sc->bit_counter + n);
    load_block(buf, M);
    u64 G[16];
    compress_big(M, h, G);
    for (int i = 0; i < 16; ++i) { enc64le(buf + 8 * i, G[i]); }
    u64 out[16];
    compress_big(G, final_b.v, out);
    for (std::size_t i = 0; i < out_size_w64; ++i) {
        enc64le(dst + 8 * i, out[16 - out_size_w64 + i]);
    }
}
}  // namespace

void sph_bmw512_init(bmw512_context* cc) noexcept
{
    std::memcpy(cc->chaining_value, IV512.v, sizeof(IV512.v));
    cc->buffered_bytes = 0;
    cc->bit_counter = 0;
}

void sph_bmw512(
    bmw512_context* cc,
    const void* data,
    std::size_t length) noexcept
{
    const auto* in = static_cast<const unsigned char*>(data);
    cc->bit_counter += static_cast<u64>(length) << 3;
    u64 M[16];
    u64 next[16];
    cc->buffered_bytes = buffer_blocks(
        cc->block_buffer, sizeof(cc->block_buffer), cc->buffered_bytes, in,
        length, [&] {
            load_block(cc->block_buffer, M);
            compress_big(M, cc->chaining_value, next);
            std::memcpy(cc->chaining_value, next, sizeof(next));
        });
}

void sph_bmw512_close(bmw512_context* cc, void* destination) noexcept
{
    bmw64_close(cc, 0, 0, static_cast<unsigned char*>(destination), 8);
    sph_bmw512_init(cc);
}
}  // namespace lumvex::crypto::sph
