#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "lumvex/protobuf/OutBailmentReply.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/OutBailmentReply.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto reply(std::uint32_t version) -> OutBailmentReply
{
    auto out = OutBailmentReply{};
    out.set_version(version);
    out.set_instructions("");

    return out;
}
}  // namespace

TEST(OutBailmentReplyValidator, InstructionsMayBeEmptyButNotAbsent)
{
    const auto none = [](std::uint32_t v) {
        return changed(reply(v), [](auto& r) { r.clear_instructions(); });
    };
    const auto rows = std::vector<Row<OutBailmentReply>>{
        {"v1 empty instructions", reply(1), ""},
        {"v3 instructions",
         changed(
             reply(3),
             [](auto& r) {
                 r.set_instructions(
                     "send to 1BoatSLRHtKNngkdXEeobR76b53LETtpyT");
             }),
         ""},
        {"v1 none", none(1), line<OutBailmentReply>(1, "missing instructions")},
        {"v4 none", none(4), line<OutBailmentReply>(4, "missing instructions")},
        {"version 5", reply(5),
         line<OutBailmentReply>(5, "undefined version(5)"), 0},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}
}  // namespace lumvex::protobuf::test
