// JH-512 (final round, 42-round E8 in bit-sliced form), stage 5 of X11.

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
using detail::keep_if_short;
using u64 = std::uint64_t;

constexpr u64 IV512[16]{
    0x6FD14B963E00AA17ULL, 0x636A2E057A15D543ULL, 0x8A225E8D0C97EF0BULL,
    0xE9341259F2B3C361ULL, 0x891DA0C1536F801EULL, 0x2AA9056BEA2B6D80ULL,
    0x588ECCDB2075BAA6ULL, 0xA90F3A76BAF83BF7ULL, 0x0169E60541E34A69ULL,
    0x46B58A8E2E6FE65AULL, 0x1047A7D0C1843C24ULL, 0x3B6E71B12D5AC199ULL,
    0xCF57F6EC9DB1F856ULL, 0xA706887C5716B156ULL, 0xE3C2FCDFE68517FBULL,
    0x545A4678CC8CDD4BULL};

// Round constants in bit-sliced order: even high, even low, odd high, odd low.
constexpr u64 C[42][4]{
    {0x72D5DEA2DF15F867ULL, 0x7B84150AB7231557ULL, 0x81ABD6904D5A87F6ULL,
     0x4E9F4FC5C3D12B40ULL},
    {0xEA983AE05C45FA9CULL, 0x03C5D29966B2999AULL, 0x660296B4F2BB538AULL,
     0xB556141A88DBA231ULL},
    {0x03A35A5C9A190EDBULL, 0x403FB20A87C14410ULL, 0x1C051980849E951DULL,
     0x6F33EBAD5EE7CDDCULL},
    {0x10BA139202BF6B41ULL, 0xDC786515F7BB27D0ULL, 0x0A2C813937AA7850ULL,
     0x3F1ABFD2410091D3ULL},
    {0x422D5A0DF6CC7E90ULL, 0xDD629F9C92C097CEULL, 0x185CA70BC72B44ACULL,
     0xD1DF65D663C6FC23ULL},
    {0x976E6C039EE0B81AULL, 0x2105457E446CECA8ULL, 0xEEF103BB5D8E61FAULL,
     0xFD9697B294838197ULL},
    {0x4A8E8537DB03302FULL, 0x2A678D2DFB9F6A95ULL, 0x8AFE7381F8B8696CULL,
     0x8AC77246C07F4214ULL},
    {0xC5F4158FBDC75EC4ULL, 0x75446FA78F11BB80ULL, 0x52DE75B7AEE488BCULL,
     0x82B8001E98A6A3F4ULL},
    {0x8EF48F33A9A36315ULL, 0xAA5F5624D5B7F989ULL, 0xB6F1ED207C5AE0FDULL,
     0x36CAE95A06422C36ULL},
    {0xCE2935434EFE983DULL, 0x533AF974739A4BA7ULL, 0xD0F51F596F4E8186ULL,
     0x0E9DAD81AFD85A9FULL},
    {0xA7050667EE34626AULL, 0x8B0B28BE6EB91727ULL, 0x47740726C680103FULL,
     0xE0A07E6FC67E487BULL},
    {0x0D550AA54AF8A4C0ULL, 0x91E3E79F978EF19EULL, 0x8676728150608DD4ULL,
     0x7E9E5A41F3E5B062ULL},
    {0xFC9F1FEC4054207AULL, 0xE3E41A00CEF4C984ULL, 0x4FD794F59DFA95D8ULL,
     0x552E7E1124C354A5ULL},
    {0x5BDF7228BDFE6E28ULL, 0x78F57FE20FA5C4B2ULL, 0x05897CEFEE49D32EULL,
     0x447E9385EB28597FULL},
    {0x705F6937B324314AULL, 0x5E8628F11DD6E465ULL, 0xC71B770451B920E7ULL,
     0x74FE43E823D4878AULL},
    {0x7D29E8A3927694F2ULL, 0xDDCB7A099B30D9C1ULL, 0x1D1B30FB5BDC1BE0ULL,
     0xDA24494FF29C82BFULL},
    {0xA4E7BA31B470BFFFULL, 0x0D324405DEF8BC48ULL, 0x3BAEFC3253BBD339ULL,
     0x459FC3C1E0298BA0ULL},
    {0xE5C905FDF7AE090FULL, 0x947034124290F134ULL, 0xA271B701E344ED95ULL,
     0xE93B8E364F2F984AULL},
    {0x88401D63A06CF615ULL, 0x47C1444B8752AFFFULL, 0x7EBB4AF1E20AC630ULL,
     0x4670B6C5CC6E8CE6ULL},
    {0xA4D5A456BD4FCA00ULL, 0xDA9D844BC83E18AEULL, 0x7357CE453064D1ADULL,
     0xE8A6CE68145C2567ULL},
    {0xA3DA8CF2CB0EE116ULL, 0x33E906589A94999AULL, 0x1F60B220C26F847BULL,
     0xD1CEAC7FA0D18518ULL},
    {0x32595BA18DDD19D3ULL, 0x509A1CC0AAA5B446ULL, 0x9F3D6367E4046BBAULL,
     0xF6CA19AB0B56EE7EULL},
    {0x1FB179EAA9282174ULL, 0xE9BDF7353B3651EEULL, 0x1D57AC5A7550D376ULL,
     0x3A46C2FEA37D7001ULL},
    {0xF735C1AF98A4D842ULL, 0x78EDEC209E6B6779ULL, 0x41836315EA3ADBA8ULL,
     0xFAC33B4D32832C83ULL},
    {0xA7403B1F1C2747F3ULL, 0x5940F034B72D769AULL, 0xE73E4E6CD2214FFDULL,
     0xB8FD8D39DC5759EFULL},
    {0x8D9B0C492B49EBDAULL, 0x5BA2D74968F3700DULL, 0x7D3BAED07A8D5584ULL,
     0xF5A5E9F0E4F88E65ULL},
    {0xA0B8A2F436103B53ULL, 0x0CA8079E753EEC5AULL, 0x9168949256E8884FULL,
     0x5BB05C55F8BABC4CULL},
    {0xE3BB3B99F387947BULL, 0x75DAF4D6726B1C5DULL, 0x64AEAC28DC34B36DULL,
     0x6C34A550B828DB71ULL},
    {0xF861E2F2108D512AULL, 0xE3DB643359DD75FCULL, 0x1CACBCF143CE3FA2ULL,
     0x67BBD13C02E843B0ULL},
    {0x330A5BCA8829A175ULL, 0x7F34194DB416535CULL, 0x923B94C30E794D1EULL,
     0x797475D7B6EEAF3FULL},
    {0xEAA8D4F7BE1A3921ULL, 0x5CF47E094C232751ULL, 0x26A32453BA323CD2ULL,
     0x44A3174A6DA6D5ADULL},
    {0xB51D3EA6AFF2C908ULL, 0x83593D98916B3C56ULL, 0x4CF87CA17286604DULL,
     0x46E23ECC086EC7F6ULL},
    {0x2F9833B3B1BC765EULL, 0x2BD666A5EFC4E62AULL, 0x06F4B6E8BEC1D436ULL,
     0x74EE8215BCEF2163ULL},
    {0xFDC14E0DF453C969ULL, 0xA77D5AC406585826ULL, 0x7EC1141606E0FA16ULL,
     0x7E90AF3D28639D3FULL},
    {0xD2C9F2E3009BD20CULL, 0x5FAACE30B7D40C30ULL, 0x742A5116F2E03298ULL,
     0x0DEB30D8E3CEF89AULL},
    {0x4BC59E7BB5F17992ULL, 0xFF51E66E048668D3ULL, 0x9B234D57E6966731ULL,
     0xCCE6A6F3170A7505ULL},
    {0xB17681D913326CCEULL, 0x3C175284F805A262ULL, 0xF42BCBB378471547ULL,
     0xFF46548223936A48ULL},
    {0x38DF58074E5E6565ULL, 0xF2FC7C89FC86508EULL, 0x31702E44D00BCA86ULL,
     0xF04009A23078474EULL},
    {0x65A0EE39D1F73883ULL, 0xF75EE937E42C3ABDULL, 0x2197B2260113F86FULL,
     0xA344EDD1EF9FDEE7ULL},
    {0x8BA0DF15762592D9ULL, 0x3C85F7F612DC42BEULL, 0xD8A7EC7CAB27B07EULL,
     0x538D7DDAAA3EA8DEULL},
    {0xAA25CE93BD0269D8ULL, 0x5AF643FD1A7308F9ULL, 0xC05FEFDA174A19A5ULL,
     0x974D66334CFD216AULL},
    {0x35B49831DB411570ULL, 0xEA1E0FBBEDCD549BULL, 0x9AD063A151974072ULL,
     0xF6759DBF91476FE2ULL},
};

