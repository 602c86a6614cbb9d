#include "lumvex/v2/crypto/tweetnacl/TweetNaCl.hpp"

#include <sodium.h>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace
{
using u8 = unsigned char;
using u64 = std::uint64_t;
using i64 = std::int64_t;
using Bytes32 = std::array<u8, 32>;

// SHA-512 (FIPS 180-4).

// The first 64 bits of the fractional parts of the cube roots of the
// first 80 primes.
constexpr u64 round_constants_[80] = {
    0x428a2f98d728ae22ULL, 0x7137449123ef65cdULL, 0xb5c0fbcfec4d3b2fULL,
    0xe9b5dba58189dbbcULL, 0x3956c25bf348b538ULL, 0x59f111f1b605d019ULL,
    0x923f82a4af194f9bULL, 0xab1c5ed5da6d8118ULL, 0xd807aa98a3030242ULL,
    0x12835b0145706fbeULL, 0x243185be4ee4b28cULL, 0x550c7dc3d5ffb4e2ULL,
    0x72be5d74f27b896fULL, 0x80deb1fe3b1696b1ULL, 0x9bdc06a725c71235ULL,
    0xc19bf174cf692694ULL, 0xe49b69c19ef14ad2ULL, 0xefbe4786384f25e3ULL,
    0x0fc19dc68b8cd5b5ULL, 0x240ca1cc77ac9c65ULL, 0x2de92c6f592b0275ULL,
    0x4a7484aa6ea6e483ULL, 0x5cb0a9dcbd41fbd4ULL, 0x76f988da831153b5ULL,
    0x983e5152ee66dfabULL, 0xa831c66d2db43210ULL, 0xb00327c898fb213fULL,
    0xbf597fc7beef0ee4ULL, 0xc6e00bf33da88fc2ULL, 0xd5a79147930aa725ULL,
    0x06ca6351e003826fULL, 0x142929670a0e6e70ULL, 0x27b70a8546d22ffcULL,
    0x2e1b21385c26c926ULL, 0x4d2c6dfc5ac42aedULL, 0x53380d139d95b3dfULL,
    0x650a73548baf63deULL, 0x766a0abb3c77b2a8ULL, 0x81c2c92e47edaee6ULL,
    0x92722c851482353bULL, 0xa2bfe8a14cf10364ULL, 0xa81a664bbc423001ULL,
    0xc24b8b70d0f89791ULL, 0xc76c51a30654be30ULL, 0xd192e819d6ef5218ULL,
    0xd69906245565a910ULL, 0xf40e35855771202aULL, 0x106aa07032bbd1b8ULL,
    0x19a4c116b8d2d0c8ULL, 0x1e376c085141ab53ULL, 0x2748774cdf8eeb99ULL,
    0x34b0bcb5e19b48a8ULL, 0x391c0cb3c5c95a63ULL, 0x4ed8aa4ae3418acbULL,
    0x5b9cca4f7763e373ULL, 0x682e6ff3d6b2b8a3ULL, 0x748f82ee5defb2fcULL,
    0x78a5636f43172f60ULL, 0x84c87814a1f0ab72ULL, 0x8cc702081a6439ecULL,
    0x90befffa23631e28ULL, 0xa4506cebde82bde9ULL, 0xbef9a3f7b2c67915ULL,
    0xc67178f2e372532bULL, 0xca273eceea26619cULL, 0xd186b8c721c0c207ULL,
    0xeada7dd6cde0eb1eULL, 0xf57d4f7fee6ed178ULL, 0x06f067aa72176fbaULL,
    0x0a637dc5a2c898a6ULL, 0x113f9804bef90daeULL, 0x1b710b35131c471bULL,
    0x28db77f523047d84ULL, 0x32caab7b40c72493ULL, 0x3c9ebe0a15c9bebcULL,
    0x431d67c49c100d4cULL, 0x4cc5d4becb3e42b6ULL, 0x597f299cfc657e2aULL,
    0x5fcb6fab3ad6faecULL, 0x6c44198c4a475817ULL,
};
static_assert(std::size(round_constants_) == 80);

// The first 64 bits of the fractional parts of the square roots of the
// first 8 primes.
constexpr u64 initial_state_[8] = {
    0x6a09e667f3bcc908ULL, 0xbb67ae8584caa73bULL, 0x3c6ef372fe94f82bULL,
    0xa54ff53a5f1d36f1ULL, 0x510e527fade682d1ULL, 0x9b05688c2b3e6c1fULL,
    0x1f83d9abfb41bd6bULL, 0x5be0cd19137e2179ULL,
};

auto load_be64(const u8* in) noexcept -> u64
{
    auto out = u64{0};

    for (auto i = 0; i < 8; ++i) { out = (out << 8) | in[i]; }

    return out;
}

auto store_be64(u8* out, u64 value) noexcept -> void
{
    for (auto i = 7; i >= 0; --i) {
        out[i] = static_cast<u8>(value & 0xff);
        value >>= 8;
    }
}

constexpr auto rotr(u64 x, int n) noexcept -> u64
{
    return (x >> n) | (x << (64 - n));
}

auto compress(u64 (&state)[8], const u8* block) noexcept -> void
{
    u64 w[80];

    for (auto t = 0; t < 16; ++t) { w[t] = load_be64(block + 8 * t); }

    for (auto t = 16; t < 80; ++t) {
        const auto s0 =
            rotr(w[t - 15], 1) ^ rotr(w[t - 15], 8) ^ (w[t - 15] >> 7);
        const auto s1 =
            rotr(w[t - 2], 19) ^ rotr(w[t - 2], 61) ^ (w[t - 2] >> 6);
        w[t] = w[t - 16] + s0 + w[t - 7] + s1;
    }

    auto a = state[0];
    auto b = state[1];
    auto c = state[2];
    auto d = state[3];
    auto e = state[4];
    auto f = state[5];
    auto g = state[6];
    auto h = state[7];

    for (auto t = 0; t < 80; ++t) {
        const auto sum1 = rotr(e, 14) ^ rotr(e, 18) ^ rotr(e, 41);
        const auto choose = (e & f) ^ (~e & g);
        const auto t1 = h + sum1 + choose + round_constants_[t] + w[t];
        const auto sum0 = rotr(a, 28) ^ rotr(a, 34) ^ rotr(a, 39);
        const auto majority = (a & b) ^ (a & c) ^ (b & c);
        const auto t2 = sum0 + majority;
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }

    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
    state[5] += f;
    state[6] += g;
    state[7] += h;
}

// Streams several pieces through one SHA-512 computation, so that callers
// never copy a message only to hash it behind a prefix.
class Sha512
{
public:
    auto update(const u8* in, u64 n) noexcept -> void
    {
        if (0u == n) { return; }

        total_ += n;

        if (0u < used_) {
            const auto take = std::min<u64>(n, sizeof(buffer_) - used_);
            std::memcpy(buffer_ + used_, in, take);
            used_ += take;
            in += take;
            n -= take;

            if (sizeof(buffer_) == used_) {
                compress(state_, buffer_);
                used_ = 0;
            }
        }

        for (; n >= sizeof(buffer_);
             n -= sizeof(buffer_), in += sizeof(buffer_)) {
            compress(state_, in);
        }

        if (0u < n) {
            std::memcpy(buffer_, in, n);
            used_ = n;
        }
    }

    auto finish(u8* out) noexcept -> void
    {
        const auto bits = total_ * 8u;
        // One 0x80 byte, zeros up to 112 mod 128, and the 128-bit length
        // (whose high half is zero here).
        u8 padding[128 + 16] = {0x80};
        const auto zeros = (used_ < 112u) ? (111u - used_) : (239u - used_);
        auto length = padding + 1 + zeros;
        std::memset(length, 0, 8);
        store_be64(length + 8, bits);
        const auto total = total_;
        update(padding, 1u + zeros + 16u);
        total_ = total;

        for (auto i = 0; i < 8; ++i) { store_be64(out + 8 * i, state_[i]); }

        sodium_memzero(buffer_, sizeof(buffer_));
    }

    Sha512() noexcept { std::memcpy(state_, initial_state_, sizeof(state_)); }

private:
    u64 state_[8];
    u8 buffer_[128]{};
    u64 used_{0};
    u64 total_{0};
};

auto sha512(u8* out, const u8* m, u64 n) noexcept -> void
{
    auto hash = Sha512{};
    hash.update(m, n);
    hash.finish(out);
}

// GF(2^255 − 19): 16 signed limbs of 16 bits, little-endian. Sums and
// differences of reduced elements are valid inputs to mul.

using Fe = std::array<i64, 16>;

constexpr Fe zero_{};
constexpr Fe one_{1};
constexpr Fe curve_d_{0x78a3, 0x1359, 0x4dca, 0x75eb, 0xd8ab, 0x4141,
                      0x0a4d, 0x0070, 0xe898, 0x7779, 0x4079, 0x8cc7,
                      0xfe73, 0x2b6f, 0x6cee, 0x5203};
constexpr Fe curve_2d_{0xf159, 0x26b2, 0x9b94, 0xebd6, 0xb156, 0x8283,
                       0x149a, 0x00e0, 0xd130, 0xeef3, 0x80f2, 0x198e,
                       0xfce7, 0x56df, 0xd9dc, 0x2406};
constexpr Fe sqrt_minus_one_{0xa0b0, 0x4a0e, 0x1b27, 0xc4ee, 0xe478, 0xad2f,
                             0x1806, 0x2f43, 0xd7a7, 0x3dfb, 0x0099, 0x2b4d,
                             0xdf0b, 0x4fc1, 0x2480, 0x2b83};
constexpr Fe base_x_{0xd51a, 0x8f25, 0x2d60, 0xc956, 0xa7b2, 0x9525,
                     0xc760, 0x692c, 0xdc5c, 0xfdd6, 0xe231, 0xc0a4,
                     0x53fe, 0xcd6e, 0x36d3, 0x2169};
constexpr Fe base_y_{0x6658, 0x6666, 0x6666, 0x6666, 0x6666, 0x6666,
                     0x6666, 0x6666, 0x6666, 0x6666, 0x6666, 0x6666,
                     0x6666, 0x6666, 0x6666, 0x6666};
// (486662 − 2) / 4, of the RFC 7748 ladder.
constexpr Fe a24_{121665};

// Moves everything above 16 bits of each limb into the next one; what
// leaves the top limb (multiples of 2^256) returns to limb 0 times 38,
// since 2^256 = 38 (mod p). Arithmetic shifts floor negative limbs.
auto car25519(Fe& o) noexcept -> void
{
    for (auto i = 0u; i < 16u; ++i) {
        const auto carry = o[i] >> 16;
        o[i] -= carry * 65536;

        if (i < 15u) {
            o[i + 1u] += carry;
        } else {
            o[0] += 38 * carry;
        }
    }
}

// Swaps p and q when bit is 1, without branching on it.
auto cswap(Fe& p, Fe& q, i64 bit) noexcept -> void
{
    const auto mask = -bit;

    for (auto i = 0u; i < 16u; ++i) {
        const auto t = mask & (p[i] ^ q[i]);
        p[i] ^= t;
        q[i] ^= t;
    }
}

auto add(const Fe& a, const Fe& b) noexcept -> Fe
{
    auto o = Fe{};

    for (auto i = 0u; i < 16u; ++i) { o[i] = a[i] + b[i]; }

    return o;
}

auto sub(const Fe& a, const Fe& b) noexcept -> Fe
{
    auto o = Fe{};

    for (auto i = 0u; i < 16u; ++i) { o[i] = a[i] - b[i]; }

    return o;
}

auto M(const Fe& a, const Fe& b) noexcept -> Fe
{
    i64 product[31] = {};

    for (auto i = 0u; i < 16u; ++i) {
        for (auto j = 0u; j < 16u; ++j) { product[i + j] += a[i] * b[j]; }
    }

    // Limb k + 16 weighs 2^256 · 2^(16k) = 38 · 2^(16k).
    for (auto k = 0u; k < 15u; ++k) { product[k] += 38 * product[k + 16u]; }

    auto o = Fe{};

    for (auto i = 0u; i < 16u; ++i) { o[i] = product[i]; }

    car25519(o);
    car25519(o);

    return o;
}

auto square(const Fe& a) noexcept -> Fe
{
    return M(a, a);
}

// a^(2^255 − 21) = a^(p − 2): the inverse, 0 for 0. The exponent has every
// bit from 0 to 254 set except bits 2 and 4.
auto invert(const Fe& a) noexcept -> Fe
{
    auto c = a;

    for (auto bit = 253; bit >= 0; --bit) {
        c = square(c);

        if ((2 != bit) && (4 != bit)) { c = M(c, a); }
    }

    return c;
}

// a^(2^252 − 3) = a^((p − 5) / 8), of the square root in point decoding:
// every bit from 0 to 251 set except bit 1.
auto pow_p58(const Fe& a) noexcept -> Fe
{
    auto c = a;

    for (auto bit = 250; bit >= 0; --bit) {
        c = square(c);

        if (1 != bit) { c = M(c, a); }
    }

    return c;
}

// The canonical 32 bytes (fully reduced, little-endian) of a.
auto pack25519(u8* out, const Fe& a) noexcept -> void
{
    auto t = a;
    car25519(t);
    car25519(t);
    car25519(t);

    // t < 2^256 < 2p + 38: at most two subtractions of p, each kept or
    // dropped by a swap rather than a branch.
    for (auto round = 0; round < 2; ++round) {
        auto m = Fe{};
        m[0] = t[0] - 0xffed;

        for (auto i = 1u; i < 15u; ++i) {
            m[i] = t[i] - 0xffff - ((m[i - 1u] >> 16) & 1);
            m[i - 1u] &= 0xffff;
        }

        m[15] = t[15] - 0x7fff - ((m[14] >> 16) & 1);
        m[14] &= 0xffff;
        // The borrow out of the top limb says t was below p.
        const auto borrow = (m[15] >> 16) & 1;
        cswap(t, m, 1 - borrow);
    }

    for (auto i = 0u; i < 16u; ++i) {
        out[2u * i] = static_cast<u8>(t[i] & 0xff);
        out[2u * i + 1u] = static_cast<u8>((t[i] >> 8) & 0xff);
    }
}

// The element of 32 little-endian bytes, bit 255 ignored.
auto unpack25519(const u8* in) noexcept -> Fe
{
    auto o = Fe{};

    for (auto i = 0u; i < 16u; ++i) {
        o[i] = in[2u * i] + (i64{in[2u * i + 1u]} << 8);
    }

    o[15] &= 0x7fff;

    return o;
}

auto equal(const Fe& a, const Fe& b) noexcept -> bool
{
    u8 x[32];
    u8 y[32];
    pack25519(x, a);
    pack25519(y, b);

    return 0 == lv_tnacl_verify_32_tweet(x, y);
}

// The low bit of the canonical form: the "sign" of x in RFC 8032.
auto parity(const Fe& a) noexcept -> u8
{
    u8 bytes[32];
    pack25519(bytes, a);

    return bytes[0] & 1;
}

// Points of the twisted Edwards curve −x² + y² = 1 + d·x²·y² in extended
// coordinates (X : Y : Z : T), x = X/Z, y = Y/Z, x·y = T/Z.

struct Point
{
    Fe x;
    Fe y;
    Fe z;
    Fe t;
};

auto neutral() noexcept -> Point
{
    return {zero_, one_, one_, zero_};
}

auto base_point() noexcept -> Point
{
    return {base_x_, base_y_, one_, M(base_x_, base_y_)};
}

// RFC 8032 5.1.4: one formula for every pair, doubling included.
auto add(const Point& p, const Point& q) noexcept -> Point
{
    const auto a = M(sub(p.y, p.x), sub(q.y, q.x));
    const auto b = M(add(p.y, p.x), add(q.y, q.x));
    const auto c = M(M(p.t, q.t), curve_2d_);
    const auto zz = M(p.z, q.z);
    const auto d = add(zz, zz);
    const auto e = sub(b, a);
    const auto f = sub(d, c);
    const auto g = add(d, c);
    const auto h = add(b, a);

    return {M(e, f), M(g, h), M(f, g), M(e, h)};
}

auto cswap(Point& p, Point& q, i64 bit) noexcept -> void
{
    cswap(p.x, q.x, bit);
    cswap(p.y, q.y, bit);
    cswap(p.z, q.z, bit);
    cswap(p.t, q.t, bit);
}

// [s]q over all 256 bits of s, most significant first. Every step does
// the same two additions; the bit only decides, by swaps, which of the
// pair (r, r + q) is doubled.
auto scalarmult(const Point& q, const u8* s) noexcept -> Point
{
    auto r = neutral();
    auto next = q;

    for (auto i = 255; i >= 0; --i) {
        const auto bit = static_cast<i64>((s[i / 8] >> (i % 8)) & 1);
        cswap(r, next, bit);
        next = add(next, r);
        r = add(r, r);
        cswap(r, next, bit);
    }

    return r;
}

auto scalarbase(const u8* s) noexcept -> Point
{
    return scalarmult(base_point(), s);
}

// RFC 8032 5.1.2: y, with the low bit of x in bit 255.
auto pack(u8* out, const Point& p) noexcept -> void
{
    const auto zinv = invert(p.z);
    const auto x = M(p.x, zinv);
    const auto y = M(p.y, zinv);
    pack25519(out, y);
    out[31] ^= static_cast<u8>(parity(x) << 7);
}

// RFC 8032 5.1.3, except that y is taken modulo p. False when the bytes
// are no point.
auto unpack(Point& out, const u8* in) noexcept -> bool
{
    const auto y = unpack25519(in);
    const auto yy = square(y);
    const auto u = sub(yy, one_);
    const auto v = add(M(curve_d_, yy), one_);
    // x = u·v³·(u·v⁷)^((p − 5) / 8), a square root of u/v when one exists.
    const auto v3 = M(square(v), v);
    const auto v7 = M(square(v3), v);
    auto x = M(M(u, v3), pow_p58(M(u, v7)));
    const auto vxx = M(v, square(x));

    if (false == equal(vxx, u)) {
        if (false == equal(vxx, sub(zero_, u))) { return false; }

        x = M(x, sqrt_minus_one_);
    }

    const auto sign = static_cast<u8>(in[31] >> 7);
    u8 xbytes[32];
    pack25519(xbytes, x);
    const auto x_is_zero =
        0 == lv_tnacl_verify_32_tweet(xbytes, Bytes32{}.data());

    if (x_is_zero && (1u == sign)) { return false; }

    if (parity(x) != sign) { x = sub(zero_, x); }

    out = {x, y, one_, M(x, y)};

    return true;
}

// The group order ℓ = 2^252 + c, c below 2^125, little-endian.
constexpr u8 group_order_[32] = {
    0xed, 0xd3, 0xf5, 0x5c, 0x1a, 0x63, 0x12, 0x58, 0xd6, 0x9c, 0xf7,
    0xa2, 0xde, 0xf9, 0xde, 0x14, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10};

// Keeps each of limbs [from, to) in 0..255, moving the excess upwards.
auto carry_bytes(i64* x, int from, int to) noexcept -> void
{
    for (auto i = from; i < to; ++i) {
        const auto carry = x[i] >> 8;
        x[i] -= carry * 256;
        x[i + 1] += carry;
    }
}

// out = x mod ℓ, for x given as 64 signed limbs of 8 bits, each small
// enough that 16·x[i]·255·16 cannot overflow.
auto modL(u8* out, i64 (&x)[64]) noexcept -> void
{
    // 2^252 = −c (mod ℓ), so byte i ≥ 32, weighing 2^(8i) = 16 · 2^252 ·
    // 2^(8(i − 32)), folds into −16·c at byte i − 32.
    carry_bytes(x, 0, 63);

    for (auto i = 63; i >= 32; --i) {
        const auto top = x[i];
        x[i] = 0;

        for (auto j = 0; j < 16; ++j) {
            x[i - 32 + j] -= 16 * top * group_order_[j];
        }

        carry_bytes(x, i - 32, i - 1);
    }

    // Now x = x[0..31] with x[31] unbounded: fold bits 252 and up the same
    // way, twice, which leaves 0 ≤ x < 2^252 + c or a small negative x.
    for (auto round = 0; round < 2; ++round) {
        const auto top = x[31] >> 4;
        x[31] -= top * 16;

        for (auto j = 0; j < 16; ++j) { x[j] -= top * group_order_[j]; }

        carry_bytes(x, 0, 31);
    }

    // Add ℓ, then subtract it twice where that leaves no borrow: the result
    // is the one in [0, ℓ). Chosen by masks, not branches.
    for (auto j = 0; j < 32; ++j) { x[j] += group_order_[j]; }

    carry_bytes(x, 0, 31);

    for (auto round = 0; round < 2; ++round) {
        i64 t[33] = {};

        for (auto j = 0; j < 32; ++j) { t[j] = x[j] - group_order_[j]; }

        carry_bytes(t, 0, 31);
        const auto keep = (t[31] >> 63) & 1;  // 1: negative, keep x
        const auto mask = keep - 1;           // all ones: take t

        for (auto j = 0; j < 32; ++j) { x[j] ^= mask & (x[j] ^ t[j]); }
    }

    for (auto j = 0; j < 32; ++j) { out[j] = static_cast<u8>(x[j]); }
}

// out = SHA-512 value of 64 bytes, reduced modulo ℓ.
auto reduce(u8* out, const u8* hash) noexcept -> void
{
    i64 x[64];

    for (auto i = 0; i < 64; ++i) { x[i] = hash[i]; }

    modL(out, x);
}

auto clamp(u8* scalar) noexcept -> void
{
    scalar[0] &= 248;
    scalar[31] &= 63;
    scalar[31] |= 64;
}

// The expanded key of a seed: SHA-512, then the clamp of the scalar half.
auto expand(u8* expanded, const u8* seed) noexcept -> void
{
    sha512(expanded, seed, 32);
    clamp(expanded);
}

// h = SHA-512(R ‖ A ‖ m) mod ℓ, the challenge of RFC 8032.
auto challenge(u8* h, const u8* r, const u8* pk, const u8* m, u64 n) noexcept
    -> void
{
    u8 hash[64];
    auto sha = Sha512{};
    sha.update(r, 32);
    sha.update(pk, 32);
    sha.update(m, n);
    sha.finish(hash);
    reduce(h, hash);
}

// True when the 32 little-endian bytes are below ℓ. Public data: S of a
// signature.
auto below_group_order(const u8* s) noexcept -> bool
{
    for (auto i = 31; i >= 0; --i) {
        if (s[i] < group_order_[i]) { return true; }
        if (s[i] > group_order_[i]) { return false; }
    }

    return false;
}
}  // namespace

