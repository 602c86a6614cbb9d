// Bit streams and the Golomb-Rice code under compact filters.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "BitText.hpp"
#include "lumvex/v2/blockchain/filter/Bits.hpp"
#include "lumvex/v2/blockchain/filter/Functions.hpp"
#include "test/Hex.hpp"

namespace
{
using lumvex::blockchain::filter::internal::BitReader;
using lumvex::blockchain::filter::internal::BitWriter;
namespace gcs = lumvex::blockchain::filter::gcs;
using lumvex::test::filter::bits;
using lumvex::test::filter::field;
using lumvex::test::filter::ones;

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
        // What the encoder writes always passes the check of streams read
        // from outside.
        EXPECT_NO_THROW(gcs::golomb_check(
            static_cast<std::uint32_t>(test.values_.size()), P, test.bip158_,
            encoded));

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

TEST(GolombRice, CheckTakesOnlyWhatTheEncoderWrites)
{
    struct Case
    {
        std::uint32_t count_;
        std::uint8_t P_;
        bool zeroDeltas_;
        std::string stream_;  // bit text, padded with zero bits
        std::string error_;   // empty: taken
    };
    const auto code = [](std::uint64_t delta, unsigned P) {
        return ones(delta >> P) + "0" + field(delta, P);
    };
    const auto fewer = std::string{"code stream holds fewer codes than its "};
    const auto after = std::string{"bytes follow the last code"};
    const auto padding =
        std::string{"the padding after the last code is not zero"};
    const auto zero =
        std::string{" is a zero delta, which this filter type never writes"};
    const auto cases = std::vector<Case>{
        {0, 19, true, "", ""},
        {0, 23, false, "", ""},
        {0, 19, true, "00000000", after},
        {2, 19, true, code(9, 19) + code(0, 19), ""},
        {2, 19, true, code(9, 19) + code((1u << 19) + 3u, 19), ""},
        // One code fills the bytes; the second is missing.
        {2, 19, true, code(20u << 19, 19), fewer + "2 elements"},
        {1, 19, true, ones(24), fewer + "1 elements"},
        {1, 19, true, ones(3), fewer + "1 elements"},
        {2, 19, true, code(9, 19) + code(1, 19) + "00000000", after},
        {1, 19, true, code(9, 19) + "0001", padding},
        {1, 19, true, code(9, 19) + "1", padding},
        // Zero bits are codes when they are short enough: under P = 0 the
        // byte 80 holds one 1, or a 1 and two or three repeats of it.
        {1, 0, true, "1000", ""},
        {3, 0, true, "1000", ""},
        {4, 0, true, "1000", ""},
        {9, 0, true, "1000", fewer + "9 elements"},
        {1, 0, true, "10" + ones(1), padding},
        // Without zero deltas a repeat writes nothing, so the codes may end
        // early; a zero delta cannot come from that encoder.
        {3, 23, false, code(9, 23) + code(1, 23), ""},
        {1, 23, false, "", ""},
        {3, 23, false, code(9, 23) + code(0, 23) + code(1, 23),
         "code 2" + zero},
        {2, 23, false, code(9, 23) + code(0, 23), after},
        {1, 23, false, code(0, 23), after},
        {2, 23, false, code(9, 23) + "10" + field(3, 10), fewer + "2 elements"},
        {2, 23, false, code(9, 23) + code(1, 23) + "00000000", after},
        {1, 23, false, code(9u + (1u << 23), 23) + "0000001", padding},
        {3, 2, false, code(1, 2) + code(0, 2) + code(1, 2), "code 2" + zero},
        {1, 2, false, code(0, 2) + code(1, 2), "code 1" + zero},
        // A zero delta at the end reads as the zero padding it is.
        {2, 2, false, code(1, 2) + code(0, 2), ""},
    };

    for (const auto& test : cases) {
        const auto stream = bits(test.stream_);
        const auto bytes =
            std::as_bytes(std::span{stream.data(), stream.size()});

        try {
            gcs::golomb_check(test.count_, test.P_, test.zeroDeltas_, bytes);
            EXPECT_TRUE(test.error_.empty()) << test.stream_;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), test.error_) << test.stream_;
        }
    }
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
