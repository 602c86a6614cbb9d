#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/HDPath.pb.h"
#include "lumvex/protobuf/Identifier.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/HDPath.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
TEST(HDPathValidator, VersionsOneAndTwo)
{
    const auto rows = std::vector<Row<HDPath>>{
        {"version 1", hd_path(1, 5), ""},
        {"version 1 without algorithm, 255 indices", hd_path(1, 255), ""},
        {"version 2", hd_path(2, 3), ""},
        {"version 2, no indices", hd_path(2, 0), ""},
        {"no seed", changed(hd_path(1, 1), [](auto& r) { r.clear_seed(); }),
         line<HDPath>(1, "missing seed")},
        {"256 indices", hd_path(1, 256), line<HDPath>(1, "path too long")},
        {"version 2 without algorithm",
         changed(hd_path(2, 1), [](auto& r) { r.clear_algorithm(); }),
         line<HDPath>(2, "missing algorithm")},
        // The seed's own report and dump come first.
        {"seed of version 2",
         changed(
             hd_path(1, 1), [](auto& r) { r.mutable_seed()->set_version(2); }),
         "verify version 2 lumvex.protobuf.Identifier failed: version outside "
         "allowed range [1, 1](2)",
         2, line<HDPath>(1, "invalid seed")},
        {"seed hash of 65 bytes",
         changed(
             hd_path(2, 1),
             [](auto& r) { r.mutable_seed()->set_hash(std::string(65, 'h')); }),
         "verify version 1 lumvex::protobuf::Identifier failed: hash too long",
         2, line<HDPath>(2, "invalid seed")},
        // A failing seed is reported before the depth.
        {"bad seed and too deep",
         changed(
             hd_path(1, 300),
             [](auto& r) { r.mutable_seed()->clear_version(); }),
         "missing version for lumvex.protobuf.Identifier", 2,
         line<HDPath>(1, "invalid seed")},
        {"version 3", changed(hd_path(2, 1), [](auto& r) { r.set_version(3); }),
         "verify version 3 lumvex::protobuf::HDPath failed: undefined "
         "version(3)",
         0},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}

TEST(HDPathValidator, ParentVersionWithoutARowRefusesTheSeed)
{
    // The version-1 rules run directly on a version the table has no row for.
    const auto row = Row<HDPath>{
        "version 3 under the version-1 rules",
        changed(hd_path(1, 1), [](auto& r) { r.set_version(3); }),
        "verify version 3 lumvex::protobuf::HDPath failed: allowed seed "
        "version "
        "not defined for version(3)"};

    expect_row(row, [](const auto& record) {
        return version_1(record, util::LogError());
    });
}

TEST(HDPathValidator, ReportsPointAtTheRuleAndNothingIsBuiltWhenSilent)
{
    auto badSeed = hd_path(1, 1);
    badSeed.mutable_seed()->set_hash(std::string(65, 'h'));
    auto output = Output{};
    EXPECT_FALSE(check(util::LogError(), hd_path(1, 256)));
    EXPECT_FALSE(check(util::LogError(), badSeed));
    EXPECT_FALSE(check(util::LogInsane(), hd_path(1, 256)));
    EXPECT_FALSE(check(util::LogInsane(), badSeed));
    const auto text = output.Text();
    // Each line names the validator file whose rule failed, the parent's
    // line about its child included.
    EXPECT_EQ(count(text, "HDPath.cpp: "), 2u) << text;
    EXPECT_EQ(count(text, "Identifier.cpp: "), 1u) << text;
    EXPECT_EQ(count(text, "Types.internal.hpp"), 0u) << text;
    EXPECT_EQ(count(text, "path too long"), 1u) << text;
}
}  // namespace lumvex::protobuf::test
