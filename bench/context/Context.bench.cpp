// Start and stop of the library (the context to "liblumvex ready", and back)
// and of client session 0 (its start returns once it has announced itself)
// on a temporary data folder, cold (a new folder each time) and warm (the
// folder of an earlier start), against the bare cost of opening and closing
// an LMDB environment and a ZeroMQ context, in one run.

#include <benchmark/benchmark.h>
#include <lmdb.h>
#include <zmq.h>

#include <cstddef>
#include <filesystem>
#include <optional>

#include "lumvex/Instance.hpp"
#include "lumvex/api/Context.hpp"
#include "lumvex/api/Options.hpp"
#include "lumvex/util/Logger.hpp"
#include "test/TemporaryFolder.hpp"

namespace
{
auto options(const std::filesystem::path& home) -> lumvex::api::Options
{
    return lumvex::api::Options{}.SetHome(home);
}

auto start(const std::filesystem::path& home) -> const lumvex::api::Context&
{
    return lumvex::start(lumvex::util::LogInsane(), options(home));
}

auto session(const lumvex::api::Context& context) -> void
{
    static_cast<void>(context.StartClientSession({}, 0));
}

// What the library opens at the least: one LMDB environment and one ZeroMQ
// context.
struct Raw
{
    MDB_env* env_{nullptr};
    void* zmq_{nullptr};

    auto Open(const std::filesystem::path& folder) -> void
    {
        ::mdb_env_create(&env_);
        ::mdb_env_set_mapsize(env_, std::size_t{1} << 30);
        ::mdb_env_set_maxdbs(env_, 16);
        ::mdb_env_open(env_, folder.c_str(), 0, 0600);
        zmq_ = ::zmq_ctx_new();
    }
    auto Close() -> void
    {
        ::mdb_env_close(env_);
        ::zmq_ctx_term(zmq_);
        env_ = nullptr;
        zmq_ = nullptr;
    }
};

auto BM_LibraryStartCold(benchmark::State& state) -> void
{
    for (auto _ : state) {
        state.PauseTiming();
        auto home = std::optional<lumvex::test::TemporaryFolder>{"bench"};
        state.ResumeTiming();
        static_cast<void>(start(home->path()));
        state.PauseTiming();
        lumvex::shutdown();
        home.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LibraryStartCold)->Unit(benchmark::kMillisecond)->UseRealTime();

auto BM_LibraryStartWarm(benchmark::State& state) -> void
{
    const auto home = lumvex::test::TemporaryFolder{"bench"};
    static_cast<void>(start(home.path()));
    lumvex::shutdown();

    for (auto _ : state) {
        static_cast<void>(start(home.path()));
        state.PauseTiming();
        lumvex::shutdown();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LibraryStartWarm)->Unit(benchmark::kMillisecond)->UseRealTime();

auto BM_LibraryStop(benchmark::State& state) -> void
{
    const auto home = lumvex::test::TemporaryFolder{"bench"};

    for (auto _ : state) {
        state.PauseTiming();
        static_cast<void>(start(home.path()));
        state.ResumeTiming();
        lumvex::shutdown();
    }
}
BENCHMARK(BM_LibraryStop)->Unit(benchmark::kMillisecond)->UseRealTime();

auto BM_SessionStartCold(benchmark::State& state) -> void
{
    for (auto _ : state) {
        state.PauseTiming();
        auto home = std::optional<lumvex::test::TemporaryFolder>{"bench"};
        const auto& context = start(home->path());
        state.ResumeTiming();
        session(context);
        state.PauseTiming();
        lumvex::shutdown();
        home.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SessionStartCold)->Unit(benchmark::kMillisecond)->UseRealTime();

auto BM_SessionStartWarm(benchmark::State& state) -> void
{
    const auto home = lumvex::test::TemporaryFolder{"bench"};
    session(start(home.path()));
    lumvex::shutdown();

    for (auto _ : state) {
        state.PauseTiming();
        const auto& context = start(home.path());
        state.ResumeTiming();
        session(context);
        state.PauseTiming();
        lumvex::shutdown();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SessionStartWarm)->Unit(benchmark::kMillisecond)->UseRealTime();

// The library's stop with session 0 running: the session, the context and
// the network services.
auto BM_SessionAndLibraryStop(benchmark::State& state) -> void
{
    const auto home = lumvex::test::TemporaryFolder{"bench"};

    for (auto _ : state) {
        state.PauseTiming();
        session(start(home.path()));
        state.ResumeTiming();
        lumvex::shutdown();
    }
}
BENCHMARK(BM_SessionAndLibraryStop)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

auto BM_RawOpenCold(benchmark::State& state) -> void
{
    for (auto _ : state) {
        state.PauseTiming();
        auto home = std::optional<lumvex::test::TemporaryFolder>{"bench"};
        auto raw = Raw{};
        state.ResumeTiming();
        raw.Open(home->path());
        state.PauseTiming();
        raw.Close();
        home.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RawOpenCold)->Unit(benchmark::kMillisecond)->UseRealTime();

auto BM_RawOpenWarm(benchmark::State& state) -> void
{
    const auto home = lumvex::test::TemporaryFolder{"bench"};
    auto raw = Raw{};
    raw.Open(home.path());
    raw.Close();

    for (auto _ : state) {
        raw.Open(home.path());
        state.PauseTiming();
        raw.Close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RawOpenWarm)->Unit(benchmark::kMillisecond)->UseRealTime();

auto BM_RawClose(benchmark::State& state) -> void
{
    const auto home = lumvex::test::TemporaryFolder{"bench"};

    for (auto _ : state) {
        state.PauseTiming();
        auto raw = Raw{};
        raw.Open(home.path());
        state.ResumeTiming();
        raw.Close();
    }
}
BENCHMARK(BM_RawClose)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace
