#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "lumvex/base/Amount.hpp"
#include "lumvex/network/zeromq/message/Frame.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/base/Amount.internal.hpp"
#include "lumvex/v2/base/AmountFormat.hpp"
#include "lumvex/v2/base/AmountPrivate.hpp"
#include "test/Hex.hpp"

namespace lumvex::base::test
{
namespace
{
using contract::unittype::UnitType;

// 2^320 - 1, the largest scaled amount.
constexpr auto largest_ =
    "2135987035920910082395021706169552114602704522356652769947041607822219"
    "725780640550022962086936575";
// 2^63 as a scaled amount: one half.
constexpr auto half_ = "9223372036854775808";

auto text(const Amount& amount) -> std::string
{
    auto out = std::string{};
    EXPECT_TRUE(amount.Serialize(util::writer(out)));

    return out;
}

auto read(std::string_view serialized) -> std::string
{
    return text(factory::AmountFromSerialized(serialized));
}

auto scaled(std::string_view serialized) -> Amount
{
    return factory::AmountFromSerialized(serialized);
}

auto errors(const std::function<void()>& action) -> std::string
{
    testing::internal::CaptureStderr();
    action();

    return testing::internal::GetCapturedStderr();
}

struct Written
{
    bool result_{};
    std::string bytes_{};
};

auto bitcoin(const Amount& amount) -> Written
{
    auto out = Written{};
    out.result_ = amount.Internal().SerializeBitcoin(util::writer(out.bytes_));

    return out;
}

auto ethereum(const Amount& amount) -> Written
{
    auto out = Written{};
    out.result_ = amount.Internal().SerializeEthereum(util::writer(out.bytes_));

    return out;
}

auto power_of_two(int exponent) -> Amount
{
    auto out = Amount{1};

    for (auto i = 0; i < exponent; ++i) { out = out * 2; }

    return out;
}

auto bytes(std::string_view hex) -> std::string
{
    return lumvex::test::UnhexString(hex);
}
}  // namespace

TEST(Amount, SerializedTextReadsBack)
{
    EXPECT_EQ(text(Amount{}), "0");
    EXPECT_EQ(read(""), "0");
    EXPECT_EQ(read("-"), "0");
    EXPECT_EQ(read("0"), "0");
    EXPECT_EQ(read("18446744073709551616"), "18446744073709551616");
    EXPECT_EQ(read("-5"), "-5");
    EXPECT_EQ(read(largest_), largest_);
    // Stored data may hold octal and hexadecimal text.
    EXPECT_EQ(read("010"), "8");
    EXPECT_EQ(read("0x10"), "16");
}

TEST(Amount, OtherTextAndValuesBeyondTheRangeThrow)
{
    EXPECT_THROW(factory::AmountFromSerialized("abc"), std::runtime_error);
    EXPECT_THROW(factory::AmountFromSerialized("5 apples"), std::runtime_error);
    EXPECT_THROW(
        factory::AmountFromSerialized(std::string_view{"5\0apples", 8}),
        std::runtime_error);
    EXPECT_THROW(
        factory::AmountFromSerialized(std::string(200, '1')),
        std::overflow_error);
    EXPECT_THROW(
        factory::AmountFromSerialized(std::string{largest_} + "0"),
        std::overflow_error);
}

// A frame comes from a peer: decimal digits after an optional minus sign,
// whatever zeros lead them; stored data's octal and hexadecimal forms are
// refused.
TEST(Amount, FramesAreDecimalOnly)
{
    struct Case
    {
        std::string bytes;
        const char* serialized;
    };
    for (const auto& c : {
             Case{"", "0"},
             Case{"0", "0"},
             Case{"00", "0"},
             Case{"-0", "0"},
             Case{"007", "7"},
             Case{"010", "10"},
             Case{"08", "8"},
             Case{"09", "9"},
             Case{"-010", "-10"},
             Case{"-27670116110564327424", "-27670116110564327424"},
             Case{std::string(300, '0') + "5", "5"},
             Case{largest_, largest_},
         }) {
        SCOPED_TRACE(c.bytes);
        const auto frame = factory::ZMQFrame(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(text(factory::Amount(frame)), c.serialized);
    }

    for (const auto& bytes : {
             std::string{"-"},
             std::string{"0x10"},
             std::string{"+5"},
             std::string{" 5"},
             std::string{"5 "},
             std::string{"1.5"},
             std::string{"--5"},
             std::string{"5\0", 2},
         }) {
        SCOPED_TRACE(bytes);
        EXPECT_THROW(
            factory::Amount(factory::ZMQFrame(bytes.data(), bytes.size())),
            std::runtime_error);
    }

    const auto beyond = std::string{largest_} + "0";
    EXPECT_THROW(
        factory::Amount(factory::ZMQFrame(beyond.data(), beyond.size())),
        std::overflow_error);
}

TEST(Amount, SerializedFormIsTheScaledInteger)
{
    struct Case
    {
        Amount amount_;
        std::string serialized_;
        std::string decimal_;
    };
    const auto cases = std::vector<Case>{
        {Amount{1}, "18446744073709551616", "1"},
        {Amount{-1}, "-18446744073709551616", "-1"},
        {Amount{0}, "0", "0"},
        {-Amount{0}, "0", "0"},
        {Amount{-3} / Amount{2}, "-27670116110564327424", "-1"},
        {Amount{-1.5}, "-27670116110564327424", "-1"},
        {Amount{0.5}, half_, "0"},
        {Amount{-0.5}, "-9223372036854775808", "0"},
        {Amount{std::numeric_limits<long long>::min()},
         "-170141183460469231731687303715884105728", "-9223372036854775808"},
        {Amount{std::numeric_limits<unsigned long long>::max()},
         "340282366920938463444927863358058659840", "18446744073709551615"},
        {Amount::max(), largest_,
         "115792089237316195423570985008687907853"
         "269984665640564039457584007913129639935"},
    };

    for (const auto& c : cases) {
        EXPECT_EQ(text(c.amount_), c.serialized_) << c.decimal_;
        EXPECT_EQ(c.amount_.Decimal(), c.decimal_) << c.serialized_;
    }
}

TEST(Amount, ArithmeticKeepsSixtyFourFractionalBits)
{
    struct Case
    {
        Amount result_;
        Amount expected_;
    };
    const auto cases = std::vector<Case>{
        {Amount{7} % Amount{2}, Amount{1}},
        {Amount{-7} % Amount{2}, Amount{-1}},
        {Amount{5} * 3, Amount{15}},
        {Amount{5} * -3, Amount{-15}},
        {Amount{5} * std::size_t{4}, Amount{20}},
        {Amount{5} / 2, Amount{2.5}},
        {Amount{5} / Amount{2}, Amount{2.5}},
        {Amount{-5} / std::size_t{2}, Amount{-2.5}},
        {Amount{1.5} * Amount{-2}, Amount{-3}},
        {Amount{0.5} * Amount{0.5}, Amount{0.25}},
        {Amount{1} / Amount{3} * Amount{3}, scaled("18446744073709551615")},
        {Amount{2} - Amount{5}, Amount{-3}},
        {Amount{2} + std::uint32_t{3}, Amount{5}},
        {Amount{2} + -3, Amount{-1}},
        {-Amount{4}, Amount{-4}},
        {scaled("1") * Amount{0.5}, Amount{0}},
        {scaled("-1") / Amount{2}, Amount{0}},
    };

    for (const auto& c : cases) {
        EXPECT_EQ(c.result_, c.expected_)
            << text(c.result_) << " != " << text(c.expected_);
    }

    auto value = Amount{10};
    value += Amount{2};
    value -= Amount{1};
    value *= Amount{2};
    value += std::uint32_t{1};
    value += std::uint64_t{1} << 40u;
    EXPECT_EQ(value, Amount{(1ull << 40u) + 23u});
}

TEST(Amount, OverflowAndDivisionByZeroThrow)
{
    const auto max = Amount::max();
    const auto zero = Amount{};
    const auto cases = std::vector<std::function<void()>>{
        [&] { (void)(max + Amount{1}); },
        [&] { (void)(-max - Amount{1}); },
        [&] { (void)(max * Amount{2}); },
        [&] { (void)(max * 2); },
        [&] { (void)(max / Amount{0.5}); },
        [&] { (void)(Amount{1} / zero); },
        [&] { (void)(Amount{1} % zero); },
        [&] { (void)(Amount{1} / 0); },
        [&] { (void)(Amount{1} / std::size_t{0}); },
        [&] { (void)Amount{1e80}; },
        [&] {
            auto sum = max;
            sum += std::uint32_t{1};
        },
    };

    for (auto i = 0u; i < cases.size(); ++i) {
        EXPECT_THROW(cases[i](), std::overflow_error) << i;
    }

    // Sums that end inside the range pass through values near the edge.
    EXPECT_EQ(max + Amount{-1} + Amount{1}, max);
    EXPECT_EQ(text(-max), std::string{"-"} + largest_);
}

TEST(Amount, ComparisonsOrderBySignThenMagnitude)
{
    const auto ordered = std::vector<Amount>{
        -Amount::max(), Amount{-2},  Amount{-1.5}, Amount{-0.5}, Amount{},
        scaled("1"),    Amount{0.5}, Amount{1},    Amount::max()};

    for (auto i = 0u; i < ordered.size(); ++i) {
        for (auto j = 0u; j < ordered.size(); ++j) {
            EXPECT_EQ(ordered[i] <=> ordered[j], i <=> j) << i << " " << j;
            EXPECT_EQ(ordered[i] == ordered[j], i == j) << i << " " << j;
        }
    }

    EXPECT_TRUE(Amount{3} == 3);
    EXPECT_FALSE(Amount{3.5} == 3);
    EXPECT_TRUE(Amount{-0.5} < 0);
    EXPECT_TRUE(Amount{-0.5} > -1);
    EXPECT_TRUE(Amount{3.5} > std::int64_t{3});
    EXPECT_TRUE(Amount{-1} < std::uint64_t{0});
    EXPECT_TRUE(
        Amount{std::numeric_limits<std::uint64_t>::max()} ==
        Amount{std::numeric_limits<std::uint64_t>::max()});
    EXPECT_TRUE(
        (Amount{std::numeric_limits<std::uint64_t>::max()} <=>
         std::numeric_limits<std::uint64_t>::max()) == 0);
    EXPECT_TRUE(
        (Amount{std::numeric_limits<std::int64_t>::min()} <=>
         std::numeric_limits<std::int64_t>::min()) == 0);
}

TEST(Amount, ImportSerializedKeepsTheValueOnBadText)
{
    auto amount = Amount{7};

    EXPECT_FALSE(amount.ImportSerialized("12a"));
    EXPECT_EQ(amount, Amount{7});
    EXPECT_FALSE(amount.ImportSerialized(std::string{largest_} + "0"));
    EXPECT_EQ(amount, Amount{7});
    EXPECT_TRUE(amount.ImportSerialized("010"));
    EXPECT_EQ(text(amount), "8");
    EXPECT_TRUE(amount.ImportSerialized(""));
    EXPECT_EQ(amount, Amount{});
}

TEST(Amount, BitcoinFormIsEightLittleEndianBytesOfTheIntegerPart)
{
    struct Case
    {
        Amount amount_;
        bool result_;
        std::string hex_;
    };
    const auto cases = std::vector<Case>{
        {Amount{100000000}, true, "00e1f50500000000"},
        {Amount{0}, true, "0000000000000000"},
        {Amount{1.9}, true, "0100000000000000"},
        {Amount{-0.5}, true, "0000000000000000"},
        {Amount{std::numeric_limits<std::int64_t>::max()}, true,
         "ffffffffffffff7f"},
        {Amount{-1}, false, ""},
        {Amount{std::uint64_t{1} << 63u}, false, ""},
        {Amount::max(), false, ""},
    };

    for (const auto& c : cases) {
        const auto out = bitcoin(c.amount_);
        EXPECT_EQ(out.result_, c.result_) << c.amount_.Decimal();
        EXPECT_EQ(lumvex::test::Hex(out.bytes_), c.hex_) << c.amount_.Decimal();
    }
}

TEST(Amount, EthereumFormIsHexTextOfTheIntegerPart)
{
    struct Case
    {
        Amount amount_;
        bool result_;
        std::string text_;
    };
    const auto cases = std::vector<Case>{
        {Amount{0}, true, "0x0"},
        {Amount{0.75}, true, "0x0"},
        {Amount{15}, true, "0xf"},
        {Amount{255}, true, "0xff"},
        {Amount{256}, true, "0x100"},
        {Amount{1000000000000000000ull}, true, "0xde0b6b3a7640000"},
        {power_of_two(255), true,
         "0x8000000000000000000000000000000000000000000000000000000000000000"},
        {Amount{-1}, false, ""},
    };

    for (const auto& c : cases) {
        const auto out = ethereum(c.amount_);
        EXPECT_EQ(out.result_, c.result_) << c.amount_.Decimal();
        EXPECT_EQ(out.bytes_, c.text_) << c.amount_.Decimal();
    }
}

TEST(Amount, HexFormPadsTheIntegerPartsMagnitude)
{
    struct Case
    {
        Amount amount_;
        std::size_t minimum_;
        std::string hex_;
    };
    const auto cases = std::vector<Case>{
        {Amount{1}, 4u, "00000001"},     {Amount{0}, 0u, "00"},
        {Amount{4660}, 1u, "1234"},      {Amount{-4660}, 0u, "1234"},
        {Amount{4660.99}, 3u, "001234"},
    };

    for (const auto& c : cases) {
        EXPECT_EQ(c.amount_.AsHex(c.minimum_), c.hex_) << c.amount_.Decimal();
    }
}

TEST(Amount, FromBytesReadsEitherByteOrder)
{
    EXPECT_EQ(Amount::FromBytes(bytes("0100"), true), Amount{1});
    EXPECT_EQ(Amount::FromBytes(bytes("0100"), false), Amount{256});
    EXPECT_EQ(Amount::FromBytes({}, true), Amount{});
    EXPECT_EQ(Amount::FromBytes(bytes("0000"), false), Amount{});

    // A block hash, read least significant byte first, prints back in the
    // order block explorers show it.
    const auto hash = std::string{
        "6fe28c0ab6f1b372c1a6a246ae63f74f931e8365e15a089c68d6190000000000"};
    EXPECT_EQ(
        Amount::FromBytes(bytes(hash), true).AsHex(32),
        "000000000019d6689c085ae165831e934ff763ae46a2a6c172b3f1b60a8ce26f");

    // Of more than 256 bytes only the least significant 256 count.
    auto wide = std::string(300, '\0');
    wide[0] = '\x05';
    wide[299] = '\x07';
    EXPECT_EQ(Amount::FromBytes(wide, true), Amount{5});
    EXPECT_EQ(Amount::FromBytes(wide, false), Amount{7});

    // 2^256 cannot be scaled into the range.
    auto big = std::string(33, '\0');
    big[0] = '\x01';
    auto out = Amount{1};
    const auto log = errors([&] { out = Amount::FromBytes(big, false); });
    EXPECT_EQ(out, Amount{});
    EXPECT_NE(log.find("2^256"), std::string::npos) << log;

    // Whole units given as the integer type: the same range.
    EXPECT_EQ(factory::Amount(amount::Integer{}), Amount{});
    EXPECT_EQ(factory::Amount(amount::Integer{-7}), Amount{-7});
    const auto too_big = amount::Integer{1} << 256u;
    const auto refused = errors([&] { out = factory::Amount(too_big); });
    EXPECT_EQ(out, Amount{});
    EXPECT_NE(refused.find("2^256"), std::string::npos) << refused;
    EXPECT_EQ(
        factory::Amount(amount::Integer{too_big - 1}),
        Amount::FromBytes(std::string(32, '\xff'), true));
    EXPECT_EQ(
        text(Amount::FromBytes(std::string(32, '\xff'), true)),
        "21359870359209100823950217061695521146027045223566527699470416078222"
        "19725780622103278888377384960");
}

TEST(Amount, SixtyFourBitExtractionRefusesWhatDoesNotFit)
{
    struct Case
    {
        Amount amount_;
        std::int64_t signed_;
        std::uint64_t unsigned_;
        bool signed_error_;
        bool unsigned_error_;
    };
    constexpr auto min = std::numeric_limits<std::int64_t>::min();
    constexpr auto max = std::numeric_limits<std::uint64_t>::max();
    const auto cases = std::vector<Case>{
        {Amount{-3} / Amount{2}, -1, 0, false, true},
        {Amount{-1}, -1, 0, false, true},
        {Amount{-0.5}, 0, 0, false, false},
        {Amount{7.9}, 7, 7, false, false},
        {Amount{min}, min, 0, false, true},
        {Amount{max}, 0, max, true, false},
        {Amount{max} + Amount{1}, 0, 0, true, true},
    };

    for (const auto& c : cases) {
        const auto& internal = c.amount_.Internal();
        auto got = std::int64_t{};
        auto log = errors([&] { got = internal.ExtractInt64(); });
        EXPECT_EQ(got, c.signed_) << c.amount_.Decimal();
        EXPECT_EQ(
            log.find("Error converting Amount to int: ") != std::string::npos,
            c.signed_error_)
            << c.amount_.Decimal() << ": " << log;

        auto ugot = std::uint64_t{};
        log = errors([&] { ugot = internal.ExtractUInt64(); });
        EXPECT_EQ(ugot, c.unsigned_) << c.amount_.Decimal();
        EXPECT_EQ(
            log.find("Error converting Amount to int: ") != std::string::npos,
            c.unsigned_error_)
            << c.amount_.Decimal() << ": " << log;
    }
}

TEST(Amount, FloatsAreTruncatedAndNonFiniteValuesReadAsZero)
{
    EXPECT_EQ(text(Amount{0.1}), "1844674407370955264");
    EXPECT_EQ(text(Amount{0.0}), "0");
    EXPECT_EQ(text(Amount{-0.0}), "0");
    EXPECT_EQ(text(Amount{1e-30}), "0");
    EXPECT_EQ(text(Amount{-2.75}), "-50728546202701266944");

    for (const auto value :
         {std::nan(""), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity()}) {
        auto out = Amount{1};
        const auto log = errors([&] { out = Amount{value}; });
        EXPECT_EQ(out, Amount{});
        EXPECT_NE(log.find("read as zero"), std::string::npos) << log;
    }

    // Amounts of up to 100 significant decimal digits convert both ways
    // exactly.
    for (const auto& amount :
         {Amount{}, Amount{-2.75}, scaled("1"), Amount{123456789} + scaled("1"),
          power_of_two(255), -power_of_two(200)}) {
        const auto value = amount.Internal().ToFloat();
        EXPECT_EQ(Amount{amount::from_float(value)}, amount)
            << amount.Decimal();
    }

    EXPECT_EQ(Amount{2.5}.Internal().ToFloat(), amount::Float{"2.5"});
}

TEST(Amount, CopiesAreDeepAndMovesLeaveZeroOrSwap)
{
    const auto a = Amount{100};
    auto copy = a;
    copy += Amount{1};
    EXPECT_EQ(a, Amount{100});
    EXPECT_EQ(copy, Amount{101});

    auto moved = std::move(copy);
    EXPECT_EQ(moved, Amount{101});
    EXPECT_EQ(copy, Amount{});  // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(text(copy), "0");
    copy += Amount{3};
    EXPECT_EQ(copy, Amount{3});

    auto other = Amount{-4};
    other = std::move(moved);
    EXPECT_EQ(other, Amount{101});
    EXPECT_EQ(moved, Amount{-4});  // NOLINT(bugprone-use-after-move)

    other.swap(moved);
    EXPECT_EQ(other, Amount{-4});
    EXPECT_EQ(moved, Amount{101});

    other = other;
    EXPECT_EQ(other, Amount{-4});
    EXPECT_EQ(Amount::Null(), Amount{});
}

TEST(Amount, LoggerPrintsTheValueAndTheSerializedForm)
{
    const auto log = [](const std::function<void()>& action) {
        return errors(action);
    };
    const auto plain =
        log([] { util::LogError()(Amount{-1.5})(" ")(Amount{}).Flush(); });
    EXPECT_NE(
        plain.find("-1.5 (-27670116110564327424) 0 (0)"), std::string::npos)
        << plain;

    const auto fraction = log(
        [] { util::LogError()(factory::AmountFromSerialized("1")).Flush(); });
    EXPECT_NE(
        fraction.find("5.42101086242752217003726400434970855712890625e-20 (1)"),
        std::string::npos)
        << fraction;

    // Without a display library, or with the no-unit value, a unit changes
    // nothing.
    const auto none = log([] {
        util::LogError()(Amount{2}, UnitType{7}).Flush();
        util::LogError()(Amount{2}, UnitType{2147483647}).Flush();
    });
    auto whole = std::string{};
    const auto missing = log([&] { whole = Amount{-2.5}.Unscaled(); });
    EXPECT_EQ(whole, "-2");
    EXPECT_NE(missing.find("no display definitions"), std::string::npos)
        << missing;

    const auto first = none.find("2 (36893488147419103232)");
    ASSERT_NE(first, std::string::npos) << none;
    EXPECT_NE(
        none.find("2 (36893488147419103232)", first + 1), std::string::npos)
        << none;

    // With one installed, the unit's format replaces the value.
    const auto format = +[](const Amount& amount, UnitType unit) {
        return amount.Decimal() + " units of " +
               std::to_string(static_cast<std::uint32_t>(unit));
    };
    amount::unit_format_.store(format);
    const auto formatted = log([] {
        util::LogError()(Amount{2}, UnitType{7}).Flush();
        util::LogError()(Amount{2}, UnitType{2147483647}).Flush();
    });
    const auto unscaled = Amount{2}.Unscaled();
    amount::unit_format_.store(nullptr);
    EXPECT_EQ(unscaled, "2 units of 2147483647");
    EXPECT_NE(
        formatted.find("2 units of 7 (36893488147419103232)"),
        std::string::npos)
        << formatted;
    EXPECT_NE(formatted.find("2 (36893488147419103232)"), std::string::npos)
        << formatted;
}
}  // namespace lumvex::base::test
