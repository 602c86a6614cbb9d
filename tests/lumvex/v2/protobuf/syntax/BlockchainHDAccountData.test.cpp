#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/BlockchainHDAccountData.pb.h"
#include "lumvex/v2/protobuf/syntax/check/BlockchainHDAccountData.hpp"
#include "lumvex/util/Logger.hpp"
#include "BlockchainRecords.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
TEST(BlockchainHDAccountDataValidator, AnyStandardAtVersionOne)
{
    using Record = BlockchainHDAccountData;
    auto hd = Record{};
    hd.set_version(1);
    hd.set_standard(4'000'000'000u);
    const auto rows = std::vector<Row<Record>>{
        {"any standard", hd, ""},
        {"version 2", changed(hd, [](auto& r) { r.set_version(2); }),
         line<Record>(2, "undefined version(2)"), 0},
        {"version 3", changed(hd, [](auto& r) { r.set_version(3); }),
         line<Record>(3, "undefined version(3)"), 0},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}
}  // namespace lumvex::protobuf::test
