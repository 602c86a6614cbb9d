// Bit streams and the Golomb-Rice code under compact filters.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <string>
#include <vector>

#include "lumvex/v2/blockchain/filter/Bits.hpp"
#include "lumvex/v2/blockchain/filter/Functions.hpp"
#include "test/Hex.hpp"

namespace
{
using lumvex::blockchain::filter::internal::BitReader;
using lumvex::blockchain::filter::internal::BitWriter;
namespace gcs = lumvex::blockchain::filter::gcs;

// The bytes of a text of '0' and '1', most significant bit first, padded
// with zero bits: an encoding written out by hand.
auto bits(const std::string& text) -> std::string
{
    auto out = std::string{};
    auto byte = 0u;
    auto count = 0u;

    for (const auto c : text) {
        byte = (byte << 1u) | (('1' == c) ? 1u : 0u);

        if (8u == ++count) {
            out.push_back(static_cast<char>(byte));
            byte = 0u;
            count = 0u;
        }
    }

    if (0u < count) { out.push_back(static_cast<char>(byte << (8u - count))); }

    return out;
}

auto ones(std::size_t n) -> std::string
{
    return std::string(n, '1');
}

// The low width bits of value, most significant first.
auto field(std::uint64_t value, unsigned width) -> std::string
{
    auto out = std::string{};

    for (auto i = width; 0u < i; --i) {
        out.push_back(((value >> (i - 1u)) & 1u) ? '1' : '0');
    }

    return out;
}

auto text(const std::pmr::vector<std::byte>& in) -> std::string
{
    return {reinterpret_cast<const char*>(in.data()), in.size()};
}

TEST(BitStreams, ReadZeroBitsTakesNothingAndShortReadsGiveZero)
{
    const auto bytes = std::vector<std::byte>{std::byte{0xff}, std::byte{0xa5}};
    auto reader = BitReader{bytes};

    EXPECT_EQ(reader.Read(0), 0u);
    EXPECT_EQ(reader.Read(4), 0xfu);
    EXPECT_EQ(reader.Read(0), 0u);
    EXPECT_EQ(reader.Read(8), 0xfau);

    auto two = BitReader{bytes};

    EXPECT_EQ(two.Read(19), 0u);
    EXPECT_EQ(two.Read(1), 0u);
}

TEST(BitStreams, WordsAndSingleBytesReadTheSameBits)
{
    // Nine bytes: two 4-byte words, then the last byte on its own.
    const auto raw = lumvex::test::UnhexBytes("0123456789abcdeff0");
    auto reader = BitReader{raw};
    auto out = std::string{};

    for (auto i = 0; i < 24; ++i) { out += field(reader.Read(3), 3); }

    EXPECT_EQ(bits(out), lumvex::test::UnhexString("0123456789abcdeff0"));
    EXPECT_EQ(reader.Read(1), 0u);
}

TEST(BitStreams, WriterPacksMostSignificantBitFirst)
{
    struct Case
    {
        std::vector<std::pair<std::uint8_t, std::uint64_t>> writes_;
        std::string expected_;
    };
    const auto cases = std::vector<Case>{
        {{}, ""},
        {{{1, 1}}, "80"},
        {{{3, 0b101}, {5, 0b10011}}, "b3"},
        {{{19, 0x7ffff}}, "ffffe0"},
        {{{57, ~std::uint64_t{0}}, {7, 0}}, "ffffffffffffff80"},
        {{{4, 0xff}}, "f0"},  // only the low bits count
    };

    for (const auto& test : cases) {
        auto out = std::pmr::vector<std::byte>{};
        auto writer = BitWriter{out};

        for (const auto& [n, value] : test.writes_) { writer.Write(n, value); }

        writer.Flush();
        writer.Flush();

        EXPECT_EQ(lumvex::test::Hex(out), test.expected_);
    }
}

TEST(GolombRice, RepeatsAndZeroFollowTheFilterType)
{
    struct Case
    {
        std::vector<std::uint64_t> values_;
        bool bip158_;
        std::string expected_;
    };
    constexpr auto P = 19u;
    const auto big = (std::uint64_t{3} << P) + 5u;
    const auto cases = std::vector<Case>{
        // BIP-158 writes a zero delta for a first value of 0 and a repeat.
        {{0}, true, "0" + field(0, P)},
        {{0}, false, ""},
        {{7, 7}, true, "0" + field(7, P) + "0" + field(0, P)},
        {{7, 7}, false, "0" + field(7, P)},
        {{0, 0, big},
         true,
         "0" + field(0, P) + "0" + field(0, P) + ones(3) + "0" + field(5, P)},
        {{0, 0, big}, false, ones(3) + "0" + field(5, P)},
        {{big, big + 1u},
         true,
         ones(3) + "0" + field(5, P) + "0" + field(1, P)},
    };

    for (const auto& test : cases) {
        const auto encoded =
            gcs::golomb_encode(P, test.values_, test.bip158_, {});

        EXPECT_EQ(text(encoded), bits(test.expected_));

        const auto decoded = gcs::golomb_decode(
            static_cast<std::uint32_t>(test.values_.size()), P, encoded, {});

        // What the decoder makes of it: exact for BIP-158; the ES code
        // loses leading zeros and repeats, which decode as repeats of the
        // last value at the end.
        if (test.bip158_) {
            EXPECT_EQ(
                std::vector<std::uint64_t>(decoded.begin(), decoded.end()),
                test.values_);
        }
    }
}

TEST(GolombRice, MissingCodesRepeatTheLastValueAndExtraCodesAreIgnored)
{
    constexpr auto P = 19u;
    const auto encoded = bits("0" + field(9, P) + "0" + field(1, P));
    const auto span = std::span{
        reinterpret_cast<const std::byte*>(encoded.data()), encoded.size()};

    const auto four = gcs::golomb_decode(4, P, span, {});
    EXPECT_EQ(
        std::vector<std::uint64_t>(four.begin(), four.end()),
        (std::vector<std::uint64_t>{9, 10, 10, 10}));

    const auto one = gcs::golomb_decode(1, P, span, {});
    EXPECT_EQ(
        std::vector<std::uint64_t>(one.begin(), one.end()),
        (std::vector<std::uint64_t>{9}));
}

TEST(GolombRice, RangeMappingKeepsOrderAndStaysBelowTheRange)
{
    struct Case
    {
        std::uint64_t range_;
        std::uint64_t value_;
        std::uint64_t expected_;
    };
    const auto cases = std::vector<Case>{
        {0, ~std::uint64_t{0}, 0},
        {784931, 0, 0},
        {784931, ~std::uint64_t{0}, 784930},
        {2, std::uint64_t{1} << 63, 1},
        {2, (std::uint64_t{1} << 63) - 1u, 0},
    };

    for (const auto& test : cases) {
        EXPECT_EQ(gcs::hash_to_range(test.range_, test.value_), test.expected_);
    }
}
}  // namespace
