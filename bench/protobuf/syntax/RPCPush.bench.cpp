// The push check against parsing the same bytes, in one run: a contact push
// of version 5 carrying a version-3 message event, as the RPC server sends
// its subscribers. The allocations counter (Counters.hpp) counts operator
// new calls per check; a passing push check makes none.

#include <benchmark/benchmark.h>

#include <string>

#include "lumvex/protobuf/ContactEvent.pb.h"
#include "lumvex/protobuf/RPCPush.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCPush.hpp"
#include "Counters.hpp"

namespace
{
using namespace lumvex::protobuf;

auto contact_push() -> RPCPush
{
    auto out = RPCPush{};
    out.set_version(5);
    out.set_type(RPCPUSH_CONTACT);
    out.set_id(std::string(32, 'p'));
    auto& event = *out.mutable_contactevent();
    event.set_version(3);
    event.set_id(std::string(32, 'e'));
    event.set_type(CONTACTEVENTTYPE_INCOMINGMESSAGE);
    event.set_timestamp(1'700'000'000);
    event.set_message("The invoice for March is attached.");

    return out;
}

auto BM_ContactPushParse(benchmark::State& state) -> void
{
    bench::run_parse(state, contact_push());
}

auto BM_ContactPushCheck(benchmark::State& state) -> void
{
    bench::run_check(state, contact_push(), [](const auto& r) {
        return check(lumvex::util::LogError(), r);
    });
}
}  // namespace

BENCHMARK(BM_ContactPushParse);
BENCHMARK(BM_ContactPushCheck);
