#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/BlockchainBlockHeader.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainEvmBlockHeaderFields.hpp"
#include "BlockchainRecords.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
TEST(BlockchainEvmBlockHeaderFieldsValidator, AcceptedAtVersionOne)
{
    using Record = BlockchainEvmBlockHeaderFields;
    auto evm = Record{};
    evm.set_version(1);
    const auto rows = std::vector<Row<Record>>{
        {"version 1", evm, ""},
        {"version 3", changed(evm, [](auto& r) { r.set_version(3); }),
         line<Record>(3, "undefined version(3)"), 0},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}
}  // namespace lumvex::protobuf::test
