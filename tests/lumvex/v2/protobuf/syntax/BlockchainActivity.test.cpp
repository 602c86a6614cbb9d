#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/BlockchainActivity.pb.h"
#include "lumvex/v2/protobuf/syntax/check/BlockchainActivity.hpp"
#include "lumvex/util/Logger.hpp"
#include "BlockchainRecords.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
TEST(BlockchainActivityValidator, AnyFieldsAtVersionOne)
{
    using Record = BlockchainActivity;
    auto empty = Record{};
    empty.set_version(1);
    const auto rows = std::vector<Row<Record>>{
        {"all fields empty", empty, ""},
        {"an output", account_data().unspent(0), ""},
        {"version 3", changed(empty, [](auto& r) { r.set_version(3); }),
         line<Record>(3, "undefined version(3)"), 0},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}
}  // namespace lumvex::protobuf::test
