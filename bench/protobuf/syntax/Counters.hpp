#pragma once

// What the validator benchmarks share: the number of operator new calls
// made so far (operator new is replaced in Validators.bench.cpp), and the
// two loops they time, a check and a parse of the same record.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace bench
{
auto allocations() noexcept -> std::atomic<std::size_t>&;

// Runs the check; the counters tell the operator new calls per check and
// whether the record passed.
template <typename Record, typename Check>
auto run_check(benchmark::State& state, const Record& record, Check&& check)
    -> void
{
    auto passed = true;
    const auto before = allocations().load();

    for (auto _ : state) {
        passed = check(record);
        benchmark::DoNotOptimize(passed);
    }

    state.counters["allocations"] = benchmark::Counter(
        static_cast<double>(allocations().load() - before),
        benchmark::Counter::kAvgIterations);
    state.counters["passed"] = passed ? 1.0 : 0.0;
}

// Parses the record's bytes into one reused record.
template <typename Record>
auto run_parse(benchmark::State& state, const Record& record) -> void
{
    const auto bytes = record.SerializeAsString();
    auto parsed = Record{};

    for (auto _ : state) {
        benchmark::DoNotOptimize(parsed.ParseFromString(bytes));
    }

    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
}  // namespace bench
