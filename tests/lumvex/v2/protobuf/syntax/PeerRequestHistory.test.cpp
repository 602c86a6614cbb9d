#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "lumvex/protobuf/PeerEnums.pb.h"
#include "lumvex/protobuf/PeerRequestHistory.pb.h"
#include "lumvex/protobuf/PeerRequestWorkflow.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/PeerRequestHistory.hpp"
#include "lumvex/v2/protobuf/syntax/check/PeerRequestWorkflow.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto workflow(std::size_t requestSize, std::size_t replySize)
    -> PeerRequestWorkflow
{
    auto out = PeerRequestWorkflow{};
    out.set_version(1);
    out.set_requestid(std::string(requestSize, 'q'));
    out.set_replyid(std::string(replySize, 'r'));
    out.set_used(true);

    return out;
}

auto history(PeerRequestType type, int workflows) -> PeerRequestHistory
{
    auto out = PeerRequestHistory{};
    out.set_version(1);
    out.set_type(type);

    for (auto i = 0; i < workflows; ++i) {
        *out.add_workflow() = workflow(32, 32);
    }

    return out;
}
}  // namespace

TEST(PeerRequestHistoryValidator, TypesAndWorkflows)
{
    const auto rows = std::vector<Row<PeerRequestHistory>>{
        {"faucet history without workflows", history(PEERREQUEST_FAUCET, 0),
         ""},
        {"bailment history with three workflows",
         history(PEERREQUEST_BAILMENT, 3), ""},
        {"store-secret history", history(PEERREQUEST_STORESECRET, 1), ""},
        {"type 0", history(PEERREQUEST_ERROR, 1),
         line<PeerRequestHistory>(1, "Unsupported type.")},
        {"no type",
         changed(
             history(PEERREQUEST_FAUCET, 1), [](auto& r) { r.clear_type(); }),
         line<PeerRequestHistory>(1, "Unsupported type.")},
        {"verification history", history(PEERREQUEST_VERIFICATION, 0),
         line<PeerRequestHistory>(1, "Unsupported type.")},
        // The second workflow is refused by the gate; the third is never
        // looked at.
        {"second workflow of version 2",
         changed(
             history(PEERREQUEST_OUTBAILMENT, 3),
             [](auto& r) {
                 r.mutable_workflow(1)->set_version(2);
                 r.mutable_workflow(2)->set_requestid("short");
             }),
         "verify version 2 lumvex.protobuf.PeerRequestWorkflow failed: version "
         "outside allowed range [1, 1](2)",
         2, line<PeerRequestHistory>(1, "invalid workflow")},
        {"workflow with a 19-byte request id",
         changed(
             history(PEERREQUEST_CONNECTIONINFO, 2),
             [](auto& r) {
                 r.mutable_workflow(1)->set_requestid(std::string(19, 'q'));
             }),
         line<PeerRequestWorkflow>(1, "invalid requestid size(19)"), 2,
         line<PeerRequestHistory>(1, "invalid workflow")},
        {"version 2",
         changed(
             history(PEERREQUEST_FAUCET, 0), [](auto& r) { r.set_version(2); }),
         line<PeerRequestHistory>(2, "undefined version(2)"), 0},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}

TEST(PeerRequestHistoryValidator, VersionWithoutATableRowFailsOnlyWithWorkflows)
{
    const auto rows = std::vector<Row<PeerRequestHistory>>{
        {"version 2 under the version-1 rules, no workflows",
         changed(
             history(PEERREQUEST_FAUCET, 0), [](auto& r) { r.set_version(2); }),
         ""},
        {"version 2 under the version-1 rules, one workflow",
         changed(
             history(PEERREQUEST_FAUCET, 1), [](auto& r) { r.set_version(2); }),
         line<PeerRequestHistory>(
             2, "allowed workflow version not defined for version(2)")},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return version_1(record, util::LogError());
        });
    }
}

TEST(PeerRequestWorkflowValidator, IdentifierSizes)
{
    auto bare = PeerRequestWorkflow{};
    bare.set_version(1);
    const auto rows = std::vector<Row<PeerRequestWorkflow>>{
        {"empty ids", workflow(0, 0), ""},
        {"20 and 116 bytes", workflow(20, 116), ""},
        {"116 and 20 bytes", workflow(116, 20), ""},
        {"no ids", bare, ""},
        {"request id of 19 bytes", workflow(19, 32),
         line<PeerRequestWorkflow>(1, "invalid requestid size(19)")},
        {"request id of 117 bytes", workflow(117, 32),
         line<PeerRequestWorkflow>(1, "invalid requestid size(117)")},
        {"reply id of 19 bytes", workflow(32, 19),
         line<PeerRequestWorkflow>(1, "invalid replyid size(19)")},
        {"reply id of 117 bytes", workflow(0, 117),
         line<PeerRequestWorkflow>(1, "invalid replyid size(117)")},
        // The request id is examined first.
        {"both ids bad", workflow(1, 1),
         line<PeerRequestWorkflow>(1, "invalid requestid size(1)")},
        {"version 20",
         changed(workflow(32, 32), [](auto& r) { r.set_version(20); }),
         line<PeerRequestWorkflow>(20, "undefined version(20)"), 0},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}
}  // namespace lumvex::protobuf::test