// The routines keep the C linkage their declarations give them.

int lv_tnacl_verify_32_tweet(const unsigned char* x, const unsigned char* y)
{
    auto differ = 0u;

    for (auto i = 0; i < 32; ++i) {
        differ |= static_cast<unsigned>(x[i] ^ y[i]);
    }

    // differ is 0..255: differ − 1 sets bit 8 only for 0.
    return static_cast<int>(1u & ((differ - 1u) >> 8)) - 1;
}

int lv_tnacl_scalarmult_curve25519_tweet(
    unsigned char* q,
    const unsigned char* n,
    const unsigned char* p)
{
    u8 k[32];
    std::memcpy(k, n, sizeof(k));
    clamp(k);

    // RFC 7748 section 5: the Montgomery ladder.
    const auto x1 = unpack25519(p);
    auto x2 = one_;
    auto z2 = zero_;
    auto x3 = x1;
    auto z3 = one_;
    auto swap = i64{0};

    for (auto t = 254; t >= 0; --t) {
        const auto bit = static_cast<i64>((k[t / 8] >> (t % 8)) & 1);
        swap ^= bit;
        cswap(x2, x3, swap);
        cswap(z2, z3, swap);
        swap = bit;

        const auto a = add(x2, z2);
        const auto aa = square(a);
        const auto b = sub(x2, z2);
        const auto bb = square(b);
        const auto e = sub(aa, bb);
        const auto c = add(x3, z3);
        const auto d = sub(x3, z3);
        const auto da = M(d, a);
        const auto cb = M(c, b);
        x3 = square(add(da, cb));
        z3 = M(x1, square(sub(da, cb)));
        x2 = M(aa, bb);
        z2 = M(e, add(aa, M(a24_, e)));
    }

    cswap(x2, x3, swap);
    cswap(z2, z3, swap);
    pack25519(q, M(x2, invert(z2)));
    sodium_memzero(k, sizeof(k));

    return 0;
}

