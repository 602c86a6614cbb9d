#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "lumvex/protobuf/CurrencyParams.pb.h"
#include "lumvex/protobuf/DisplayScale.pb.h"
#include "lumvex/protobuf/ScaleRatio.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/CurrencyParams.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto currency(std::uint32_t version = 1) -> CurrencyParams
{
    auto out = CurrencyParams{};
    out.set_version(version);
    out.set_unit_of_account(CITEMTYPE_BTC);
    out.set_short_name("BTC");

    for (const auto* name : {"BTC", "mBTC"}) {
        auto& scale = *out.add_scales();
        scale.set_version(1);
        scale.set_name(name);
        auto& ratio = *scale.add_ratios();
        ratio.set_version(1);
        ratio.set_base(10);
        ratio.set_power(3);
    }

    return out;
}
}  // namespace

TEST(CurrencyParamsValidator, UnitShortNameAndValidScales)
{
    const auto l = [](const std::string& text) {
        return line<CurrencyParams>(1, text);
    };
    const auto rows = std::vector<Row<CurrencyParams>>{
        {"bitcoin", currency(), ""},
        {"error unit, empty short name, no scales",
         changed(
             currency(),
             [](auto& r) {
                 r.set_unit_of_account(CITEMTYPE_ERROR);
                 r.set_short_name("");
                 r.clear_scales();
             }),
         ""},
        {"no unit nor short name",
         changed(
             currency(),
             [](auto& r) {
                 r.clear_unit_of_account();
                 r.clear_short_name();
             }),
         l("missing unit of account")},
        {"no short name",
         changed(currency(), [](auto& r) { r.clear_short_name(); }),
         l("missing short name")},
        {"first scale without name",
         changed(
             currency(),
             [](auto& r) {
                 r.mutable_scales(0)->clear_name();
                 r.mutable_scales(1)->set_version(9);
             }),
         line<DisplayScale>(1, "missing name"), 2, l("invalid scales")},
        {"a scale of version 2",
         changed(
             currency(), [](auto& r) { r.mutable_scales(1)->set_version(2); }),
         "verify version 2 lumvex.protobuf.DisplayScale failed: version "
         "outside "
         "allowed range [1, 1](2)",
         2, l("invalid scales")},
        {"version 2", currency(2),
         line<CurrencyParams>(2, "undefined version(2)"), 0},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}
}  // namespace lumvex::protobuf::test
