#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/Bailment.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/Bailment.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto bailment(std::uint32_t version) -> Bailment
{
    auto out = Bailment{};
    out.set_version(version);
    *out.mutable_unitid() = identifier('u');
    *out.mutable_serverid() = identifier('s');

    return out;
}
}  // namespace

TEST(BailmentValidator, UnitAndServer)
{
    using Record = Bailment;
    auto rows = std::vector<Row<Record>>{};

    // Versions 2 to 4 are checked as version 1.
    for (const auto v : {1u, 2u, 3u, 4u}) {
        rows.insert(
            rows.end(),
            {
                {"a bailment", bailment(v), ""},
                {"no identifiers",
                 changed(
                     bailment(v),
                     [](auto& r) {
                         r.clear_unitid();
                         r.clear_serverid();
                     }),
                 line<Record>(v, "missing unitid")},
                {"unit of version 2",
                 changed(
                     bailment(v),
                     [](auto& r) { r.mutable_unitid()->set_version(2); }),
                 "verify version 2 lumvex.protobuf.Identifier failed: version "
                 "outside "
                 "allowed range [1, 1](2)",
                 2, line<Record>(v, "invalid unitid")},
                {"no server",
                 changed(bailment(v), [](auto& r) { r.clear_serverid(); }),
                 line<Record>(v, "missing serverid")},
                {"server hash of 65 bytes",
                 changed(
                     bailment(v),
                     [](auto& r) {
                         r.mutable_serverid()->set_hash(std::string(65, 'h'));
                     }),
                 "verify version 1 lumvex::protobuf::Identifier failed: hash "
                 "too long",
                 2, line<Record>(v, "invalid serverid")},
            });
    }

    rows.push_back(
        {"version 5", bailment(5), line<Record>(5, "undefined version(5)"), 0});

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}

TEST(BailmentValidator, VersionWithoutARowRefusesTheUnit)
{
    const auto row = Row<Bailment>{
        "version 5 under the version-1 rules", bailment(5),
        line<Bailment>(5, "allowed unitid version not defined for version(5)")};

    expect_row(row, [](const auto& record) {
        return version_1(record, util::LogError());
    });
}
}  // namespace lumvex::protobuf::test
