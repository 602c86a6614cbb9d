#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "lumvex/protobuf/EquityParams.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/EquityParams.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto equity(std::uint32_t version) -> EquityParams
{
    auto out = EquityParams{};
    out.set_version(version);
    out.set_type(EQUITYTYPE_SHARES);

    return out;
}
}  // namespace

TEST(EquityParamsValidator, SharesAreTheOnlyEquity)
{
    const auto rows = std::vector<Row<EquityParams>>{
        {"shares", equity(1), ""},
        {"error type",
         changed(equity(1), [](auto& r) { r.set_type(EQUITYTYPE_ERROR); }),
         line<EquityParams>(1, "invalid type")},
        {"no type", changed(equity(1), [](auto& r) { r.clear_type(); }),
         line<EquityParams>(1, "missing type")},
        {"version 2", equity(2), line<EquityParams>(2, "undefined version(2)"),
         0},
        {"version 20", equity(20),
         line<EquityParams>(20, "undefined version(20)"), 0},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}
}  // namespace lumvex::protobuf::test
