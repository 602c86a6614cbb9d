#include "lumvex/core/FixedByteArray.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace lumvex
{
namespace
{
template <typename F>
auto stderr_of(F&& action) -> std::string
{
    testing::internal::CaptureStderr();
    action();

    return testing::internal::GetCapturedStderr();
}

template <typename T>
class FixedHex : public ::testing::Test
{
protected:
    static constexpr auto n_ = T::payload_size_;
};

using Sizes = ::testing::Types<
    FixedByteArray<16>,
    FixedByteArray<32>,
    FixedByteArray<41>,
    FixedByteArray<64>>;
TYPED_TEST_SUITE(FixedHex, Sizes);

// Text of the right length with one character that strtol would have read
// as the end of a number (or as white space or a sign) must be refused
// whole, never decoded into a different key or digest.
TYPED_TEST(FixedHex, RefusesEveryNonHexCharacterAndKeepsTheValue)
{
    const auto full = 2u * this->n_;
    auto value = TypeParam{};
    ASSERT_TRUE(value.DecodeHex(std::string(full, '5')));
    const auto before = value;

    struct Case
    {
        std::string_view prefix;
        std::size_t digits;
        std::size_t at;
        char bad;
    };
    for (const auto& c : {
             Case{"", full, 0u, 'g'},
             Case{"", full, full - 1u, 'z'},
             Case{"", full, 1u, ' '},
             Case{"", full, 0u, '-'},
             Case{"", full, 0u, '+'},
             Case{"0x", full, 3u, 'x'},
             Case{"0X", full - 1u, 0u, '\0'},
             Case{"", full - 1u, full - 2u, 'G'},
         }) {
        auto text = std::string{c.prefix} + std::string(c.digits, 'a');
        text[c.prefix.size() + c.at] = c.bad;
        auto decoded = value;
        const auto log =
            stderr_of([&] { EXPECT_FALSE(decoded.DecodeHex(text)); });

        EXPECT_NE(log.find("invalid character in input hex"), std::string::npos)
            << log;
        EXPECT_TRUE(decoded == before);
    }
}

TYPED_TEST(FixedHex, AcceptsBothCasesAndKeepsTheLengthError)
{
    const auto full = 2u * this->n_;
    auto value = TypeParam{};
    auto text = std::string{};

    for (auto i = std::size_t{0}; i < full; ++i) {
        text += "0123456789abcdefABCDEF"[i % 22u];
    }

    ASSERT_TRUE(value.DecodeHex(text));
    auto lower = text;
    for (auto& c : lower) {
        if (('A' <= c) && ('F' >= c)) { c = static_cast<char>(c - 'A' + 'a'); }
    }
    EXPECT_EQ(value.AsHex(), lower);

    // A wrong length reports the length, even when characters are bad too.
    const auto wrong = std::string(full - 2u, 'q');
    const auto log = stderr_of([&] { EXPECT_FALSE(value.DecodeHex(wrong)); });
    EXPECT_NE(
        log.find("invalid size for input hex " + std::to_string(wrong.size())),
        std::string::npos)
        << log;
    EXPECT_EQ(value.AsHex(), lower);
}
}  // namespace
}  // namespace lumvex
