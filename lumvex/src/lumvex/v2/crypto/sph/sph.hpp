#pragma once

// The eleven 512-bit hash stages that X11 chains. Each is a set of free
// functions over a context record owned by the caller: initialise, feed any
// number of pieces, close into a 64-byte digest (which re-initialises the
// context). Contexts hold no pointers and may be copied byte for byte to fork
// a computation. Nothing here allocates, fails or touches global state.

#include <cstddef>
#include <cstdint>

namespace lumvex::crypto::sph
{
struct blake512_context
{
    unsigned char block_buffer[128]{};
    std::size_t buffered_bytes{};
    std::uint64_t chaining_value[8]{};
    std::uint64_t salt[4]{};
    std::uint64_t bit_counter_low{};
    std::uint64_t bit_counter_high{};
};

struct bmw512_context
{
    unsigned char block_buffer[128]{};
    std::size_t buffered_bytes{};
    std::uint64_t chaining_value[16]{};
    std::uint64_t bit_counter{};
};

struct groestl512_context
{
    unsigned char block_buffer[128]{};
    std::size_t buffered_bytes{};
    std::uint64_t chaining_value[16]{};
    std::uint64_t block_counter{};
};

struct jh512_context
{
    unsigned char block_buffer[64]{};
    std::size_t buffered_bytes{};
    std::uint64_t chaining_value[16]{};
    std::uint64_t block_counter{};
};

struct keccak512_context
{
    unsigned char block_buffer[144]{};
    std::size_t buffered_bytes{};
    std::size_t rate_bytes{};
    // Lanes 1, 2, 8, 12, 17 and 20 are stored complemented.
    std::uint64_t lanes[25]{};
};

struct skein512_context
{
    unsigned char block_buffer[64]{};
    // 0 to 64: a full block waits here until it is known not to be the last.
    std::size_t buffered_bytes{};
    std::uint64_t chaining_value[8]{};
    std::uint64_t block_counter{};
};

struct luffa512_context
{
    unsigned char block_buffer[32]{};
    std::size_t buffered_bytes{};
    std::uint32_t chaining_value[40]{};
};

struct cubehash512_context
{
    unsigned char block_buffer[32]{};
    std::size_t buffered_bytes{};
    std::uint32_t state[32]{};
};

struct shavite512_context
{
    unsigned char block_buffer[128]{};
    std::size_t buffered_bytes{};
    std::uint32_t chaining_value[16]{};
    std::uint32_t bit_counter[4]{};
};

struct simd512_context
{
    unsigned char block_buffer[128]{};
    std::size_t buffered_bytes{};
    std::uint32_t chaining_value[32]{};
    std::uint32_t block_count_low{};
    std::uint32_t block_count_high{};
};

struct echo512_context
{
    unsigned char block_buffer[128]{};
    std::size_t buffered_bytes{};
    // V0..V7, each as its low then its high 64-bit half.
    std::uint64_t chaining_value[16]{};
    std::uint32_t bit_counter[4]{};
};

void sph_blake512_init(blake512_context* cc) noexcept;
void sph_blake512(
    blake512_context* cc,
    const void* data,
    std::size_t length) noexcept;
void sph_blake512_close(blake512_context* cc, void* destination) noexcept;

void sph_bmw512_init(bmw512_context* cc) noexcept;
void sph_bmw512(
    bmw512_context* cc,
    const void* data,
    std::size_t length) noexcept;
void sph_bmw512_close(bmw512_context* cc, void* destination) noexcept;

void sph_groestl512_init(groestl512_context* cc) noexcept;
void sph_groestl512(
    groestl512_context* cc,
    const void* data,
    std::size_t length) noexcept;
void sph_groestl512_close(groestl512_context* cc, void* destination) noexcept;

void sph_jh512_init(jh512_context* cc) noexcept;
void sph_jh512(
    jh512_context* cc,
    const void* data,
    std::size_t length) noexcept;
void sph_jh512_close(jh512_context* cc, void* destination) noexcept;

void sph_keccak512_init(keccak512_context* cc) noexcept;
void sph_keccak512(
    keccak512_context* cc,
    const void* data,
    std::size_t length) noexcept;
void sph_keccak512_close(keccak512_context* cc, void* destination) noexcept;
// Appends the top n (0 to 7) bits of ub to the message before closing.
void sph_keccak512_addbits_and_close(
    keccak512_context* cc,
    unsigned ub,
    unsigned n,
    void* destination) noexcept;

void sph_skein512_init(skein512_context* cc) noexcept;
void sph_skein512(
    skein512_context* cc,
    const void* data,
    std::size_t length) noexcept;
void sph_skein512_close(skein512_context* cc, void* destination) noexcept;

void sph_luffa512_init(luffa512_context* cc) noexcept;
void sph_luffa512(
    luffa512_context* cc,
    const void* data,
    std::size_t length) noexcept;
void sph_luffa512_close(luffa512_context* cc, void* destination) noexcept;
// Appends the top n (0 to 7) bits of ub to the message before closing.
void sph_luffa512_addbits_and_close(
    luffa512_context* cc,
    unsigned ub,
    unsigned n,
    void* destination) noexcept;

void sph_cubehash512_init(cubehash512_context* cc) noexcept;
void sph_cubehash512(
    cubehash512_context* cc,
    const void* data,
    std::size_t length) noexcept;
void sph_cubehash512_close(cubehash512_context* cc, void* destination) noexcept;

void sph_shavite512_init(shavite512_context* cc) noexcept;
void sph_shavite512(
    shavite512_context* cc,
    const void* data,
    std::size_t length) noexcept;
void sph_shavite512_close(shavite512_context* cc, void* destination) noexcept;

void sph_simd512_init(simd512_context* cc) noexcept;
void sph_simd512(
    simd512_context* cc,
    const void* data,
    std::size_t length) noexcept;
void sph_simd512_close(simd512_context* cc, void* destination) noexcept;

void sph_echo512_init(echo512_context* cc) noexcept;
void sph_echo512(
    echo512_context* cc,
    const void* data,
    std::size_t length) noexcept;
void sph_echo512_close(echo512_context* cc, void* destination) noexcept;
}  // namespace lumvex::crypto::sph
