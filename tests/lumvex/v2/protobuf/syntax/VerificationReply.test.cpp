#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/Verification.pb.h"
#include "lumvex/protobuf/VerificationItem.pb.h"
#include "lumvex/protobuf/VerificationReply.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/VerificationReply.hpp"
#include "Records.hpp"
#include "Output.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto reply() -> VerificationReply
{
    auto out = VerificationReply{};
    out.set_version(4);
    auto& response = *out.mutable_response();
    response.set_version(1);
    *response.mutable_verifier() = identifier('v');
    *response.mutable_item() = verification_item(true);

    return out;
}
}  // namespace

TEST(VerificationReplyValidator, VersionFour)
{
    using Reply = VerificationReply;
    auto rows = std::vector<Row<Reply>>{
        {"valid", reply(), ""},
        {"no response", changed(reply(), [](auto& r) { r.clear_response(); }),
         ""},
        {"response of version 2",
         changed(
             reply(), [](auto& r) { r.mutable_response()->set_version(2); }),
         "verify version 2 lumvex.protobuf.Verification failed: version "
         "outside "
         "allowed range [1, 1](2)",
         2, line<Reply>(4, "invalid response")},
        {"response whose item has no id, innermost first",
         changed(
             reply(),
             [](auto& r) { r.mutable_response()->mutable_item()->clear_id(); }),
         line<VerificationItem>(1, "missing id"), 3,
         line<Verification>(1, "invalid item")},
        {"response without verifier",
         changed(
             reply(), [](auto& r) { r.mutable_response()->clear_verifier(); }),
         line<Verification>(1, "missing verifier"), 2,
         line<Reply>(4, "invalid response")},
    };

    for (const auto v : {1u, 2u, 3u, 5u, 20u}) {
        rows.push_back(
            {"version " + std::to_string(v),
             changed(reply(), [&](auto& r) { r.set_version(v); }),
             line<Reply>(v, "undefined version(" + std::to_string(v) + ")"),
             0});
    }

    expect_checked_rows(rows);

    expect_row(
        Row<Reply>{
            "version 5 under the version-4 rules",
            changed(reply(), [](auto& r) { r.set_version(5); }),
            line<Reply>(
                5, "allowed response version not defined for version(5)")},
        [](const auto& record) { return version_4(record, util::LogError()); });
}
}  // namespace lumvex::protobuf::test
