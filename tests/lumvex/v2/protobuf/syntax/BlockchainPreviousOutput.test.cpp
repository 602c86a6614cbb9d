#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/BlockchainPreviousOutput.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainPreviousOutput.hpp"
#include "BlockchainRecords.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
TEST(BlockchainPreviousOutputValidator, TransactionId)
{
    using Record = BlockchainPreviousOutput;
    const auto txid = [](std::size_t size) {
        return changed(previous_output(), [size](auto& r) {
            r.set_txid(std::string(size, 'p'));
        });
    };
    const auto rows = std::vector<Row<Record>>{
        {"an outpoint", previous_output(), ""},
        {"txid of 20 bytes, no index",
         changed(txid(20), [](auto& r) { r.clear_index(); }), ""},
        {"txid of 116 bytes", txid(116), ""},
        {"no txid", changed(previous_output(), [](auto& r) { r.clear_txid(); }),
         line<Record>(1, "missing txid")},
        {"empty txid", txid(0), line<Record>(1, "missing txid")},
        {"txid of 19 bytes", txid(19),
         line<Record>(1, "invalid txid size(19)")},
        {"txid of 117 bytes", txid(117),
         line<Record>(1, "invalid txid size(117)")},
        {"version 3",
         changed(previous_output(), [](auto& r) { r.set_version(3); }),
         line<Record>(3, "undefined version(3)"), 0},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}
}  // namespace lumvex::protobuf::test