constexpr void Sb(u64& x0, u64& x1, u64& x2, u64& x3, u64 c) noexcept
{
    x3 = ~x3;
    x0 ^= c & ~x2;
    const u64 t = c ^ (x0 & x1);
    x0 ^= x2 & x3;
    x3 ^= ~x1 & x2;
    x1 ^= x0 & x2;
    x2 ^= x0 & ~x3;
    x0 ^= x1 | x3;
    x3 ^= x1 & x2;
    x1 ^= t & x0;
    x2 ^= t;
}

constexpr void Lb(
    u64& x0,
    u64& x1,
    u64& x2,
    u64& x3,
    u64& x4,
    u64& x5,
    u64& x6,
    u64& x7) noexcept
{
    x4 ^= x1;
    x5 ^= x2;
    x6 ^= x3 ^ x0;
    x7 ^= x0;
    x0 ^= x5;
    x1 ^= x6;
    x2 ^= x7 ^ x4;
    x3 ^= x4;
}

constexpr u64 swap_mask[6]{0x5555555555555555ULL, 0x3333333333333333ULL,
                           0x0F0F0F0F0F0F0F0FULL, 0x00FF00FF00FF00FFULL,
                           0x0000FFFF0000FFFFULL, 0x00000000FFFFFFFFULL};

