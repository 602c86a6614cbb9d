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

// The environment the driver opens: map size, tables, readers, flags.
struct Raw
{
    bench::Scratch scratch{"lumvex-plugin-raw-bench"};
    MDB_env* env{nullptr};
    MDB_dbi objects{};
    MDB_dbi control{};

    explicit Raw(unsigned flags)
    {
        check(::mdb_env_create(&env));
        check(::mdb_env_set_mapsize(env, std::size_t{1} << 32));
        check(::mdb_env_set_maxdbs(env, 3));
        check(::mdb_env_set_maxreaders(env, 1024));
        check(::mdb_env_open(
            env, scratch.path().c_str(), flags | MDB_NOTLS, 0600));
        MDB_txn* txn{nullptr};
        check(::mdb_txn_begin(env, nullptr, 0, &txn));
        check(::mdb_dbi_open(txn, "a", MDB_CREATE, &objects));
        check(::mdb_dbi_open(txn, "control", MDB_CREATE, &control));
        check(::mdb_txn_commit(txn));
    }
    ~Raw() { ::mdb_env_close(env); }

    static auto check(int rc) -> void
    {
        if (0 != rc) { std::abort(); }
    }
};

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
    auto raw = Raw{flags};
    const auto& values = records();
    auto i = std::size_t{0};
    auto digest = std::array<unsigned char, crypto_hash_sha256_BYTES>{};
    auto rootName = std::string{"root"};

    for (auto _ : state) {
        const auto& value = values[i++ % values.size()];
        ::crypto_hash_sha256(
            digest.data(), reinterpret_cast<const unsigned char*>(value.data()),
            value.size());
        MDB_txn* txn{nullptr};
        Raw::check(::mdb_txn_begin(raw.env, nullptr, 0, &txn));
        auto k = MDB_val{digest.size(), digest.data()};
        auto v = MDB_val{value.size(), const_cast<char*>(value.data())};
        Raw::check(::mdb_put(txn, raw.objects, &k, &v, 0));
        auto r = MDB_val{rootName.size(), rootName.data()};
        Raw::check(::mdb_put(txn, raw.control, &r, &k, 0));
        Raw::check(::mdb_txn_commit(txn));
    }

    state.SetItemsProcessed(state.iterations());
}
}  // namespace

BENCHMARK(BM_StoreAndCommit_Plugin)->ArgName("nosync")->Arg(0)->Arg(MDB_NOSYNC);
BENCHMARK(BM_StoreAndCommit_RawSha256AndLMDB)
    ->ArgName("nosync")
    ->Arg(0)
    ->Arg(MDB_NOSYNC);
