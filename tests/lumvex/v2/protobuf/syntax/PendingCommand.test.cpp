#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "lumvex/protobuf/PendingCommand.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/PendingCommand.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto command(std::size_t labelSize) -> PendingCommand
{
    auto out = PendingCommand{};
    out.set_version(1);
    out.set_serialized("anything at all");
    out.set_accountlabel(std::string(labelSize, 'l'));
    out.set_resync(true);

    return out;
}
}  // namespace

TEST(PendingCommandValidator, AccountLabelSize)
{
    auto bare = PendingCommand{};
    bare.set_version(1);
    const auto rows = std::vector<Row<PendingCommand>>{
        {"512-byte label", command(512), ""},
        {"empty label", command(0), ""},
        {"nothing but the version", bare, ""},
        {"513-byte label", command(513),
         line<PendingCommand>(1, "invalid accountlabel size(513)")},
        {"version 2", changed(command(1), [](auto& r) { r.set_version(2); }),
         line<PendingCommand>(2, "undefined version(2)"), 0},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}
}  // namespace lumvex::protobuf::test
