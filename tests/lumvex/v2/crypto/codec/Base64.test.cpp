#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lumvex/v2/crypto/codec/Base64.hpp"

namespace
{
using namespace lumvex::crypto;

auto encode(const std::string& in) -> std::string
{
    const auto n = static_cast<std::int32_t>(in.size());
    std::string out(static_cast<std::size_t>(Base64encode_len(n)), 'x');
    const auto written = Base64encode(out.data(), in.data(), n);
    EXPECT_EQ(written, Base64encode_len(n));
    EXPECT_EQ(out.back(), '\0');
    out.pop_back();
    return out;
}

auto decode(const std::string& text) -> std::string
{
    std::string out(
        static_cast<std::size_t>(Base64decode_len(text.c_str())), 'x');
    const auto count = Base64decode(out.data(), text.c_str());
    EXPECT_EQ(out[static_cast<std::size_t>(count)], '\0');
    out.resize(static_cast<std::size_t>(count));
    return out;
}

TEST(Base64, Rfc4648Vectors)
{
    const std::vector<std::pair<std::string, std::string>> vectors{
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, text] : vectors) {
        EXPECT_EQ(encode(plain), text) << plain;
        EXPECT_EQ(decode(text), plain) << text;
    }
}

TEST(Base64, RoundTripOfEveryByteValue)
{
    for (std::size_t length = 0; length < 300; length += 7) {
        std::string in(length, '\0');
        for (std::size_t i = 0; i < length; ++i) {
            in[i] = static_cast<char>((i * 37 + 11) & 0xFF);
        }
        EXPECT_EQ(decode(encode(in)), in) << length;
    }
}

TEST(Base64, DecodingStopsAtTheFirstByteOutsideTheAlphabet)
{
    const std::vector<std::pair<std::string, std::string>> cases{
        {"Zm9v\nYmFy", "foo"},  // a line break ends the text
        {"Zm9vYmFy====junk", "foobar"},
        {"Zm9vYg", "foob"},  // padding is optional
        {"Zm9vY", "foo"},    // a lone last character is dropped
        {"-_Zm9v", ""},      // URL-safe characters are not accepted
        {"\xC3Zm9v", ""},
        {"=", ""},
    };
    for (const auto& [text, plain] : cases) {
        EXPECT_EQ(decode(text), plain) << text;
    }
}

TEST(Base64, LengthFunctions)
{
    EXPECT_EQ(Base64encode_len(0), 1);
    EXPECT_EQ(Base64encode_len(1), 5);
    EXPECT_EQ(Base64encode_len(3), 5);
    EXPECT_EQ(Base64encode_len(4), 9);
    EXPECT_EQ(Base64encode_len(1610612733), 2147483645);
    EXPECT_EQ(Base64decode_len(""), 1);
    EXPECT_EQ(Base64decode_len("Zm9vYg=="), 7);
    EXPECT_EQ(Base64decode_len("Zm9vY"), 7);
}
}  // namespace

namespace
{
// The largest sizes whose lengths still fit the coders' signed 32-bit
// arithmetic are taken, one more is not: the front end refuses by these.
TEST(Base64, SizeLimits)
{
    struct Case
    {
        std::string_view name;
        bool (*fits)(std::size_t) noexcept;
        std::size_t size;
        bool expected;
    };
    const auto cases = {
        Case{"encoder at its limit", &Base64encode_fits, 1'610'612'733U, true},
        Case{
            "encoder above its limit", &Base64encode_fits, 1'610'612'734U,
            false},
        Case{
            "encoder at 2^31", &Base64encode_fits, std::size_t{1} << 31U,
            false},
        Case{"decoder at its limit", &Base64decode_fits, 2'147'483'644U, true},
        Case{
            "decoder above its limit", &Base64decode_fits, 2'147'483'645U,
            false},
        Case{"empty input", &Base64encode_fits, 0U, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.fits(c.size), c.expected) << c.name;
    }
    // At the limits the lengths are the largest that do not overflow.
    EXPECT_EQ(
        Base64encode_len(static_cast<std::int32_t>(Base64encode_max)),
        2'147'483'645);
    EXPECT_EQ(
        static_cast<std::int64_t>(Base64decode_max) + 3,
        std::int64_t{INT32_MAX});
}
}  // namespace
