// A log call whose level is above the verbosity, against an empty loop over
// the same values in the same run.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "lumvex/util/Logger.hpp"
#include "lumvex/util/log/Buffer.hpp"

namespace
{
using namespace lumvex::util;

void EmptyLoop(benchmark::State& state)
{
    auto value = std::int64_t{0};

    for (auto _ : state) {
        benchmark::DoNotOptimize(++value);
        benchmark::ClobberMemory();
    }

    state.SetItemsProcessed(state.iterations());
}

void DisabledLogOneValue(benchmark::State& state)
{
    log::Buffer::SetVerbosity(0);
    auto value = std::int64_t{0};

    for (auto _ : state) {
        benchmark::DoNotOptimize(++value);
        LogDebug()("skipped").Flush();
        benchmark::ClobberMemory();
    }

    state.SetItemsProcessed(state.iterations());
}

void DisabledLogChain(benchmark::State& state)
{
    log::Buffer::SetVerbosity(0);
    auto value = std::int64_t{0};

    for (auto _ : state) {
        benchmark::DoNotOptimize(++value);
        LogTrace()(LVX_LOC)("value ")(value)(" of ")(state.max_iterations)
            .Flush();
        benchmark::ClobberMemory();
    }

    state.SetItemsProcessed(state.iterations());
}
}  // namespace

BENCHMARK(EmptyLoop);
BENCHMARK(DisabledLogOneValue);
BENCHMARK(DisabledLogChain);
