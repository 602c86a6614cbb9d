#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "lumvex/protobuf/DisplayDefinition.pb.h"
#include "lumvex/protobuf/DisplayScale.pb.h"
#include "lumvex/protobuf/ScaleRatio.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/DisplayDefinition.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto definition(std::uint32_t version = 1) -> DisplayDefinition
{
    auto out = DisplayDefinition{};
    out.set_version(version);
    out.set_short_name("BTC");
    out.set_atomic_scale(7);
    out.set_default_scale(9);

    for (const auto* name : {"BTC", "sats"}) {
        auto& scale = *out.add_scale();
        scale.set_version(1);
        scale.set_name(name);
        auto& ratio = *scale.add_ratios();
        ratio.set_version(1);
        ratio.set_base(10);
        ratio.set_power(8);
    }

    return out;
}
}  // namespace

TEST(DisplayDefinitionValidator, AShortNameAndValidScales)
{
    const auto l = [](const std::string& text) {
        return line<DisplayDefinition>(1, text);
    };
    const auto rows = std::vector<Row<DisplayDefinition>>{
        {"two scales, scale numbers naming none", definition(), ""},
        {"no scales", changed(definition(), [](auto& r) { r.clear_scale(); }),
         ""},
        {"no short name",
         changed(definition(), [](auto& r) { r.clear_short_name(); }),
         l("missing short_name")},
        {"a scale without name",
         changed(
             definition(), [](auto& r) { r.mutable_scale(0)->clear_name(); }),
         line<DisplayScale>(1, "missing name"), 2, l("invalid scale")},
        {"a scale of version 2",
         changed(
             definition(), [](auto& r) { r.mutable_scale(1)->set_version(2); }),
         "verify version 2 lumvex.protobuf.DisplayScale failed: version "
         "outside "
         "allowed range [1, 1](2)",
         2, l("invalid scale")},
        {"version 2", definition(2),
         line<DisplayDefinition>(2, "undefined version(2)"), 0},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}

// A bad ratio deep inside is reported innermost first, then by each parent.
TEST(DisplayDefinitionValidator, BadRatioGivesThreeReportsInnermostFirst)
{
    const auto record = changed(definition(), [](auto& r) {
        r.mutable_scale(1)->mutable_ratios(0)->set_base(0);
    });
    auto output = Output{};

    EXPECT_FALSE(check(util::LogError(), record));

    const auto text = output.Text();
    const auto ratio = text.find(line<ScaleRatio>(1, "invalid base(0)"));
    const auto scale = text.find(line<DisplayScale>(1, "invalid ratios"));
    const auto parent = text.find(line<DisplayDefinition>(1, "invalid scale"));
    ASSERT_NE(ratio, std::string::npos) << text;
    ASSERT_NE(scale, std::string::npos) << text;
    ASSERT_NE(parent, std::string::npos) << text;
    EXPECT_LT(ratio, scale);
    EXPECT_LT(scale, parent);
    EXPECT_EQ(count(text, "input object:\n"), 3u) << text;
}
}  // namespace lumvex::protobuf::test
