#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "lumvex/base/Amount.hpp"
#include "lumvex/display/Scale.hpp"
#include "lumvex/util/Writer.hpp"

namespace
{
using lumvex::base::Amount;
using lumvex::display::DecimalPlaces;
using lumvex::display::Ratio;
using lumvex::display::Scale;

// U+202F, the decimal group separator.
constexpr auto nb_ = std::string_view{"\u202F"};

auto text(const Amount& amount) -> std::string
{
    auto out = std::string{};
    EXPECT_TRUE(amount.Serialize(lumvex::util::writer(out)));

    return out;
}

// An amount given as its value times 2^64.
auto raw(std::string_view scaled) -> Amount
{
    return lumvex::factory::AmountFromSerialized(scaled);
}

// The amount written as a decimal number of units.
auto amount(std::string_view value) -> Amount
{
    return *Scale{}.Import(value);
}

auto make(
    std::string_view prefix,
    std::string_view suffix,
    std::vector<Ratio> ratios,
    DecimalPlaces min,
    DecimalPlaces max) -> Scale
{
    return Scale{lumvex::factory::DisplayScale(
        prefix, suffix, std::move(ratios), min, max)};
}

auto bitcoin() -> Scale
{
    return make("", "₿", {{10, 8}}, 0, 8);
}

auto dollars() -> Scale
{
    return make("$", "", {{10, 0}}, 2, 3);
}

TEST(DisplayScale, Formats)
{
    const auto plain = make("", "", {{10, 0}}, 0, 0);
    const auto tenth = make("", "", {{10, 0}}, 0, 1);
    const std::string nb{nb_};
    struct Case
    {
        const Scale& scale;
        std::string_view scaled;  // the amount times 2^64
        std::string expected;
    };
    const auto btc = bitcoin();
    const auto usd = dollars();
    // Amounts for btc are counted in satoshis.
    const auto cases = std::vector<Case>{
        // 123,456,789
        {btc, "2277375790844960561141121024",
         "1.234" + nb + "567" + nb + "89 ₿"},
        // 100,000,000
        {btc, "1844674407370955161600000000", "1 ₿"},
        {btc, "0", "0 ₿"},
        // 1,234,567
        {usd, "22773741490847380009910272", "$1,234,567.00"},
        // 1,234,567.891 to the nearest 2^-64
        {usd, "22773757926896349685120762", "$1,234,567.891"},
        // -1,234.5
        {usd, "-22772505558994441469952", "$-1,234.50"},
        // 123
        {usd, "2268949521066274848768", "$123.00"},
        // 1,000
        {usd, "18446744073709551616000", "$1,000.00"},
        // 1,234.56
        {plain, "22773612363638864043049", "1,234"},
        // 0.96
        {plain, "17708874310761169551", "1"},
        // 0.94
        {plain, "17339939429286978519", "0"},
        // -0.4
        {plain, "-7378697629483820646", "-0"},
        // 2.25
        {tenth, "41505174165846491136", "2.2"},
        // 2.75
        {tenth, "50728546202701266944", "2.8"},
    };

    for (const auto& [scale, scaled, expected] : cases) {
        EXPECT_EQ(scale.Format(raw(scaled)), expected) << scaled;
    }
}

TEST(DisplayScale, BlankScaleShowsWholeUnits)
{
    const auto blank = Scale{};

    // Rounded to one decimal, which is then dropped.
    EXPECT_EQ(blank.Format(amount("1.6")), "1");
    EXPECT_EQ(blank.Format(amount("1.96")), "2");
    EXPECT_EQ(blank.Format(amount("-1.96")), "-2");
    EXPECT_EQ(blank.Prefix(), "");
    EXPECT_EQ(blank.Suffix(), "");
    EXPECT_TRUE(blank.Ratios().empty());
    EXPECT_EQ(blank.MaximumDecimals(), 20);
    EXPECT_FALSE(blank.DefaultMinDecimals().has_value());
}

TEST(DisplayScale, RequestedLimits)
{
    const auto btc = bitcoin();
    const auto value = amount("123456789");
    const std::string nb{nb_};

    // A requested maximum above the scale's own is lowered to it.
    const auto atomic = make("", "", {{10, 0}}, 0, 0);
    EXPECT_EQ(atomic.MaximumDecimals(), 20);
    EXPECT_EQ(atomic.Format(amount("0.5"), 0, 200), "0.5");
    // The smallest amount, 2^-64, is 0.0542... in this scale.
    const auto fine = make("", "", {{10, -18}}, 0, 0);
    EXPECT_EQ(fine.MaximumDecimals(), 2);
    EXPECT_EQ(fine.Format(raw("1"), 0, 10), "0.05");
    // A minimum above the maximum has no effect.
    EXPECT_EQ(btc.Format(value, 5, 2), "1.23 ₿");
    EXPECT_EQ(btc.Format(value, 4, 8), "1.234" + nb + "567" + nb + "89 ₿");
    EXPECT_EQ(btc.Format(amount("100000000"), 4, 8), "1.000" + nb + "0 ₿");
}

TEST(DisplayScale, MaximumDecimalsAreExact)
{
    struct Case
    {
        std::vector<Ratio> ratios;
        int expected;
    };
    // A 100-digit logarithm lands just below 3, 6 and 9 for these.
    const auto cases = std::vector<Case>{
        {{}, 20},
        {{{10, 0}}, 20},
        {{{10, 3}}, 23},
        {{{10, 6}}, 26},
        {{{10, 8}}, 28},
        {{{10, 9}}, 29},
        {{{10, 27}}, 47},
        {{{10, -2}}, 18},
        {{{2, 30}, {10, -3}}, 26},
        {{{2, 1}}, 20},
        {{{10, -20}}, 0},
        {{{10, -21}, {2, 1}}, 0},
        {{{10, 127}, {10, 108}}, 255},
        // Eight ratios, as many as a scale may hold, cancelling to 10^8.
        {{{10, 8},
          {255, 127},
          {255, -127},
          {251, 127},
          {251, -127},
          {2, -128},
          {2, 127},
          {2, 1}},
         28},
        {{{6, 5}, {3, -5}, {2, -5}}, 20},
        {{{12, -1}, {3, 1}, {4, 1}}, 20},
    };

    for (const auto& [ratios, expected] : cases) {
        EXPECT_EQ(make("", "", ratios, 0, 0).MaximumDecimals(), expected)
            << expected;
    }
}

TEST(DisplayScale, RefusesImpossibleValues)
{
    struct Case
    {
        std::vector<Ratio> ratios;
        DecimalPlaces min;
        DecimalPlaces max;
    };
    const auto cases = std::vector<Case>{
        {{{0, 1}}, 0, 0},
        {{{10, 8}, {0, 0}}, 0, 0},
        {{{10, -21}}, 0, 0},
        {{{10, 127}, {10, 109}}, 0, 0},
        {{{255, 127}, {255, 127}}, 0, 0},
        {{{10, 8}}, 3, 2},
        {{{10, 8}}, 1, std::nullopt},
        // Nine ratios, one more than a scale may hold, though they cancel
        // to a plain 10^8.
        {{{10, 8},
          {255, 127},
          {255, -127},
          {251, 127},
          {251, -127},
          {2, -128},
          {2, 127},
          {2, 1},
          {10, 0}},
         0,
         0},
    };

    for (const auto& [ratios, min, max] : cases) {
        auto copy = ratios;
        EXPECT_THROW(
            (void)lumvex::factory::DisplayScale(
                "", "", std::move(copy), min, max),
            std::invalid_argument);
    }
}

TEST(DisplayScale, Imports)
{
    const auto usd = dollars();
    const auto btc = bitcoin();
    struct Case
    {
        const Scale& scale;
        std::string_view input;
        std::string expected;  // the amount times 2^64
    };
    const auto cases = std::vector<Case>{
        {usd, " $ 1,234.50 ", "22772505558994441469952"},
        // 15
        {usd, "1e5", "276701161105643274240"},
        // -5
        {usd, "--5", "-92233720368547758080"},
        {usd, "5-", "92233720368547758080"},
        {usd, "", "0"},
        {usd, "abc", "0"},
        {usd, "$", "0"},
        {usd, ".", "0"},
        {usd, "-000.000", "0"},
        // 0.0004 × 2^64 is 7,378,697,629,483,820.6464: the nearest amount.
        {usd, "0.0004", "7378697629483821"},
        {usd, "0009.5000", "175244068700240740352"},
        // 100,000,000 satoshis
        {btc, "1", "1844674407370955161600000000"},
        {btc, "1.5 ₿", "2767011611056432742400000000"},
        // 1.5 atomic units: the fraction is kept to 64 binary digits.
        {btc, "0.000000015", "27670116110564327424"},
        {btc, "-0.000000015", "-27670116110564327424"},
        // One satoshi is 10^-8 ₿; 10^-8 satoshi is 184,467,440,737.09...
        {btc, "0.0000000000000001", "184467440737"},
    };

    for (const auto& [scale, input, expected] : cases) {
        const auto result = scale.Import(input);
        ASSERT_TRUE(result.has_value()) << input;
        EXPECT_EQ(text(*result), expected) << input;
    }
}

TEST(DisplayScale, ImportRoundsToTheNearestAmount)
{
    struct Case
    {
        std::string_view input;
        std::string_view expected;  // the amount times 2^64
    };
    const auto cases = std::vector<Case>{
        // 2^-65, half of the smallest fraction an amount holds, cut short.
        {"0.0000000000000000000271050543121376108501863200217", "0"},
        // Just above 2^-65.
        {"0.0000000000000000000271050543121376108501863200218", "1"},
        // Exactly 2^-65 and 3 × 2^-65: ties go to the even neighbour.
        {"0.00000000000000000002710505431213761085018632002174854278564453125",
         "0"},
        {"0.00000000000000000008131516293641283255055896006524562835693359375",
         "2"},
        {"-0.00000000000000000008131516293641283255055896006524562835693359375",
         "-2"},
        // Exactly -2^-64.
        {"-0.0000000000000000000542101086242752217003726400434970855712890625",
         "-1"},
        {"0.0004", "7378697629483821"},
        {"-0.0004", "-7378697629483821"},
    };

    for (const auto& [input, expected] : cases) {
        const auto result = Scale{}.Import(input);
        ASSERT_TRUE(result.has_value()) << input;
        EXPECT_EQ(text(*result), expected) << input;
    }
}

TEST(DisplayScale, ImportRefusesUnreadableNumbers)
{
    const auto cases = std::vector<std::string>{
        "1.2.3",
        "1..",
        // Beyond the amount's range.
        std::string(120, '9'),
    };

    for (const auto& input : cases) {
        EXPECT_FALSE(dollars().Import(input).has_value()) << input;
    }
}

// Every number of decimals a scale can show, and a text of every such
// amount reads back as that amount.
TEST(DisplayScale, FormatWithAllDecimalsReadsBackExactly)
{
    const auto cases = std::vector<std::vector<Ratio>>{
        {},         {{10, 0}}, {{10, 8}},           {{10, -6}},
        {{10, 27}}, {{2, 30}}, {{2, 30}, {10, -3}},
    };

    for (const auto& ratios : cases) {
        const auto scale = make("", "", ratios, 0, 255);

        for (const auto* scaled :
             {"1", "-1", "7378697629483821", "18446744073709551615",
              "18446744073709551616", "-27670116110564327424",
              "123456789012345678901234567890123456789"}) {
            const auto shown = scale.Format(raw(scaled));
            const auto back = scale.Import(shown);
            ASSERT_TRUE(back.has_value()) << shown;
            EXPECT_EQ(text(*back), scaled) << shown;
        }
    }
}

TEST(DisplayScale, FormatReadsBackWhatImportRead)
{
    const auto btc = bitcoin();
    const auto usd = dollars();

    for (const auto* input :
         {"0", "1", "0.00000001", "21000000", "-3.14159265"}) {
        const auto value = btc.Import(input);
        ASSERT_TRUE(value.has_value());
        const auto shown = btc.Format(*value);
        EXPECT_EQ(text(*btc.Import(shown)), text(*value)) << shown;
    }

    EXPECT_EQ(usd.Format(*usd.Import("$1,234,567.891")), "$1,234,567.891");
}

TEST(DisplayScale, CopiesAndMoves)
{
    auto original = std::make_optional(make("$", "USD", {{10, 0}}, 2, 3));
    const auto value = amount("1.5");
    const auto expected = original->Format(value);
    const auto copy = Scale{*original};
    original.reset();

    EXPECT_EQ(copy.Format(value), expected);
    EXPECT_EQ(copy.Format(value), "$1.50 USD");

    auto source = Scale{copy};
    const auto moved = Scale{std::move(source)};
    EXPECT_EQ(moved.Format(value), expected);
    EXPECT_EQ(moved.Ratios().size(), 1u);
    EXPECT_EQ(moved.DefaultMinDecimals(), 2);
    EXPECT_EQ(moved.DefaultMaxDecimals(), 3);
}

TEST(DisplayScale, CheckAmount)
{
    const auto usd = dollars();
    const auto btc = bitcoin();
    const std::string nb{nb_};
    struct Case
    {
        const Scale& scale;
        std::string input;
        bool accepted;
    };
    const auto cases = std::vector<Case>{
        {usd, "1", true},
        {usd, " $ 1,234.50 ", true},
        {usd, "-1,234,567.5", true},
        {usd, "+0.5", true},
        {usd, ".5", true},
        {usd, "5.", true},
        {usd, "1234567", true},
        {btc, "1.5 ₿", true},
        {btc, "0.123" + nb + "456" + nb + "78", true},
        {usd, "1,5", false},
        {usd, "1e5", false},
        {usd, "5-", false},
        {usd, "--5", false},
        {usd, "+-5", false},
        {usd, "1.2.3", false},
        {usd, "12x", false},
        {usd, "abc", false},
        {usd, "", false},
        {usd, "$", false},
        {usd, ".", false},
        {usd, ",123", false},
        {usd, "1234,567", false},
        {usd, "1,23,456", false},
        {usd, "1,234,", false},
        {usd, "1.234,5", false},
        {usd, "1 234", false},
        {usd, "0x10", false},
        {usd, "١٢", false},
        {btc, "0.12" + nb + "3", false},
        {btc, "0.123" + nb, false},
        {btc, nb + "1", false},
        {btc, "1.5 BTC", false},
    };

    for (const auto& [scale, input, accepted] : cases) {
        EXPECT_EQ(lumvex::display::CheckAmount(scale, input), accepted)
            << input;
    }
}
}  // namespace