int lv_tnacl_hashblocks_sha512_tweet(
    unsigned char* x,
    const unsigned char* m,
    unsigned long long n)
{
    u64 state[8];

    for (auto i = 0; i < 8; ++i) { state[i] = load_be64(x + 8 * i); }

    for (; n >= 128u; n -= 128u, m += 128) { compress(state, m); }

    for (auto i = 0; i < 8; ++i) { store_be64(x + 8 * i, state[i]); }

    return static_cast<int>(n);
}

int lv_tnacl_hash_sha512_tweet(
    unsigned char* out,
    const unsigned char* m,
    unsigned long long n)
{
    sha512(out, m, n);

    return 0;
}

int lv_tnacl_sign_ed25519_tweet_keypair(
    unsigned char* pk,
    unsigned char* sk,
    unsigned char* expanded)
{
    u8 seed[32];
    ::randombytes_buf(seed, sizeof(seed));
    lv_tnacl_sign_seed_keypair(pk, sk, expanded, seed);
    sodium_memzero(seed, sizeof(seed));

    return 0;
}

int lv_tnacl_sign_seed_keypair(
    unsigned char* pk,
    unsigned char* sk,
    unsigned char* expanded,
    const unsigned char* seed)
{
    expand(expanded, seed);
    pack(pk, scalarbase(expanded));
    std::memmove(sk, seed, 32);
    std::memcpy(sk + 32, pk, 32);

    return 0;
}

