// The first command checks of a process on eight threads at once: the
// command's record name, the allowed-version tables and the names of the
// child records they reach are first built while the threads use them.

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "lumvex/protobuf/RPCCommand.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCCommand.hpp"
#include "Output.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto command(std::uint32_t version, RPCCommandType type) -> RPCCommand
{
    auto out = RPCCommand{};
    out.set_version(version);
    out.set_cookie(std::string(20, 'k'));
    out.set_type(type);

    return out;
}

struct Commands
{
    std::vector<RPCCommand> good_{};
    std::vector<RPCCommand> bad_{};
};

auto commands() -> Commands
{
    auto out = Commands{};
    out.good_.push_back(command(5, RPCCOMMAND_LISTNYMS));
    auto payment = command(5, RPCCOMMAND_SENDPAYMENT);
    auto& sendpayment = *payment.mutable_sendpayment();
    sendpayment.set_version(1);
    sendpayment.set_type(PAYMENTTYPE_BLOCKCHAIN);
    sendpayment.set_sourceaccount(std::string(20, 's'));
    out.good_.push_back(payment);
    auto rename = command(2, RPCCOMMAND_RENAMEACCOUNT);
    auto& modify = *rename.add_modifyaccount();
    modify.set_version(1);
    modify.set_accountid(std::string(20, 'a'));
    out.good_.push_back(rename);
    auto amount = command(3, RPCCOMMAND_STRINGTOAMOUNT);
    amount.set_unit(std::string(20, 'u'));
    amount.set_param("1.5");
    amount.set_integer_param(0);
    out.good_.push_back(amount);
    out.good_.push_back(command(4, RPCCOMMAND_STOPBLOCKCHAIN));

    // A child outside its window, a session, an undefined version, a type
    // the version does not know.
    auto refused = payment;
    refused.mutable_sendpayment()->set_version(2);
    out.bad_.push_back(refused);
    auto session = command(6, RPCCOMMAND_LISTNYMS);
    session.set_session(-1);
    out.bad_.push_back(session);
    out.bad_.push_back(command(9, RPCCOMMAND_LISTNYMS));
    out.bad_.push_back(command(1, RPCCOMMAND_RENAMEACCOUNT));

    return out;
}

// True when every good command passes and every bad one fails, each in
// every thread.
auto check_all(const Commands& commands) -> bool
{
    const auto& log = util::LogError();
    auto out = true;

    for (const auto& record : commands.good_) {
        out = check(log, record) && out;
    }

    for (const auto& record : commands.bad_) {
        out = (false == check(log, record)) && out;
    }

    // A rename under version 1 has no row in its table.
    auto rename = commands.good_.at(2);
    rename.set_version(1);

    return (false == version_2(rename, log)) && out;
}
}  // namespace

TEST(ValidatorThreads, CommandsFirstChecksRunOnEightThreadsAtOnce)
{
    constexpr auto threads = 8;
    const auto records = commands();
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
    const auto name = std::string{" lumvex::protobuf::RPCCommand failed: "};
    EXPECT_EQ(
        count(text, "verify version 5" + name + "invalid sendpayment\n"), 8u);
    EXPECT_EQ(count(text, "verify version 6" + name + "invalid session\n"), 8u);
    EXPECT_EQ(
        count(text, "verify version 9" + name + "undefined version(9)\n"), 8u);
    EXPECT_EQ(count(text, "verify version 1" + name + "invalid type\n"), 8u);
    EXPECT_EQ(
        count(
            text, "verify version 1" + name +
                      "allowed modifyaccount version not defined for "
                      "version(1)\n"),
        8u);
}
}  // namespace lumvex::protobuf::test
