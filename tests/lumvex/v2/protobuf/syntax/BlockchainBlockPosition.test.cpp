#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/BlockchainBlockPosition.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainBlockPosition.hpp"
#include "BlockchainRecords.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
TEST(BlockchainBlockPositionValidator, HeightAndHash)
{
    using Record = BlockchainBlockPosition;
    const auto rows = std::vector<Row<Record>>{
        {"a mined position", block_position(), ""},
        {"the null position", block_position(-1, '\0'), ""},
        {"genesis", block_position(0), ""},
        {"no height reads 0",
         changed(block_position(), [](auto& r) { r.clear_height(); }), ""},
        {"height -2", block_position(-2),
         line<Record>(1, "Invalid height(-2)")},
        {"height -2 with a bad hash is reported by its height",
         changed(block_position(-2), [](auto& r) { r.clear_hash(); }),
         line<Record>(1, "Invalid height(-2)")},
        {"hash of 31 bytes",
         changed(
             block_position(0),
             [](auto& r) { r.set_hash(std::string(31, 'b')); }),
         line<Record>(1, "Invalid hash")},
        {"hash of 33 bytes",
         changed(
             block_position(0),
             [](auto& r) { r.set_hash(std::string(33, 'b')); }),
         line<Record>(1, "Invalid hash")},
        {"no hash", changed(block_position(0), [](auto& r) { r.clear_hash(); }),
         line<Record>(1, "Invalid hash")},
        {"version 2",
         changed(block_position(), [](auto& r) { r.set_version(2); }),
         line<Record>(2, "undefined version(2)"), 0},
        {"no version",
         changed(block_position(), [](auto& r) { r.clear_version(); }),
         "missing version for lumvex.protobuf.BlockchainBlockPosition"},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}
}  // namespace lumvex::protobuf::test
