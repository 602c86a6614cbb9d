// The reply check against parsing the same bytes, in one run: version 5
// replies listing 1,000 nym ids and carrying 10,000 account events, and a
// version 2 reply carrying three nyms (the tests' own valid nym), and the
// nym list with its last id too short, refused with the logger off and on
// (the logged lines go to /dev/null). Each
// check runs once before the timed loop, so the allocations counter
// (Counters.hpp) shows what a check costs once the tables are built.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "lumvex/protobuf/AccountEvent.pb.h"
#include "lumvex/protobuf/RPCEnums.pb.h"
#include "lumvex/protobuf/RPCResponse.pb.h"
#include "lumvex/protobuf/RPCResult.pb.h"
#include "lumvex/protobuf/RPCResults.pb.h"
#include "lumvex/protobuf/RPCStatus.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCResponse.hpp"
#include "Counters.hpp"
#include "NymRecords.hpp"

namespace
{
namespace pb = lumvex::protobuf;

auto head(std::uint32_t version, pb::RPCCommandType type) -> pb::RPCResponse
{
    auto out = pb::RPCResponse{};
    out.set_version(version);
    out.set_cookie(std::string(32, 'c'));
    out.set_type(type);

    if (5u > version) {
        auto& status = *out.add_status();
        status.set_version(1);
        status.set_index(0);
        status.set_code(pb::RPCRESPONSE_SUCCESS);
    } else {
        auto& results = *out.add_results();
        results.set_version(1);
        results.set_index(0);
        auto& result = *results.add_result();
        result.set_version(1);
        result.set_code(pb::RPCRESPONSE_SUCCESS);
    }

    return out;
}

auto list_nyms() -> const pb::RPCResponse&
{
    static const auto out = [] {
        auto reply = head(5, pb::RPCCOMMAND_LISTNYMS);

        for (auto i = 0; i < 1'000; ++i) {
            auto id = std::string(48, 'n');
            id.replace(0, std::to_string(i).size(), std::to_string(i));
            reply.add_identifier(id);
        }

        return reply;
    }();

    return out;
}

auto account_activity() -> const pb::RPCResponse&
{
    static const auto out = [] {
        auto reply = head(5, pb::RPCCOMMAND_GETACCOUNTACTIVITY);

        for (auto i = 0; i < 10'000; ++i) {
            auto& event = *reply.add_accountevent();
            event.set_version(2);
            event.set_id(std::string(32, 'i'));
            event.set_type(pb::ACCOUNTEVENTTYPE_INCOMINGCHEQUE);
            event.set_contact(std::string(32, 'c'));
            event.set_workflow(std::string(32, 'w'));
            event.set_amount("100");
            event.set_timestamp(1'700'000'000 + i);
            event.set_memo("lunch");
            event.set_uuid(std::string(32, 'u'));
        }

        return reply;
    }();

    return out;
}

auto get_nym() -> const pb::RPCResponse&
{
    static const auto out = [] {
        auto reply = head(2, pb::RPCCOMMAND_GETNYM);

        for (auto i = 0; i < 3; ++i) {
            *reply.add_nym() = lumvex::protobuf::test::nym(1);
        }

        return reply;
    }();

    return out;
}

auto check_reply(const pb::RPCResponse& reply) -> bool
{
    return pb::check(lumvex::util::LogError(), reply);
}

auto run_check(benchmark::State& state, const pb::RPCResponse& reply) -> void
{
    check_reply(reply);
    bench::run_check(state, reply, check_reply);
}

auto BM_ReplyListNymsParse(benchmark::State& state) -> void
{
    bench::run_parse(state, list_nyms());
}

auto BM_ReplyListNymsCheck(benchmark::State& state) -> void
{
    run_check(state, list_nyms());
}

auto BM_ReplyAccountActivityParse(benchmark::State& state) -> void
{
    bench::run_parse(state, account_activity());
}

auto BM_ReplyAccountActivityCheck(benchmark::State& state) -> void
{
    run_check(state, account_activity());
}

auto BM_ReplyGetNymV2Parse(benchmark::State& state) -> void
{
    bench::run_parse(state, get_nym());
}

auto BM_ReplyGetNymV2Check(benchmark::State& state) -> void
{
    run_check(state, get_nym());
}
// The nym list whose last id is one byte short.
auto refused_list() -> pb::RPCResponse
{
    auto out = list_nyms();
    out.set_identifier(out.identifier_size() - 1, std::string(19, 'n'));

    return out;
}

auto BM_ReplyListNymsCheckFailingSilent(benchmark::State& state) -> void
{
    const auto record = refused_list();
    bench::run_check(state, record, [](const auto& r) {
        return pb::check(lumvex::util::LogInsane(), r);
    });
}

auto BM_ReplyListNymsCheckFailingLogged(benchmark::State& state) -> void
{
    const auto record = refused_list();
    const auto out = ::dup(STDOUT_FILENO);
    const auto err = ::dup(STDERR_FILENO);
    const auto null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    bench::run_check(state, record, check_reply);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(err, STDERR_FILENO);
    ::close(null);
    ::close(out);
    ::close(err);
}
}  // namespace

BENCHMARK(BM_ReplyListNymsParse);
BENCHMARK(BM_ReplyListNymsCheck);
BENCHMARK(BM_ReplyAccountActivityParse);
BENCHMARK(BM_ReplyAccountActivityCheck);
BENCHMARK(BM_ReplyGetNymV2Parse);
BENCHMARK(BM_ReplyGetNymV2Check);
BENCHMARK(BM_ReplyListNymsCheckFailingSilent);
BENCHMARK(BM_ReplyListNymsCheckFailingLogged);
