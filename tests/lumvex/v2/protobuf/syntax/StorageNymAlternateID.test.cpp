#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/StorageNymAlternateID.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageNymAlternateID.hpp"
#include "Records.hpp"
#include "Output.hpp"

namespace lumvex::protobuf::test
{
namespace
{
constexpr auto identifier_window =
    "verify version 2 lumvex.protobuf.Identifier failed: version outside "
    "allowed range [1, 1](2)";

auto alternate_id() -> StorageNymAlternateID
{
    auto out = StorageNymAlternateID{};
    out.set_version(1);
    *out.mutable_main() = identifier('m');
    *out.add_alternate() = identifier('a');
    *out.add_alternate() = identifier('b');

    return out;
}
}  // namespace

TEST(StorageNymAlternateIDValidator, VersionOne)
{
    const auto rows = std::vector<Row<StorageNymAlternateID>>{
        {"valid", alternate_id(), ""},
        {"main alone",
         changed(alternate_id(), [](auto& r) { r.clear_alternate(); }), ""},
        {"no main", changed(alternate_id(), [](auto& r) { r.clear_main(); }),
         line<StorageNymAlternateID>(1, "missing main")},
        {"no main is reported before a bad alternate",
         changed(
             alternate_id(),
             [](auto& r) {
                 r.clear_main();
                 r.mutable_alternate(0)->set_version(2);
             }),
         line<StorageNymAlternateID>(1, "missing main")},
        {"main of version 2",
         changed(
             alternate_id(), [](auto& r) { r.mutable_main()->set_version(2); }),
         identifier_window, 2, line<StorageNymAlternateID>(1, "invalid main")},
        {"second alternate of version 2",
         changed(
             alternate_id(),
             [](auto& r) { r.mutable_alternate(1)->set_version(2); }),
         identifier_window, 2,
         line<StorageNymAlternateID>(1, "invalid alternate")},
        {"version 2",
         changed(alternate_id(), [](auto& r) { r.set_version(2); }),
         line<StorageNymAlternateID>(2, "undefined version(2)"), 0},
        {"version 20",
         changed(alternate_id(), [](auto& r) { r.set_version(20); }),
         line<StorageNymAlternateID>(20, "undefined version(20)"), 0},
    };

    expect_checked_rows(rows);
}

TEST(StorageNymAlternateIDValidator, AVersionWithoutATableRowFailsItsChild)
{
    expect_row(
        Row<StorageNymAlternateID>{
            "version 3 under the version-1 rules",
            changed(alternate_id(), [](auto& r) { r.set_version(3); }),
            line<StorageNymAlternateID>(
                3, "allowed main version not defined for version(3)")},
        [](const auto& record) { return version_1(record, util::LogError()); });
}
}  // namespace lumvex::protobuf::test
