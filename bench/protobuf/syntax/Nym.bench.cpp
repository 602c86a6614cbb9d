// The nym check against parsing the same bytes, in one run: a public nym
// whose active and revoked authorities each hold a master and a child
// credential in full, with their keys and signatures (the tests' own valid
// nym). The allocations counter (Counters.hpp) counts operator new calls
// per check.

#include <benchmark/benchmark.h>

#include "lumvex/protobuf/Nym.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/Nym.hpp"
#include "Counters.hpp"
#include "NymRecords.hpp"

namespace
{
auto BM_PublicNymParse(benchmark::State& state) -> void
{
    bench::run_parse(state, lumvex::protobuf::test::nym(1));
}

auto BM_PublicNymCheck(benchmark::State& state) -> void
{
    bench::run_check(state, lumvex::protobuf::test::nym(1), [](const auto& r) {
        return lumvex::protobuf::check(lumvex::util::LogError(), r);
    });
}
}  // namespace

BENCHMARK(BM_PublicNymParse);
BENCHMARK(BM_PublicNymCheck);
