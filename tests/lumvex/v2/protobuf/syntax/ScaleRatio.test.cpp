#include <gtest/gtest.h>

#include <vector>

#include "lumvex/protobuf/ScaleRatio.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/ScaleRatio.hpp"
#include "Records.hpp"
#include "Output.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto ratio() -> ScaleRatio
{
    auto out = ScaleRatio{};
    out.set_version(1);
    out.set_base(10);
    out.set_power(8);

    return out;
}
}  // namespace

TEST(ScaleRatioValidator, VersionOne)
{
    using Record = ScaleRatio;
    const auto rows = std::vector<Row<Record>>{
        {"valid", ratio(), ""},
        {"base 2, negative power",
         changed(
             ratio(),
             [](auto& r) {
                 r.set_base(2);
                 r.set_power(-3);
             }),
         ""},
        {"power 0", changed(ratio(), [](auto& r) { r.set_power(0); }), ""},
        {"neither base nor power",
         changed(
             ratio(),
             [](auto& r) {
                 r.clear_base();
                 r.clear_power();
             }),
         line<Record>(1, "missing base")},
        {"base 1", changed(ratio(), [](auto& r) { r.set_base(1); }),
         line<Record>(1, "invalid base(1)")},
        {"base 0", changed(ratio(), [](auto& r) { r.set_base(0); }),
         line<Record>(1, "invalid base(0)")},
        {"no power", changed(ratio(), [](auto& r) { r.clear_power(); }),
         line<Record>(1, "missing power")},
        {"version 2", changed(ratio(), [](auto& r) { r.set_version(2); }),
         line<Record>(2, "undefined version(2)"), 0},
    };

    expect_checked_rows(rows);
}
}  // namespace lumvex::protobuf::test
