#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "lumvex/protobuf/ClientContext.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/ClientContext.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto client(std::uint32_t version) -> ClientContext
{
    auto out = ClientContext{};
    out.set_version(version);
    out.add_opencronitems(9);
    out.add_opencronitems(3);
    out.add_opencronitems(9);

    return out;
}
}  // namespace

TEST(ClientContextValidator, VersionOneAcceptsAnyCronItems)
{
    const auto rows = std::vector<Row<ClientContext>>{
        {"unsorted repeated items", client(1), ""},
        {"no items",
         changed(client(1), [](auto& r) { r.clear_opencronitems(); }), ""},
        {"version 2", client(2), line<ClientContext>(2, "undefined version(2)"),
         0},
        {"version 3", client(3), line<ClientContext>(3, "undefined version(3)"),
         0},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}
}  // namespace lumvex::protobuf::test
