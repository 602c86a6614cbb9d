#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "lumvex/protobuf/DisplayScale.pb.h"
#include "lumvex/protobuf/ScaleRatio.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/DisplayScale.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto scale(std::uint32_t version = 1) -> DisplayScale
{
    auto out = DisplayScale{};
    out.set_version(version);
    out.set_name("BTC");
    out.set_prefix("₿ ");
    out.set_default_minimum_decimals(0);
    out.set_default_maximum_decimals(8);

    for (const auto power : {8, 0}) {
        auto& ratio = *out.add_ratios();
        ratio.set_version(1);
        ratio.set_base(10);
        ratio.set_power(power);
    }

    return out;
}

// The bitcoin scale with count ratios in all: cancelling pairs after its own.
auto with_ratios(int count) -> DisplayScale
{
    auto out = scale();
    out.clear_ratios();

    for (auto i = 0; i < count; ++i) {
        auto& ratio = *out.add_ratios();
        ratio.set_version(1);
        ratio.set_base(255);
        ratio.set_power((0 == i % 2) ? 127 : -127);
    }

    return out;
}
}  // namespace

TEST(DisplayScaleValidator, ANameAndValidRatios)
{
    const auto l = [](const std::string& text) {
        return line<DisplayScale>(1, text);
    };
    auto bare = DisplayScale{};
    bare.set_version(1);
    bare.set_name("");
    const auto rows = std::vector<Row<DisplayScale>>{
        {"bitcoin", scale(), ""},
        {"an empty name, nothing else", bare, ""},
        {"no name, bad ratios",
         changed(
             scale(),
             [](auto& r) {
                 r.clear_name();
                 r.mutable_ratios(0)->set_base(1);
             }),
         l("missing name")},
        {"second ratio of base 1",
         changed(scale(), [](auto& r) { r.mutable_ratios(1)->set_base(1); }),
         line<ScaleRatio>(1, "invalid base(1)"), 2, l("invalid ratios")},
        {"ratio of version 2",
         changed(scale(), [](auto& r) { r.mutable_ratios(0)->set_version(2); }),
         "verify version 2 lumvex.protobuf.ScaleRatio failed: version outside "
         "allowed range [1, 1](2)",
         2, l("invalid ratios")},
        {"version 2", scale(2), line<DisplayScale>(2, "undefined version(2)"),
         0},
        {"eight ratios", with_ratios(8), ""},
        {"nine ratios, even cancelling ones", with_ratios(9),
         l("too many ratios(9)")},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}
}  // namespace lumvex::protobuf::test
