// The chain data: the first params::get of a process (which reads every
// built-in chain data file and builds every chain's data) and the first
// checkpoint query (which decodes every chain's checkpoints), against parsing
// the same files with Boost.JSON alone.

#include <benchmark/benchmark.h>

#include <boost/json.hpp>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "lumvex/blockchain/Types.hpp"
#include "lumvex/util/EmbeddedData.hpp"
#include "lumvex/v2/blockchain/params/ChainData.hpp"
#include "lumvex/v2/blockchain/params/ChainDataPrivate.hpp"
#include "lumvex/v2/blockchain/params/checkpoint/Checkpoint.hpp"

namespace
{
namespace params = lumvex::blockchain::params;
using lumvex::blockchain::Type;

auto files() -> std::vector<std::string_view>
{
    auto out = std::vector<std::string_view>{};
    lumvex_data::iterate_embedded_directory(
        params::builtin_folder_, [&](const auto& name) {
            out.emplace_back(lumvex_data::get_embedded_file(
                std::filesystem::path{params::builtin_folder_} / name));
        });

    return out;
}

// Runs once: only the first call of a process builds the data.
auto FirstGet(benchmark::State& state) -> void
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(&params::get(Type::Bitcoin));
    }
}
BENCHMARK(FirstGet)->Iterations(1)->Unit(benchmark::kMillisecond);

auto FirstCheckpointQuery(benchmark::State& state) -> void
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(&params::get(Type::Bitcoin).Genesis());
    }
}
BENCHMARK(FirstCheckpointQuery)->Iterations(1)->Unit(benchmark::kMillisecond);

auto RawParseOfTheFiles(benchmark::State& state) -> void
{
    const auto data = files();

    for (auto _ : state) {
        for (const auto bytes : data) {
            benchmark::DoNotOptimize(boost::json::parse(bytes));
        }
    }
}
BENCHMARK(RawParseOfTheFiles)->Unit(benchmark::kMillisecond);

auto ChainDataOfEveryChain(benchmark::State& state) -> void
{
    for (auto _ : state) {
        for (const auto chain : lumvex::blockchain::defined_chains()) {
            const auto data = params::ChainData{chain};
            benchmark::DoNotOptimize(data.Bip44Code());
        }
    }
}
BENCHMARK(ChainDataOfEveryChain)->Unit(benchmark::kMicrosecond);

auto LaterGet(benchmark::State& state) -> void
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(params::get(Type::Litecoin).Difficulty());
    }
}
BENCHMARK(LaterGet);
}  // namespace