int lv_tnacl_scalarmult_ed25519_base(unsigned char* q, const unsigned char* n)
{
    pack(q, scalarbase(n));

    return 0;
}

int lv_tnacl_sign_ed25519_tweet(
    unsigned char* sm,
    unsigned long long* smlen,
    const unsigned char* m,
    unsigned long long n,
    const unsigned char* sk)
{
    u8 expanded[64];
    u8 pk[32];
    expand(expanded, sk);
    std::memcpy(pk, sk + 32, sizeof(pk));
    lv_tnacl_sign_expanded(sm, smlen, m, n, expanded, pk);
    sodium_memzero(expanded, sizeof(expanded));

    return 0;
}

int lv_tnacl_sign_expanded(
    unsigned char* sm,
    unsigned long long* smlen,
    const unsigned char* m,
    unsigned long long n,
    const unsigned char* expanded,
    const unsigned char* pk)
{
    *smlen = n + 64u;

    if (0u < n) { std::memmove(sm + 64, m, n); }

    const auto* message = sm + 64;

    // r = SHA-512(prefix ‖ m) mod ℓ; R = [r]B.
    u8 hash[64];
    u8 r[32];
    auto nonce = Sha512{};
    nonce.update(expanded + 32, 32);
    nonce.update(message, n);
    nonce.finish(hash);
    reduce(r, hash);
    pack(sm, scalarbase(r));

    u8 h[32];
    challenge(h, sm, pk, message, n);

    // S = (r + h·a) mod ℓ, with a as given.
    i64 x[64] = {};

    for (auto i = 0; i < 32; ++i) { x[i] = r[i]; }

    for (auto i = 0; i < 32; ++i) {
        for (auto j = 0; j < 32; ++j) {
            x[i + j] += i64{h[i]} * i64{expanded[j]};
        }
    }

    modL(sm + 32, x);
    sodium_memzero(r, sizeof(r));
    sodium_memzero(hash, sizeof(hash));
    sodium_memzero(x, sizeof(x));

    return 0;
}

