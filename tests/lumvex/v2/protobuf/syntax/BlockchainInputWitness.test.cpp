#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/BlockchainInputWitness.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainInputWitness.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
TEST(BlockchainInputWitnessValidator, AnyItemsAtVersionOne)
{
    using Record = BlockchainInputWitness;
    auto witness = Record{};
    witness.set_version(1);
    const auto rows = std::vector<Row<Record>>{
        {"no items", witness, ""},
        {"items of any size",
         changed(
             witness,
             [](auto& r) {
                 r.add_item("");
                 r.add_item(std::string(10'000, 'w'));
             }),
         ""},
        {"version 3", changed(witness, [](auto& r) { r.set_version(3); }),
         line<Record>(3, "undefined version(3)"), 0},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}
}  // namespace lumvex::protobuf::test
