#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <memory_resource>
#include <string>
#include <utility>
#include <vector>

#include "lumvex/base/Amount.hpp"
#include "lumvex/display/Definition.hpp"
#include "lumvex/display/Scale.hpp"
#include "lumvex/protobuf/DisplayDefinition.pb.h"
#include "lumvex/protobuf/DisplayScale.pb.h"
#include "lumvex/protobuf/ScaleRatio.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/display/Definition.internal.hpp"
#include "lumvex/v2/protobuf/syntax/check/DisplayDefinition.hpp"

namespace
{
using lumvex::base::Amount;
using lumvex::display::Definition;
using lumvex::display::Scale;

auto text(const Amount& amount) -> std::string
{
    auto out = std::string{};
    EXPECT_TRUE(amount.Serialize(lumvex::util::writer(out)));

    return out;
}

auto amount(std::string_view value) -> Amount
{
    return *Scale{}.Import(value);
}

auto scale(
    std::string_view prefix,
    std::string_view suffix,
    std::vector<lumvex::display::Ratio> ratios,
    std::uint8_t min,
    std::uint8_t max) -> Scale
{
    return Scale{lumvex::factory::DisplayScale(
        prefix, suffix, std::move(ratios), min, max)};
}

// Whole bitcoins by default, satoshis as the atomic scale.
auto bitcoin() -> Definition
{
    auto scales = std::vector<std::pair<std::string, Scale>>{};
    scales.emplace_back("BTC", scale("", "₿", {{10, 8}}, 0, 8));
    scales.emplace_back("mBTC", scale("", "mBTC", {{10, 5}}, 0, 5));
    scales.emplace_back("bits", scale("", "bits", {{10, 2}}, 0, 2));
    scales.emplace_back("μBTC", scale("", "μBTC", {{10, 2}}, 0, 2));
    scales.emplace_back("satoshi", scale("", "sats", {{10, 0}}, 0, 0));

    return Definition{
        lumvex::factory::DisplayDefinition("BTC", 0, 4, std::move(scales))};
}

TEST(DisplayDefinition, FormatsInTheChosenOrDefaultScale)
{
    const auto btc = bitcoin();
    const auto value = amount("150000000");

    EXPECT_EQ(btc.ShortName(), "BTC");
    EXPECT_EQ(btc.ScaleCount(), 5u);
    EXPECT_EQ(btc.DefaultScale(), 0u);
    EXPECT_EQ(btc.AtomicScale(), 4u);
    EXPECT_EQ(btc.Format(value), "1.5 ₿");
    EXPECT_EQ(btc.Format(value, 4), "150,000,000 sats");
    EXPECT_EQ(btc.Format(value, 1), "1,500 mBTC");
    EXPECT_EQ(btc.Format(value, lumvex::display::to_scale(-1)), "1.5 ₿");
    // Out of range: whole atomic units, no suffix.
    EXPECT_EQ(btc.Format(value, 5), "150,000,000");
    EXPECT_EQ(btc.ScaleName(3), "μBTC");
    EXPECT_EQ(btc.ScaleName(5), "");
    EXPECT_EQ(btc.Scale(0).Suffix(), "₿");
    EXPECT_EQ(btc.Scale(5).Suffix(), "");
    EXPECT_TRUE(btc.Scale(5).Ratios().empty());
}

TEST(DisplayDefinition, FormatsOntoTheCallersMemory)
{
    auto buffer = std::array<std::byte, 512>{};
    auto resource = std::pmr::monotonic_buffer_resource{
        buffer.data(), buffer.size(), std::pmr::null_memory_resource()};
    const auto alloc = lumvex::util::alloc::Strategy{&resource, &resource};
    const auto btc = bitcoin();
    const auto value = amount("150000000");
    // Long enough to need storage of its own.
    const auto shown = btc.Format(value, alloc, 4, 20, 20);

    EXPECT_EQ(std::string_view{shown}, btc.Format(value, 4, 20, 20));
    EXPECT_EQ(shown.get_allocator().resource(), &resource);
    EXPECT_EQ(btc.Scale(0).Format(value, alloc), "1.5 ₿");
    EXPECT_EQ(Definition{}.Format(value, alloc), "");
}

TEST(DisplayDefinition, Imports)
{
    const auto btc = bitcoin();

    EXPECT_EQ(text(*btc.Import("1.5")), text(amount("150000000")));
    EXPECT_EQ(text(*btc.Import("1.5", 1)), text(amount("150000")));
    EXPECT_EQ(text(*btc.Import("150 sats", 4)), text(amount("150")));
    EXPECT_FALSE(btc.Import("1", 5).has_value());
    EXPECT_FALSE(btc.Import("1.2.3").has_value());
}

TEST(DisplayDefinition, UnityShowsWholeUnits)
{
    const auto& unity = lumvex::display::UnityDefinition();

    EXPECT_EQ(&unity, &lumvex::display::UnityDefinition());
    EXPECT_EQ(unity.ShortName(), "");
    EXPECT_EQ(unity.ScaleCount(), 1u);
    EXPECT_EQ(unity.ScaleName(0), "");
    EXPECT_EQ(unity.Format(amount("1234567")), "1,234,567");
    EXPECT_EQ(unity.Format(amount("0.96")), "1");
    ASSERT_EQ(unity.Scale(0).Ratios().size(), 1u);
    EXPECT_EQ(unity.Scale(0).Ratios()[0], (lumvex::display::Ratio{10, 0}));
}

TEST(DisplayDefinition, EmptyAndMovedFrom)
{
    auto source = bitcoin();
    const auto moved = Definition{std::move(source)};
    const auto value = amount("1");

    EXPECT_EQ(
        moved.Format(value), "0.000"
                             "\u202F"
                             "000"
                             "\u202F"
                             "01 ₿");

    const auto blank = Definition{};

    for (const auto* d : std::vector<const Definition*>{&source, &blank}) {
        EXPECT_EQ(d->ScaleCount(), 0u);
        EXPECT_EQ(d->ShortName(), "");
        EXPECT_EQ(d->Format(value), "");
        EXPECT_FALSE(d->Import("1").has_value());
        EXPECT_EQ(d->Internal().Serialize().ByteSizeLong(), 0u);
    }

    EXPECT_EQ(lumvex::display::to_scale(0), 0u);
}

TEST(DisplayDefinition, CopyIsIndependent)
{
    auto original = std::make_optional(bitcoin());
    const auto copy = Definition{*original};
    original.reset();

    EXPECT_EQ(copy.Format(amount("150000000"), 4), "150,000,000 sats");
    EXPECT_EQ(copy.ScaleName(4), "satoshi");
}

TEST(DisplayDefinition, RecordRoundTripsAndPassesItsValidator)
{
    const auto first = bitcoin().Internal().Serialize();

    EXPECT_TRUE(lumvex::protobuf::check(lumvex::util::LogError(), first));
    EXPECT_EQ(first.version(), 1u);
    ASSERT_EQ(first.scale_size(), 5);
    EXPECT_EQ(first.scale(0).suffix(), "₿");
    EXPECT_EQ(first.scale(0).default_maximum_decimals(), 8u);
    EXPECT_EQ(first.scale(0).ratios(0).power(), 8);

    const auto read = Definition{lumvex::factory::DisplayDefinition(first)};
    const auto second = read.Internal().Serialize();

    EXPECT_EQ(first.SerializeAsString(), second.SerializeAsString());
    EXPECT_EQ(read.Format(amount("150000000")), "1.5 ₿");
}

TEST(DisplayDefinition, RecordFieldsAreCutToTheirWidth)
{
    auto record = lumvex::protobuf::DisplayDefinition{};
    record.set_version(1);
    record.set_short_name("X");
    auto& s = *record.add_scale();
    s.set_version(1);
    s.set_name("cents");
    s.set_default_minimum_decimals(256 + 1);
    s.set_default_maximum_decimals(512 + 2);
    auto& r = *s.add_ratios();
    r.set_version(1);
    r.set_base(256 + 10);
    r.set_power(-2);  // stored as a signed 32-bit value: low byte 0xFE

    const auto read = Definition{lumvex::factory::DisplayDefinition(record)};
    const auto cut = read.Internal().Serialize().scale(0);

    EXPECT_EQ(cut.default_minimum_decimals(), 1u);
    EXPECT_EQ(cut.default_maximum_decimals(), 2u);
    EXPECT_EQ(cut.ratios(0).base(), 10u);
    EXPECT_EQ(cut.ratios(0).power(), -2);
    EXPECT_EQ(read.Format(amount("1.5")), "150.0");

    // A base of 0 cannot make a scale.
    r.set_base(256);
    EXPECT_THROW(
        (void)Definition{lumvex::factory::DisplayDefinition(record)},
        std::invalid_argument);
}

// A record from outside may hold any number of ratios: more than eight are
// refused, by the factory and by the record check, before any is multiplied
// out.
TEST(DisplayDefinition, RecordsOfMoreThanEightRatiosAreRefused)
{
    auto record = lumvex::protobuf::DisplayDefinition{};
    record.set_version(1);
    record.set_short_name("X");
    auto& s = *record.add_scale();
    s.set_version(1);
    s.set_name("x");
    const auto add = [&s](std::uint32_t base, std::int32_t power) {
        auto& r = *s.add_ratios();
        r.set_version(1);
        r.set_base(base);
        r.set_power(power);
    };
    add(10, 8);

    for (auto i = 0; i < 6; ++i) { add(255, (0 == i % 2) ? 127 : -127); }

    add(10, 0);
    // Eight, cancelling to 10^8.
    ASSERT_EQ(s.ratios_size(), 8);
    EXPECT_TRUE(lumvex::protobuf::check(lumvex::util::LogError(), record));
    const auto eight = Definition{lumvex::factory::DisplayDefinition(record)};
    EXPECT_EQ(eight.Scale(0).Ratios().size(), 8u);
    EXPECT_EQ(eight.Scale(0).MaximumDecimals(), 28);

    add(10, 0);
    EXPECT_FALSE(lumvex::protobuf::check(lumvex::util::LogError(), record));
    EXPECT_THROW(
        (void)Definition{lumvex::factory::DisplayDefinition(record)},
        std::invalid_argument);
    EXPECT_THROW(
        (void)Scale{lumvex::factory::DisplayScale(s)}, std::invalid_argument);
}
}  // namespace
