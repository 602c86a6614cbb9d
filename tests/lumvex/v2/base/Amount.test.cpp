#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "lumvex/base/Amount.hpp"
#include "lumvex/util/Writer.hpp"

namespace lumvex::base::test
{
namespace
{
// 2^320 - 1, the largest scaled amount.
constexpr auto largest_ =
    "2135987035920910082395021706169552114602704522356652769947041607822219"
    "725780640550022962086936575";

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
}  // namespace

TEST(Amount, SerializedTextReadsBack)
{
    EXPECT_EQ(text(Amount{}), "0");
    EXPECT_EQ(read(""), "0");
    EXPECT_EQ(read("0"), "0");
    EXPECT_EQ(read("18446744073709551616"), "18446744073709551616");
    EXPECT_EQ(read("-5"), "-5");
    EXPECT_EQ(read(largest_), largest_);
    // The integer reader also takes octal and hexadecimal text.
    EXPECT_EQ(read("010"), "8");
    EXPECT_EQ(read("0x10"), "16");
}

TEST(Amount, OtherTextAndValuesBeyondTheRangeThrow)
{
    EXPECT_ANY_THROW(factory::AmountFromSerialized("abc"));
    EXPECT_ANY_THROW(factory::AmountFromSerialized("5 apples"));
    EXPECT_ANY_THROW(
        factory::AmountFromSerialized(std::string{largest_} + "0"));
}

TEST(Amount, SumsAreCheckedAndCopiesIndependent)
{
    const auto a = factory::AmountFromSerialized("100");
    const auto b = factory::AmountFromSerialized("-250");
    auto copy = a;
    copy = copy + a;

    EXPECT_EQ(text(a + b), "-150");
    EXPECT_EQ(text(copy), "200");
    EXPECT_EQ(text(a), "100");
    EXPECT_EQ(text(b + factory::AmountFromSerialized("250")), "0");
    EXPECT_THROW(
        (void)(factory::AmountFromSerialized(largest_) + factory::AmountFromSerialized("1")),
        std::overflow_error);

    auto moved = std::move(copy);
    EXPECT_EQ(text(moved), "200");
}
}  // namespace lumvex::base::test
