#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/ChildCredentialParameters.pb.h"
#include "lumvex/protobuf/Identifier.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/ChildCredentialParameters.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto child_parameters(std::uint32_t version) -> ChildCredentialParameters
{
    auto out = ChildCredentialParameters{};
    out.set_version(version);
    *out.mutable_masterid() = identifier('m');

    return out;
}
}  // namespace

TEST(ChildCredentialParametersValidator, VersionOne)
{
    const auto rows = std::vector<Row<ChildCredentialParameters>>{
        {"version 1", child_parameters(1), ""},
        {"no master",
         changed(child_parameters(1), [](auto& r) { r.clear_masterid(); }),
         line<ChildCredentialParameters>(1, "missing masterid")},
        // The master identifier's own report and dump come first.
        {"master identifier of version 2",
         changed(
             child_parameters(1),
             [](auto& r) { r.mutable_masterid()->set_version(2); }),
         "verify version 2 lumvex.protobuf.Identifier failed: version outside "
         "allowed range [1, 1](2)",
         2, line<ChildCredentialParameters>(1, "invalid masterid")},
        {"master hash of 65 bytes",
         changed(
             child_parameters(1),
             [](auto& r) {
                 r.mutable_masterid()->set_hash(std::string(65, 'h'));
             }),
         "verify version 1 lumvex::protobuf::Identifier failed: hash too long",
         2, line<ChildCredentialParameters>(1, "invalid masterid")},
        // Later versions never reach the rules, whatever the master holds.
        {"version 2",
         changed(child_parameters(1), [](auto& r) { r.set_version(2); }),
         line<ChildCredentialParameters>(2, "undefined version(2)"), 0},
        {"version 20 without master",
         changed(
             child_parameters(1),
             [](auto& r) {
                 r.set_version(20);
                 r.clear_masterid();
             }),
         line<ChildCredentialParameters>(20, "undefined version(20)"), 0},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}

TEST(
    ChildCredentialParametersValidator,
    ParentVersionWithoutARowRefusesTheMaster)
{
    const auto row = Row<ChildCredentialParameters>{
        "version 2 under the version-1 rules",
        changed(child_parameters(1), [](auto& r) { r.set_version(2); }),
        line<ChildCredentialParameters>(
            2, "allowed masterid version not defined for version(2)")};

    expect_row(row, [](const auto& record) {
        return version_1(record, util::LogError());
    });
}
}  // namespace lumvex::protobuf::test
