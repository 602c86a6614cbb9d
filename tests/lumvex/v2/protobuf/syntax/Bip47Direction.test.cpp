#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/Bip47Direction.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/Bip47Direction.hpp"
#include "BlockchainRecords.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
TEST(Bip47DirectionValidator, NotificationsAndAddresses)
{
    using Record = Bip47Direction;
    const auto notification = [](std::size_t size) {
        return changed(bip47_direction(), [size](auto& r) {
            r.add_notification(std::string(size, 'n'));
        });
    };
    const auto rows = std::vector<Row<Record>>{
        {"version 1", bip47_direction(1), ""},
        {"version 2", bip47_direction(2), ""},
        {"nothing yet",
         changed(
             bip47_direction(),
             [](auto& r) {
                 r.clear_notification();
                 r.clear_address();
             }),
         ""},
        {"notification of 116 bytes", notification(116), ""},
        {"notifications of 20 and 19 bytes",
         changed(
             bip47_direction(),
             [](auto& r) {
                 r.set_notification(0, std::string(20, 'n'));
                 r.add_notification(std::string(19, 'n'));
             }),
         line<Record>(1, "invalid notification size(19)")},
        {"notification of 117 bytes", notification(117),
         line<Record>(1, "invalid notification size(117)")},
        {"empty notification", notification(0),
         line<Record>(1, "invalid notification size(0)")},
        {"version 2 with an address of version 1",
         changed(
             bip47_direction(2),
             [](auto& r) { *r.mutable_address(0) = blockchain_address(1); }),
         "verify version 1 lumvex.protobuf.BlockchainAddress failed: version "
         "outside allowed range [2, 2](1)",
         2, line<Record>(2, "invalid address")},
        {"address without a key",
         changed(
             bip47_direction(),
             [](auto& r) { r.mutable_address(0)->clear_key(); }),
         "verify version 1 lumvex::protobuf::BlockchainAddress failed: missing "
         "key",
         2, line<Record>(1, "invalid address")},
        {"version 3", bip47_direction(3),
         line<Record>(3, "undefined version(3)"), 0},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}
}  // namespace lumvex::protobuf::test
