// Typed requests against the raw records, on the same data in one run:
// writing a send-payment request with Serialize against SerializeToArray of
// the record it writes (goal: within 2x), and building it from a checked
// record with the request maker against ParseFromArray plus the check.

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "lumvex/base/Amount.hpp"
#include "lumvex/protobuf/RPCCommand.pb.h"
#include "lumvex/rpc/message/request/SendPayment.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCCommand.hpp"
#include "lumvex/v2/rpc/message/Request.factory.hpp"

namespace
{
using namespace std::literals;

auto payment() -> const lumvex::rpc::message::request::SendPayment&
{
    static const std::string_view nyms[] = {
        "lv2Nym0000000000000000000000000000000000A"sv};
    static const auto out = lumvex::rpc::message::request::SendPayment{
        0,
        "lv2Account000000000000000000000000000000A"sv,
        "1BoatSLRHtKNngkdXEeobR76b53LETtpyT"sv,
        lumvex::base::Amount{150000},
        ""sv,
        "rent"sv,
        nyms};

    return out;
}

auto bytes() -> const std::string&
{
    static const auto out = [] {
        auto buffer = std::string{};
        (void)payment().Serialize(lumvex::util::writer(buffer));

        return buffer;
    }();

    return out;
}

auto BM_SendPaymentSerialize(benchmark::State& state) -> void
{
    auto buffer = std::string{};
    buffer.reserve(bytes().size());

    for (auto _ : state) {
        buffer.clear();
        benchmark::DoNotOptimize(
            payment().Serialize(lumvex::util::writer(buffer)));
    }

    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations()) *
        static_cast<std::int64_t>(bytes().size()));
}

auto BM_SendPaymentSerializeToArray(benchmark::State& state) -> void
{
    auto record = lumvex::protobuf::RPCCommand{};
    record.ParseFromString(bytes());
    auto buffer = std::vector<char>(bytes().size());

    for (auto _ : state) {
        benchmark::DoNotOptimize(record.SerializeToArray(
            buffer.data(), static_cast<int>(buffer.size())));
    }

    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations()) *
        static_cast<std::int64_t>(bytes().size()));
}

auto BM_SendPaymentParseAndCheck(benchmark::State& state) -> void
{
    for (auto _ : state) {
        auto record = lumvex::protobuf::RPCCommand{};
        record.ParseFromArray(bytes().data(), static_cast<int>(bytes().size()));
        benchmark::DoNotOptimize(
            lumvex::protobuf::check<lumvex::protobuf::RPCCommand>(
                lumvex::util::LogError(), record));
    }
}

auto BM_SendPaymentRequestMaker(benchmark::State& state) -> void
{
    auto alloc = lumvex::util::alloc::Strategy{};

    for (auto _ : state) {
        auto record = lumvex::protobuf::RPCCommand{};
        record.ParseFromArray(bytes().data(), static_cast<int>(bytes().size()));
        benchmark::DoNotOptimize(lumvex::factory::RPCRequest(record, alloc));
    }
}
}  // namespace

BENCHMARK(BM_SendPaymentSerialize);
BENCHMARK(BM_SendPaymentSerializeToArray);
BENCHMARK(BM_SendPaymentParseAndCheck);
BENCHMARK(BM_SendPaymentRequestMaker);