// h[2k] is the high and h[2k+1] the low word of the 128-bit quantity hk.
constexpr void E8(u64* h) noexcept
{
    for (int r = 0; r < 42; ++r) {
        Sb(h[0], h[4], h[8], h[12], C[r][0]);
        Sb(h[1], h[5], h[9], h[13], C[r][1]);
        Sb(h[2], h[6], h[10], h[14], C[r][2]);
        Sb(h[3], h[7], h[11], h[15], C[r][3]);
        Lb(h[0], h[4], h[8], h[12], h[2], h[6], h[10], h[14]);
        Lb(h[1], h[5], h[9], h[13], h[3], h[7], h[11], h[15]);
        const int k = r % 7;
        for (int i = 2; i < 16; i += 4) {
            if (6 == k) {
                const u64 t = h[i];
                h[i] = h[i + 1];
                h[i + 1] = t;
            } else {
                const auto s = 1U << k;
                const auto mu = swap_mask[k];
                h[i] = ((h[i] >> s) & mu) | ((h[i] & mu) << s);
                h[i + 1] = ((h[i + 1] >> s) & mu) | ((h[i + 1] & mu) << s);
            }
        }
    }
}

constexpr auto e8_of_start_state() noexcept -> bool
{
    u64 h[16]{0x0200000000000000ULL};
    E8(h);
    for (int i = 0; i < 16; ++i) {
        if (h[i] != IV512[i]) { return false; }
    }
    return true;
}
static_assert(
    e8_of_start_state(),
    "IV512 must be E8 of the 512-bit start state");

void compress(u64* h, const unsigned char* block) noexcept
{
    u64 m[8];
    for (int i = 0; i < 8; ++i) {
        m[i] = dec64be(block + 8 * i);
        h[i] ^= m[i];
    }
    E8(h);
    for (int i = 0; i < 8; ++i) { h[8 + i] ^= m[i]; }
}

void jh_core(
    jh512_context* sc,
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

void jh_close(
    jh512_context* sc,
    unsigned ub,
    unsigned n,
    unsigned char* dst,
    std::size_t out_size_w32,
    const u64* iv) noexcept
{
    unsigned char buf[128]{};
    const auto ptr = sc->buffered_bytes;
    const unsigned z = 0x80U >> n;
    buf[0] = static_cast<unsigned char>((ub & (0U - z)) | z);
    const std::size_t numz = (0 == ptr && 0U == n) ? 47 : 111 - ptr;
    const auto l0 = (sc->block_counter << 9) + (static_cast<u64>(ptr) << 3) + n;
    const auto l1 = sc->block_counter >> 55;
    enc64be(buf + numz + 1, l1);
    enc64be(buf + numz + 9, l0);
    jh_core(sc, buf, numz + 17);
    unsigned char out[64];
    for (int i = 0; i < 8; ++i) {
        enc64be(out + 8 * i, sc->chaining_value[8 + i]);
    }
    std::memcpy(dst, out + 64 - 4 * out_size_w32, 4 * out_size_w32);
    sc->buffered_bytes = 0;
    std::memcpy(sc->chaining_value, iv, sizeof(sc->chaining_value));
    sc->block_counter = 0;
}
}  // namespace

void sph_jh512_init(jh512_context* cc) noexcept
{
    std::memcpy(cc->chaining_value, IV512, sizeof(IV512));
    cc->buffered_bytes = 0;
    cc->block_counter = 0;
}

void sph_jh512(jh512_context* cc, const void* data, std::size_t length) noexcept
{
    jh_core(cc, static_cast<const unsigned char*>(data), length);
}

void sph_jh512_close(jh512_context* cc, void* destination) noexcept
{
    jh_close(cc, 0, 0, static_cast<unsigned char*>(destination), 16, IV512);
}
}  // namespace lumvex::crypto::sph
