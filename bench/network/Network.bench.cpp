// The process network's whole life (build, Init, Shutdown, Stop, destroy)
// and its stop alone, against creating and terminating a bare libzmq
// context, in one run.

#include <benchmark/benchmark.h>
#include <zmq.h>

#include <optional>

#include "lumvex/api/Network.hpp"
#include "lumvex/api/Options.hpp"
#include "lumvex/v2/api/network/Network.internal.hpp"
#include "lumvex/v2/util/AsyncInit.internal.hpp"
#include "test/Home.hpp"

namespace
{
using namespace lumvex;

auto system() -> util::alloc::Strategy
{
    return {util::alloc::System(), util::alloc::System()};
}

// The services never look at the context yet; they only require one.
auto some_context() -> std::shared_ptr<const api::Context>
{
    static const auto storage = std::byte{};

    return {
        std::shared_ptr<void>{},
        reinterpret_cast<const api::Context*>(&storage)};
}

struct Running
{
    util::AsyncMonitor zmq_{};
    util::AsyncMonitor asio_{};
    std::optional<api::Network> network_{};

    explicit Running(const api::Options& options)
    {
        network_.emplace(
            factory::NetworkAPI(options, zmq_, asio_, system()),
            util::alloc::System());
        network_->Internal().Init(some_context());
    }
    auto stop() -> void
    {
        network_->Internal().Shutdown();
        network_->Internal().Stop();
        network_.reset();
        zmq_.Wait();
        asio_.Wait();
    }
};

auto BM_NetworkStartStop(benchmark::State& state) -> void
{
    const test::Home home{};
    const auto options = home.Options();

    for (auto _ : state) {
        auto running = Running{options};
        running.stop();
    }
}

auto BM_NetworkStop(benchmark::State& state) -> void
{
    const test::Home home{};
    const auto options = home.Options();

    for (auto _ : state) {
        state.PauseTiming();
        auto running = Running{options};
        state.ResumeTiming();
        running.stop();
    }
}

auto BM_BareZeroMQContext(benchmark::State& state) -> void
{
    for (auto _ : state) {
        auto* context = ::zmq_ctx_new();
        benchmark::DoNotOptimize(context);
        ::zmq_ctx_term(context);
    }
}

BENCHMARK(BM_NetworkStartStop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NetworkStop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareZeroMQContext)->Unit(benchmark::kMillisecond);
}  // namespace
