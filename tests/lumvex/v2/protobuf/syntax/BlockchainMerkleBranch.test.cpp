#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/BlockchainBlockHeader.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainMerkleBranch.hpp"
#include "BlockchainRecords.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
TEST(BlockchainMerkleBranchValidator, HashSizes)
{
    using Record = BlockchainMerkleBranch;
    const auto with = [](std::initializer_list<std::size_t> sizes) {
        auto out = Record{};
        out.set_version(1);
        out.set_mask(0xffffffffu);

        for (const auto size : sizes) { out.add_hash(std::string(size, 'm')); }

        return out;
    };
    const auto rows = std::vector<Row<Record>>{
        {"two hashes", merkle_branch(), ""},
        {"no hashes", with({}), ""},
        {"hashes of 20 and 116 bytes", with({20, 116}), ""},
        {"an empty hash", with({32, 0}),
         line<Record>(1, "invalid hash size(0)")},
        {"a hash of 117 bytes", with({117}),
         line<Record>(1, "invalid hash size(117)")},
        {"first and third bad report the first", with({19, 32, 117}),
         line<Record>(1, "invalid hash size(19)")},
        {"version 2",
         changed(merkle_branch(), [](auto& r) { r.set_version(2); }),
         line<Record>(2, "undefined version(2)"), 0},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}
}  // namespace lumvex::protobuf::test
