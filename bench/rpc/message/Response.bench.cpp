// Typed responses against the raw records, on the same data in one run: the
// version-5 reply carrying 10,000 account events built from its bytes by the
// response maker against ParseFromArray plus the reply check (goal: within
// 2x), and written back to bytes through the typed Serialize against
// SerializeToArray of the record it writes (goal: within 2x).

#include <benchmark/benchmark.h>

#include <google/protobuf/arena.h>

#include <cstdint>
#include <memory_resource>
#include <string>
#include <vector>

#include "lumvex/protobuf/AccountEvent.pb.h"
#include "lumvex/protobuf/RPCEnums.pb.h"
#include "lumvex/protobuf/RPCResponse.pb.h"
#include "lumvex/protobuf/RPCResult.pb.h"
#include "lumvex/protobuf/RPCResults.pb.h"
#include "lumvex/rpc/message/Response.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCResponse.hpp"
#include "lumvex/v2/rpc/message/Response.factory.hpp"

namespace
{
namespace pb = lumvex::protobuf;

auto account_activity() -> const pb::RPCResponse&
{
    static const auto out = [] {
        auto reply = pb::RPCResponse{};
        reply.set_version(5);
        reply.set_cookie(std::string(20, 'c'));
        reply.set_type(pb::RPCCOMMAND_GETACCOUNTACTIVITY);
        reply.set_session(0);
        auto& results = *reply.add_results();
        results.set_version(1);
        results.set_index(0);
        auto& result = *results.add_result();
        result.set_version(1);
        result.set_code(pb::RPCRESPONSE_SUCCESS);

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

auto bytes() -> const std::string&
{
    static const auto out = account_activity().SerializeAsString();

    return out;
}

auto reply() -> const lumvex::rpc::message::Response&
{
    static const auto out = [] {
        auto alloc = lumvex::util::alloc::Strategy{};

        return lumvex::factory::RPCResponse(bytes(), alloc);
    }();

    return out;
}

auto BM_ActivityReplyFactory(benchmark::State& state) -> void
{
    auto alloc = lumvex::util::alloc::Strategy{};

    if (reply().Type() !=
        lumvex::rpc::message::CommandType::get_account_activity) {
        state.SkipWithError("the reply was refused");

        return;
    }

    for (auto _ : state) {
        benchmark::DoNotOptimize(lumvex::factory::RPCResponse(bytes(), alloc));
    }
}

// The same on a resource of its own, as a reader that keeps the reply for a
// while would give it: one monotonic buffer per reply.
auto BM_ActivityReplyFactoryMonotonic(benchmark::State& state) -> void
{
    for (auto _ : state) {
        auto resource = std::pmr::monotonic_buffer_resource{};
        auto alloc = lumvex::util::alloc::Strategy{&resource, &resource};
        benchmark::DoNotOptimize(lumvex::factory::RPCResponse(bytes(), alloc));
    }
}

auto BM_ActivityReplyParseAndCheck(benchmark::State& state) -> void
{
    for (auto _ : state) {
        auto record = pb::RPCResponse{};
        record.ParseFromArray(bytes().data(), static_cast<int>(bytes().size()));
        benchmark::DoNotOptimize(
            pb::check<pb::RPCResponse>(lumvex::util::LogError(), record));
    }
}

auto BM_ActivityReplySerialize(benchmark::State& state) -> void
{
    auto buffer = std::vector<char>(bytes().size());

    for (auto _ : state) {
        auto record = pb::RPCResponse{};
        benchmark::DoNotOptimize(reply().Serialize(record));
        benchmark::DoNotOptimize(record.SerializeToArray(
            buffer.data(), static_cast<int>(buffer.size())));
    }
}

// The same with the record on an arena, as protobuf advises for a large
// record that lives only to be written.
auto BM_ActivityReplySerializeArena(benchmark::State& state) -> void
{
    auto buffer = std::vector<char>(bytes().size());

    for (auto _ : state) {
        auto arena = google::protobuf::Arena{};
        auto* record = google::protobuf::Arena::Create<pb::RPCResponse>(&arena);
        benchmark::DoNotOptimize(reply().Serialize(*record));
        benchmark::DoNotOptimize(record->SerializeToArray(
            buffer.data(), static_cast<int>(buffer.size())));
    }
}

auto BM_ActivityReplySerializeToArray(benchmark::State& state) -> void
{
    auto buffer = std::vector<char>(bytes().size());

    for (auto _ : state) {
        benchmark::DoNotOptimize(account_activity().SerializeToArray(
            buffer.data(), static_cast<int>(buffer.size())));
    }
}
}  // namespace

BENCHMARK(BM_ActivityReplyFactory);
BENCHMARK(BM_ActivityReplyFactoryMonotonic);
BENCHMARK(BM_ActivityReplyParseAndCheck);
BENCHMARK(BM_ActivityReplySerialize);
BENCHMARK(BM_ActivityReplySerializeArena);
BENCHMARK(BM_ActivityReplySerializeToArray);
