#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/Signature.pb.h"
#include "lumvex/protobuf/Verification.pb.h"
#include "lumvex/protobuf/VerificationItem.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/Verification.hpp"
#include "Records.hpp"
#include "Output.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto verification() -> Verification
{
    auto out = Verification{};
    out.set_version(1);
    *out.mutable_verifier() = identifier('v');
    *out.mutable_item() = verification_item(true);

    return out;
}
}  // namespace

TEST(VerificationValidator, VersionOne)
{
    const auto rows = std::vector<Row<Verification>>{
        {"valid", verification(), ""},
        {"no verifier and no item",
         changed(
             verification(),
             [](auto& r) {
                 r.clear_verifier();
                 r.clear_item();
             }),
         line<Verification>(1, "missing verifier")},
        {"verifier of version 2",
         changed(
             verification(),
             [](auto& r) { r.mutable_verifier()->set_version(2); }),
         "verify version 2 lumvex.protobuf.Identifier failed: version outside "
         "allowed range [1, 1](2)",
         2, line<Verification>(1, "invalid verifier")},
        {"no item", changed(verification(), [](auto& r) { r.clear_item(); }),
         line<Verification>(1, "missing item")},
        {"item without its id",
         changed(verification(), [](auto& r) { r.mutable_item()->clear_id(); }),
         line<VerificationItem>(1, "missing id"), 2,
         line<Verification>(1, "invalid item")},
        {"item of version 2",
         changed(
             verification(), [](auto& r) { r.mutable_item()->set_version(2); }),
         "verify version 2 lumvex.protobuf.VerificationItem failed: version "
         "outside allowed range [1, 1](2)",
         2, line<Verification>(1, "invalid item")},
        {"item signed in another role, innermost first",
         changed(
             verification(),
             [](auto& r) {
                 r.mutable_item()->mutable_sig()->set_role(SIGROLE_NYMIDSOURCE);
             }),
         line<Signature>(1, "incorrect role(3) specified (4)"), 3,
         line<VerificationItem>(1, "invalid sig")},
        {"version 2",
         changed(verification(), [](auto& r) { r.set_version(2); }),
         line<Verification>(2, "undefined version(2)"), 0},
    };

    expect_checked_rows(rows);

    expect_row(
        Row<Verification>{
            "version 2 under the version-1 rules",
            changed(verification(), [](auto& r) { r.set_version(2); }),
            line<Verification>(
                2, "allowed verifier version not defined for version(2)")},
        [](const auto& record) { return version_1(record, util::LogError()); });
}
}  // namespace lumvex::protobuf::test
