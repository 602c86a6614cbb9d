#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/BlockchainAccountBirthDate.pb.h"
#include "lumvex/v2/protobuf/syntax/check/BlockchainAccountBirthDate.hpp"
#include "lumvex/util/Logger.hpp"
#include "BlockchainRecords.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
TEST(BlockchainAccountBirthDateValidator, SubchainAndHeight)
{
    using Record = BlockchainAccountBirthDate;
    const auto date = [](std::uint32_t subchain, std::int64_t height = 0) {
        auto out = Record{};
        out.set_version(1);
        out.set_subchain(subchain);
        out.set_height(height);

        return out;
    };
    auto rows = std::vector<Row<Record>>{};

    for (const auto subchain : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 255u}) {
        rows.push_back(
            {"subchain " + std::to_string(subchain), date(subchain), ""});
    }

    // 257 is not read as its low byte.
    for (const auto subchain : {0u, 9u, 254u, 256u, 257u}) {
        rows.push_back(
            {"subchain " + std::to_string(subchain), date(subchain),
             line<Record>(1, "invalid subchain")});
    }

    rows.insert(
        rows.end(),
        {
            {"no subchain",
             changed(date(1), [](auto& r) { r.clear_subchain(); }),
             line<Record>(1, "invalid subchain")},
            {"no height", changed(date(1), [](auto& r) { r.clear_height(); }),
             ""},
            {"height -1", date(1, -1), line<Record>(1, "invalid height")},
            {"bad subchain and height report the subchain", date(0, -1),
             line<Record>(1, "invalid subchain")},
            {"version 2", changed(date(1), [](auto& r) { r.set_version(2); }),
             line<Record>(2, "undefined version(2)"), 0},
        });

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}
}  // namespace lumvex::protobuf::test
