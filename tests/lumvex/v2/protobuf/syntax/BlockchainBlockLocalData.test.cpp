#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/BlockchainBlockHeader.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainBlockLocalData.hpp"
#include "BlockchainRecords.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
TEST(BlockchainBlockLocalDataValidator, WorkTexts)
{
    using Record = BlockchainBlockLocalData;
    const auto local = txo_header().local();
    const auto work = [&](std::size_t size, std::size_t inherited) {
        return changed(local, [=](auto& r) {
            r.set_work(std::string(size, 'f'));
            r.set_inherit_work(std::string(inherited, 'f'));
        });
    };
    const auto rows = std::vector<Row<Record>>{
        {"the node's data", local, ""},
        {"only a version",
         changed(
             local,
             [](auto& r) {
                 r.Clear();
                 r.set_version(1);
             }),
         ""},
        {"empty work texts", work(0, 0), ""},
        {"work texts of 128 bytes", work(128, 128), ""},
        {"height, statuses and proof are not looked at",
         changed(
             local,
             [](auto& r) {
                 r.set_height(-5);
                 r.set_status(99);
                 r.set_inherit_status(99);
                 r.set_pow(std::string(5000, 'p'));
             }),
         ""},
        {"work of 129 bytes", work(129, 1),
         line<Record>(1, "invalid work size(129)")},
        {"inherited work of 129 bytes", work(1, 129),
         line<Record>(1, "invalid inherit_work size(129)")},
        {"both too long report the work", work(130, 129),
         line<Record>(1, "invalid work size(130)")},
        {"version 3", changed(local, [](auto& r) { r.set_version(3); }),
         line<Record>(3, "undefined version(3)"), 0},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}
}  // namespace lumvex::protobuf::test
