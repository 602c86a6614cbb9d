#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "lumvex/protobuf/RPCEnums.pb.h"
#include "lumvex/protobuf/RPCResult.pb.h"
#include "lumvex/protobuf/RPCResults.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCResult.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCResults.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto code(RPCResponseCode value, std::uint32_t version = 1) -> RPCResult
{
    auto out = RPCResult{};
    out.set_version(version);
    out.set_code(value);

    return out;
}

auto task(std::size_t size) -> RPCResult
{
    auto out = RPCResult{};
    out.set_version(1);
    out.set_task_id(std::string(size, 't'));

    return out;
}

auto results(std::vector<RPCResult> entries) -> RPCResults
{
    auto out = RPCResults{};
    out.set_version(1);
    out.set_index(3);

    for (auto& entry : entries) { *out.add_result() = std::move(entry); }

    return out;
}
}  // namespace

TEST(RPCResultValidator, CodesAndTaskIds)
{
    const auto head = [](std::string_view text) {
        return line<RPCResult>(1, text);
    };
    auto nothing = RPCResult{};
    nothing.set_version(1);
    const auto rows = std::vector<Row<RPCResult>>{
        {"invalid", code(RPCRESPONSE_INVALID), ""},
        {"success", code(RPCRESPONSE_SUCCESS), ""},
        {"blockchain error", code(RPCRESPONSE_BLOCKCHAIN_ERROR), ""},
        {"unimplemented", code(RPCRESPONSE_UNIMPLEMENTED), ""},
        {"error", code(RPCRESPONSE_ERROR), ""},
        {"neither member", nothing, head("missing result")},
        {"empty task id", task(0), head("missing task_id")},
        {"task id of 19", task(19), head("invalid task_id size(19)")},
        {"task id of 20", task(20), ""},
        {"task id of 116", task(116), ""},
        {"task id of 117", task(117), head("invalid task_id size(117)")},
        {"version 2", code(RPCRESPONSE_SUCCESS, 2),
         line<RPCResult>(2, "undefined version(2)"), 0u},
        {"version 20", code(RPCRESPONSE_SUCCESS, 20),
         line<RPCResult>(20, "undefined version(20)"), 0u},
    };
    expect_checked_rows(rows);
}

// The code enumeration is closed: a value it lacks, read from the wire, is
// kept aside and the result holds nothing.
TEST(RPCResultValidator, UnknownCodesOnTheWire)
{
    auto rows = std::vector<Row<RPCResult>>{};

    for (const auto value : {33, 253, 256}) {
        auto wire = std::string{"\x08\x01\x10", 3};  // version 1, code

        for (auto rest = value;; rest >>= 7) {
            if (rest < 0x80) {
                wire += static_cast<char>(rest);
                break;
            }

            wire += static_cast<char>((rest & 0x7f) | 0x80);
        }

        auto parsed = RPCResult{};
        ASSERT_TRUE(parsed.ParseFromString(wire));
        EXPECT_EQ(parsed.result_case(), RPCResult::RESULT_NOT_SET);
        rows.push_back(
            {"code " + std::to_string(value), parsed,
             line<RPCResult>(1, "missing result")});
    }

    expect_checked_rows(rows);
}

TEST(RPCResultsValidator, EachResultThroughItsGate)
{
    auto empty = results({});
    empty.set_index(4'000'000'000u);
    auto later = results({code(RPCRESPONSE_SUCCESS)});
    later.set_version(2);
    const auto rows = std::vector<Row<RPCResults>>{
        {"no result", empty, ""},
        {"codes and tasks",
         results(
             {code(RPCRESPONSE_SUCCESS), task(32), code(RPCRESPONSE_QUEUED)}),
         ""},
        {"result of version 2", results({code(RPCRESPONSE_SUCCESS, 2)}),
         outside_range("RPCResult", 2, "[1, 1]"), 2u,
         line<RPCResults>(1, "invalid result")},
        {"result without a version",
         changed(
             results({code(RPCRESPONSE_SUCCESS)}),
             [](auto& r) { r.mutable_result(0)->clear_version(); }),
         "missing version for lumvex.protobuf.RPCResult", 2u,
         line<RPCResults>(1, "invalid result")},
        // The first refused entry ends the check: one report of a result.
        {"first bad entry", results({task(3), task(4)}),
         line<RPCResult>(1, "invalid task_id size(3)"), 2u,
         line<RPCResults>(1, "invalid result")},
        {"version 2", later, line<RPCResults>(2, "undefined version(2)"), 0u},
    };
    expect_checked_rows(rows);

    auto output = Output{};
    EXPECT_FALSE(check(util::LogError(), results({task(3), task(4)})));
    EXPECT_EQ(count(output.Text(), "invalid task_id size"), 1u)
        << output.Text();
}

// Called directly under a version its table has no row for.
TEST(RPCResultsValidator, TableMissNamesTheVersion)
{
    auto record = results({code(RPCRESPONSE_SUCCESS)});
    record.set_version(2);
    auto output = Output{};
    EXPECT_FALSE(version_1(record, util::LogError()));
    EXPECT_NE(
        output.Text().find(
            line<RPCResults>(
                2, "allowed result version not defined for version(2)") +
            "\n"),
        std::string::npos)
        << output.Text();

    // Without entries the table is not consulted.
    auto empty = results({});
    empty.set_version(2);
    auto quiet = Output{};
    EXPECT_TRUE(version_1(empty, util::LogError()));
    EXPECT_TRUE(quiet.Text().empty());
}
}  // namespace lumvex::protobuf::test
