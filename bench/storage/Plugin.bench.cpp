// One record stored and the root committed through the storage plugin on
// its LMDB driver, against the raw work it stands for on the same bytes, in
// one run: a SHA-256 of the record (libsodium) and, in one write
// transaction, an mdb_put of the record and one of the root key. Both
// durable (every commit synced, the driver's default) and unsynced
// (MDB_NOSYNC on both sides).

#include <benchmark/benchmark.h>
#include <lmdb.h>
#include <sodium.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "Scratch.hpp"
#include "Session.hpp"
#include "lumvex/v2/util/storage/Types.hpp"

namespace
{
using namespace lumvex;

constexpr auto record_size_ = std::size_t{256};
constexpr auto records_ = std::size_t{4096};

// Distinct records, so that every store writes a new key.
auto records() -> const std::vector<std::string>&
{
    static const auto out = [] {
        auto gen = std::mt19937_64{7};
        auto values = std::vector<std::string>{};

        for (auto i = std::size_t{0}; i < records_; ++i) {
            auto& value = values.emplace_back(record_size_, '\0');

            for (auto& c : value) { c = static_cast<char>(gen()); }
        }

        return values;
    }();

    return out;
}

auto BM_StoreAndCommit_Plugin(benchmark::State& state) -> void
{
    const auto flags = static_cast<unsigned>(state.range(0));
    auto bench = bench::Storage{flags};
    const auto& values = records();
    auto i = std::size_t{0};
    auto key = util::storage::Hash{};

    for (auto _ : state) {
        const auto& value = values[i++ % values.size()];

        if (false == bench.plugin->Store(value, key)) { std::abort(); }
        if (false == bench.plugin->StoreRoot(key)) { std::abort(); }
    }

    state.SetItemsProcessed(state.iterations());
}

auto BM_StoreAndCommit_RawSha256AndLMDB(benchmark::State& state) -> void
{
    const auto flags = static_cast<unsigned>(state.range(0));
    auto raw = bench::RawStore{flags};
    const auto& values = records();
    auto i = std::size_t{0};

    for (auto _ : state) { raw.put(values[i++ % values.size()]); }

    state.SetItemsProcessed(state.iterations());
}
}  // namespace

BENCHMARK(BM_StoreAndCommit_Plugin)->ArgName("nosync")->Arg(0)->Arg(MDB_NOSYNC);
BENCHMARK(BM_StoreAndCommit_RawSha256AndLMDB)
    ->ArgName("nosync")
    ->Arg(0)
    ->Arg(MDB_NOSYNC);