int lv_tnacl_sign_ed25519_tweet_open(
    unsigned char* m,
    unsigned long long* mlen,
    const unsigned char* sm,
    unsigned long long n,
    const unsigned char* pk)
{
    *mlen = ~0ULL;

    if (n < 64u) { return -1; }

    const auto fail = [&] {
        if (64u < n) { std::memset(m, 0, n - 64u); }

        return -1;
    };
    auto a = Point{};

    if (false == unpack(a, pk)) { return fail(); }

    if (false == below_group_order(sm + 32)) { return fail(); }

    u8 h[32];
    challenge(h, sm, pk, sm + 64, n - 64u);

    // [S]B − [h]A must encode as R.
    a.x = sub(zero_, a.x);
    a.t = sub(zero_, a.t);
    u8 check[32];
    pack(check, add(scalarbase(sm + 32), scalarmult(a, h)));

    if (0 != lv_tnacl_verify_32_tweet(sm, check)) { return fail(); }

    if (64u < n) { std::memmove(m, sm + 64, n - 64u); }

    *mlen = n - 64u;

    return 0;
}

int lv_tnacl_sign_ed25519_pk_to_curve25519(
    unsigned char* u,
    const unsigned char* pk)
{
    const auto y = unpack25519(pk);
    pack25519(u, M(add(one_, y), invert(sub(one_, y))));

    return 0;
}
