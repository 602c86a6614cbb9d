#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/BlockchainBlockHeader.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainTxoBlockHeaderFields.hpp"
#include "BlockchainRecords.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
TEST(BlockchainTxoBlockHeaderFieldsValidator, HashesAndMergedMiningProof)
{
    using Record = BlockchainTxoBlockHeaderFields;
    const auto txo = txo_header().txo();
    const auto hashes = [&](std::size_t previous, std::size_t merkle) {
        return changed(txo, [=](auto& r) {
            r.set_previous_header(std::string(previous, 'p'));
            r.set_merkle_hash(std::string(merkle, 'm'));
        });
    };
    const auto rows = std::vector<Row<Record>>{
        {"a bitcoin header's fields", txo, ""},
        {"only a version",
         changed(
             txo,
             [](auto& r) {
                 r.Clear();
                 r.set_version(1);
             }),
         ""},
        {"empty hashes", hashes(0, 0), ""},
        {"previous header of 31 bytes", hashes(31, 32),
         line<Record>(1, "invalid previous_header size(31)")},
        {"previous header of 33 bytes", hashes(33, 32),
         line<Record>(1, "invalid previous_header size(33)")},
        {"merkle hash of 31 bytes", hashes(32, 31),
         line<Record>(1, "invalid merkle_hash size(31)")},
        {"merkle hash of 33 bytes", hashes(0, 33),
         line<Record>(1, "invalid merkle_hash size(33)")},
        {"a merged-mining proof", merged_mined_header().txo(), ""},
        {"proof without a parent header",
         changed(
             merged_mined_header().txo(),
             [](auto& r) { r.mutable_auxpow()->clear_parent_header(); }),
         "verify version 1 lumvex::protobuf::BlockchainAuxpow failed: missing "
         "parent_header",
         2, line<Record>(1, "invalid auxpow")},
        {"version 3", changed(txo, [](auto& r) { r.set_version(3); }),
         line<Record>(3, "undefined version(3)"), 0},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}
}  // namespace lumvex::protobuf::test
