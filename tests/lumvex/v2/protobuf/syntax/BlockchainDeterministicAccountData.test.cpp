#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/BlockchainDeterministicAccountData.pb.h"
#include "lumvex/v2/protobuf/syntax/check/BlockchainDeterministicAccountData.hpp"
#include "lumvex/util/Logger.hpp"
#include "BlockchainRecords.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
TEST(BlockchainDeterministicAccountDataValidator, CommonDataAndPath)
{
    using Record = BlockchainDeterministicAccountData;
    const auto rows = std::vector<Row<Record>>{
        {"version 1", deterministic_account(1), ""},
        {"version 2", deterministic_account(2), ""},
        {"no common data, no path",
         changed(
             deterministic_account(),
             [](auto& r) {
                 r.clear_common();
                 r.clear_path();
             }),
         line<Record>(1, "missing common")},
        {"common data without an id",
         changed(
             deterministic_account(),
             [](auto& r) { r.mutable_common()->clear_id(); }),
         "verify version 1 lumvex::protobuf::BlockchainAccountData failed: "
         "missing id",
         2, line<Record>(1, "invalid common")},
        {"no path",
         changed(deterministic_account(), [](auto& r) { r.clear_path(); }),
         line<Record>(1, "missing path")},
        {"version 1 with a path of version 2",
         changed(
             deterministic_account(1),
             [](auto& r) { *r.mutable_path() = hd_path(2); }),
         "verify version 2 lumvex.protobuf.HDPath failed: version outside "
         "allowed "
         "range [1, 1](2)",
         2, line<Record>(1, "invalid path")},
        // Version 2 runs the version-1 rules with its own tables.
        {"version 2 with a path of version 1",
         changed(
             deterministic_account(2),
             [](auto& r) { *r.mutable_path() = hd_path(1); }),
         "verify version 1 lumvex.protobuf.HDPath failed: version outside "
         "allowed "
         "range [2, 2](1)",
         2, line<Record>(2, "invalid path")},
        {"version 3", deterministic_account(3),
         line<Record>(3, "undefined version(3)"), 0},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}
}  // namespace lumvex::protobuf::test
