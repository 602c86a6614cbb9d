// The first reply checks of a process on eight threads at once: the reply's
// name, the names of the records it reaches and the allowed-version tables
// are first built while the threads use them.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "lumvex/protobuf/RPCEnums.pb.h"
#include "lumvex/protobuf/RPCResponse.pb.h"
#include "lumvex/protobuf/RPCResult.pb.h"
#include "lumvex/protobuf/RPCResults.pb.h"
#include "lumvex/protobuf/RPCStatus.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCResponse.hpp"
#include "Output.hpp"

namespace lumvex::protobuf::test
{
namespace
{
struct Replies
{
    std::vector<RPCResponse> good_{};
    std::vector<RPCResponse> bad_{};
};

auto reply(std::uint32_t version, RPCCommandType type) -> RPCResponse
{
    auto out = RPCResponse{};
    out.set_version(version);
    out.set_cookie(std::string(32, 'c'));
    out.set_type(type);

    if (5u > version) {
        auto& status = *out.add_status();
        status.set_version(1);
        status.set_index(0);
        status.set_code(RPCRESPONSE_SUCCESS);
    } else {
        auto& results = *out.add_results();
        results.set_version(1);
        results.set_index(0);
        auto& result = *results.add_result();
        result.set_version(1);
        result.set_code(RPCRESPONSE_SUCCESS);
    }

    return out;
}

auto replies() -> Replies
{
    auto out = Replies{};
    auto nyms = reply(5, RPCCOMMAND_LISTNYMS);
    nyms.add_identifier(std::string(32, 'n'));
    out.good_.push_back(nyms);
    auto accounts = reply(4, RPCCOMMAND_LISTACCOUNTS);
    accounts.add_identifier(std::string(32, 'a'));
    out.good_.push_back(accounts);
    auto amount = reply(7, RPCCOMMAND_AMOUNTTOSTRING);
    amount.set_string_value("1.5");
    out.good_.push_back(amount);

    // A result outside its window, a status in a version 5 reply, a type
    // without a row, an undefined version.
    auto refused = reply(6, RPCCOMMAND_ADDCLAIM);
    refused.mutable_results(0)->mutable_result(0)->set_version(2);
    out.bad_.push_back(refused);
    auto status = reply(5, RPCCOMMAND_ADDCLAIM);
    status.add_status()->set_version(1);
    out.bad_.push_back(status);
    out.bad_.push_back(reply(5, RPCCOMMAND_ERROR));
    out.bad_.push_back(reply(8, RPCCOMMAND_LISTNYMS));

    return out;
}

// True when every good reply passes and every bad one fails.
auto check_all(const Replies& records) -> bool
{
    const auto& log = util::LogError();
    auto out = true;

    for (const auto& record : records.good_) {
        out = check(log, record) && out;
    }

    for (const auto& record : records.bad_) {
        out = (false == check(log, record)) && out;
    }

    return out;
}
}  // namespace

TEST(ValidatorThreads, RepliesFirstChecksRunOnEightThreadsAtOnce)
{
    constexpr auto threads = 8;
    const auto records = replies();
    auto start = std::latch{threads};
    auto passed = std::atomic<int>{0};
    auto output = Output{};
    auto workers = std::vector<std::jthread>{};

    for (auto i = 0; i < threads; ++i) {
        workers.emplace_back([&] {
            start.arrive_and_wait();

            if (check_all(records)) { ++passed; }
        });
    }

    workers.clear();
    EXPECT_EQ(passed.load(), threads);
    const auto text = output.Text();
    const auto name = std::string{" lumvex::protobuf::RPCResponse failed: "};
    EXPECT_EQ(count(text, "verify version 6" + name + "invalid results\n"), 8u);
    EXPECT_EQ(
        count(
            text, "verify version 1 lumvex::protobuf::RPCResults failed: "
                  "invalid result\n"),
        8u);
    EXPECT_EQ(
        count(text, "verify version 5" + name + "unexpected status present\n"),
        8u);
    EXPECT_EQ(
        count(text, "verify version 5" + name + "undefined version(5)\n"), 8u);
    EXPECT_EQ(
        count(text, "verify version 8" + name + "undefined version(8)\n"), 8u);
}
}  // namespace lumvex::protobuf::test
