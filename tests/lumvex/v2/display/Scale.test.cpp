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
        std::string value;
        std::string expected;
    };
    const auto btc = bitcoin();
    const auto usd = dollars();
    const auto cases = std::vector<Case>{
        {btc, "123456789", "1.234" + nb + "567" + nb + "89 ₿"},
        {btc, "100000000", "1 ₿"},
        {btc, "0", "0 ₿"},
        {usd, "1234567", "$1,234,567.00"},
        {usd, "1234567.891", "$1,234,567.891"},
        {usd, "-1234.5", "$-1,234.50"},
        {usd, "123", "$123.00"},
        {usd, "1000", "$1,000.00"},
        {plain, "1234.56", "1,234"},
        {plain, "0.96", "1"},
        {plain, "0.94", "0"},
        {plain, "-0.4", "-0"},
        {tenth, "2.25", "2.2"},
        {tenth, "2.75", "2.8"},
    };

    for (const auto& [scale, value, expected] : cases) {
        // Amounts for btc are counted in satoshis: read them unscaled.
        EXPECT_EQ(scale.Format(amount(value)), expected) << value;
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
        {usd, " $ 1,234.50 ", text(amount("1234.5"))},
        {usd, "1e5", text(amount("15"))},
        {usd, "--5", text(amount("-5"))},
        {usd, "5-", text(amount("5"))},
        {usd, "", "0"},
        {usd, "abc", "0"},
        {usd, "$", "0"},
        {btc, "1", text(amount("100000000"))},
        {btc, "1.5 ₿", text(amount("150000000"))},
        // 1.5 atomic units: the fraction is kept to 64 binary digits.
        {btc, "0.000000015", "27670116110564327424"},
        {btc, "-0.000000015", "-27670116110564327424"},
    };

    for (const auto& [scale, input, expected] : cases) {
        const auto result = scale.Import(input);
        ASSERT_TRUE(result.has_value()) << input;
        EXPECT_EQ(text(*result), expected) << input;
    }
}

TEST(DisplayScale, ImportTruncatesBelowTheAmountsPrecision)
{
    // 2^-65 is half of the smallest fraction an amount holds.
    const auto half =
        Scale{}.Import("0.0000000000000000000271050543121376108501863200217");

    ASSERT_TRUE(half.has_value());
    EXPECT_EQ(text(*half), "0");
    const auto smallest = Scale{}.Import(
        "-0.0000000000000000000542101086242752217003726400434970855712890625");
    ASSERT_TRUE(smallest.has_value());
    EXPECT_EQ(text(*smallest), "-1");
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
