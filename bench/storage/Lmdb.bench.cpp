// LMDB through the database wrapper against raw LMDB loops with the same
// flags on the same keys, in one run: puts in one transaction, one-put
// transactions (unsynced and durable) and gets. The raw loops are the
// anchors that the storage driver's figures are measured against.

#include <benchmark/benchmark.h>
#include <lmdb.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Scratch.hpp"
#include "lumvex/v2/util/storage/lmdb/Database.hpp"

namespace
{
namespace lmdb = lumvex::util::storage::lmdb;

constexpr auto records_ = std::size_t{10000};
constexpr auto table_ = lmdb::Table{0};
const auto names_ = lmdb::TableNames{{table_, "records"}};
constexpr auto tables_ = std::array{lmdb::TableParams{table_, 0u}};

// 32-byte keys (as storage hashes are) and 128-byte values.
auto keys() -> const std::vector<std::string>&
{
    static const auto out = [] {
        auto v = std::vector<std::string>{};

        for (auto i = std::uint64_t{0}; i < records_; ++i) {
            auto key = std::string(32, '\0');
            const auto mixed = i * 0x9e3779b97f4a7c15ull;
            std::memcpy(key.data(), &mixed, sizeof(mixed));
            std::memcpy(key.data() + 8, &i, sizeof(i));
            v.emplace_back(std::move(key));
        }

        return v;
    }();

    return out;
}

const auto value_ = std::string(128, 'v');

class RawEnv
{
public:
    MDB_env* env_{nullptr};
    MDB_dbi dbi_{};

    RawEnv(const std::filesystem::path& folder, unsigned flags)
    {
        ::mdb_env_create(&env_);
        ::mdb_env_set_mapsize(env_, std::size_t{1} << 32);
        ::mdb_env_set_maxdbs(env_, 1);
        ::mdb_env_open(env_, folder.c_str(), flags | MDB_NOTLS, 0600);
        auto* txn = static_cast<MDB_txn*>(nullptr);
        ::mdb_txn_begin(env_, nullptr, 0, &txn);
        ::mdb_dbi_open(txn, "records", MDB_CREATE, &dbi_);
        ::mdb_txn_commit(txn);
    }
    RawEnv(const RawEnv&) = delete;
    auto operator=(const RawEnv&) -> RawEnv& = delete;
    ~RawEnv() { ::mdb_env_close(env_); }

    auto put(MDB_txn* txn, const std::string& key) const -> void
    {
        auto k = MDB_val{key.size(), const_cast<char*>(key.data())};
        auto v = MDB_val{value_.size(), const_cast<char*>(value_.data())};

        if (0 != ::mdb_put(txn, dbi_, &k, &v, 0)) { std::abort(); }
    }
};

auto set_items(benchmark::State& state, std::size_t perIteration) -> void
{
    state.SetItemsProcessed(
        static_cast<std::int64_t>(state.iterations() * perIteration));
}

// The environment flags of each run: 0 for durable commits.
auto flags_of(const benchmark::State& state) -> unsigned
{
    return (0 == state.range(0)) ? 0u : unsigned{MDB_NOSYNC};
}

auto BM_LmdbRaw_PutsInOneTransaction(benchmark::State& state) -> void
{
    const auto scratch = lumvex::bench::Scratch{"raw-batch"};
    const auto env = RawEnv{scratch.path(), MDB_NOSYNC};

    for (auto _ : state) {
        auto* txn = static_cast<MDB_txn*>(nullptr);
        ::mdb_txn_begin(env.env_, nullptr, 0, &txn);

        for (const auto& key : keys()) { env.put(txn, key); }

        ::mdb_txn_commit(txn);
    }

    set_items(state, records_);
}

auto BM_LmdbWrapper_PutsInOneTransaction(benchmark::State& state) -> void
{
    const auto scratch = lumvex::bench::Scratch{"wrapper-batch"};
    const auto db = lmdb::Database{names_, scratch.path(), tables_, MDB_NOSYNC};

    for (auto _ : state) {
        auto txn = db.TransactionRW();

        for (const auto& key : keys()) {
            if (false == db.Store(table_, key, value_, txn).first) {
                std::abort();
            }
        }

        txn.Finalize(true);
    }

    set_items(state, records_);
}

auto BM_LmdbRaw_OnePutTransactions(benchmark::State& state) -> void
{
    const auto scratch = lumvex::bench::Scratch{"raw-each"};
    const auto env = RawEnv{scratch.path(), flags_of(state)};
    auto i = std::size_t{0};

    for (auto _ : state) {
        auto* txn = static_cast<MDB_txn*>(nullptr);
        ::mdb_txn_begin(env.env_, nullptr, 0, &txn);
        env.put(txn, keys()[i++ % records_]);
        ::mdb_txn_commit(txn);
    }

    set_items(state, 1);
}

// Argument 1 as for the raw loop; argument 2 the kind of transaction:
// 0 Store's own (no transaction given), 1 one handed out that may end on any
// thread (begun and ended on the database's writer thread), 2 one for the
// caller's own thread.
auto BM_LmdbWrapper_OnePutTransactions(benchmark::State& state) -> void
{
    const auto scratch = lumvex::bench::Scratch{"wrapper-each"};
    const auto db =
        lmdb::Database{names_, scratch.path(), tables_, flags_of(state)};
    const auto kind = state.range(1);
    auto i = std::size_t{0};

    for (auto _ : state) {
        const auto& key = keys()[i++ % records_];

        if (0 == kind) {
            if (false == db.Store(table_, key, value_).first) { std::abort(); }

            continue;
        }

        auto txn = db.TransactionRW(
            nullptr,
            (1 == kind) ? lmdb::Ends::AnyThread : lmdb::Ends::ThisThread);

        if (false == db.Store(table_, key, value_, txn).first) { std::abort(); }

        txn.Finalize(true);
    }

    set_items(state, 1);
}

auto BM_LmdbRaw_Gets(benchmark::State& state) -> void
{
    const auto scratch = lumvex::bench::Scratch{"raw-get"};
    const auto env = RawEnv{scratch.path(), MDB_NOSYNC};
    {
        auto* txn = static_cast<MDB_txn*>(nullptr);
        ::mdb_txn_begin(env.env_, nullptr, 0, &txn);

        for (const auto& key : keys()) { env.put(txn, key); }

        ::mdb_txn_commit(txn);
    }

    for (auto _ : state) {
        auto total = std::size_t{0};

        // One read transaction per get, as the wrapper's Load makes.
        for (const auto& key : keys()) {
            auto* txn = static_cast<MDB_txn*>(nullptr);
            ::mdb_txn_begin(env.env_, nullptr, MDB_RDONLY, &txn);
            auto k = MDB_val{key.size(), const_cast<char*>(key.data())};
            auto v = MDB_val{};

            if (0 != ::mdb_get(txn, env.dbi_, &k, &v)) { std::abort(); }

            total += v.mv_size;
            ::mdb_txn_abort(txn);
        }

        benchmark::DoNotOptimize(total);
    }

    set_items(state, records_);
}

auto BM_LmdbWrapper_Loads(benchmark::State& state) -> void
{
    const auto scratch = lumvex::bench::Scratch{"wrapper-get"};
    const auto db = lmdb::Database{names_, scratch.path(), tables_, MDB_NOSYNC};
    {
        auto txn = db.TransactionRW();

        for (const auto& key : keys()) { db.Store(table_, key, value_, txn); }

        txn.Finalize(true);
    }

    for (auto _ : state) {
        auto total = std::size_t{0};

        for (const auto& key : keys()) {
            if (false == db.Load(table_, key, [&](lumvex::ReadView v) {
                    total += v.size();
                })) {
                std::abort();
            }
        }

        benchmark::DoNotOptimize(total);
    }

    set_items(state, records_);
}
}  // namespace

BENCHMARK(BM_LmdbRaw_PutsInOneTransaction)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LmdbWrapper_PutsInOneTransaction)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
// Argument 1: unsynced (MDB_NOSYNC); 0: durable.
BENCHMARK(BM_LmdbRaw_OnePutTransactions)
    ->Arg(1)
    ->Arg(0)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LmdbWrapper_OnePutTransactions)
    ->ArgsProduct({{1, 0}, {0, 1, 2}})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LmdbRaw_Gets)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LmdbWrapper_Loads)->UseRealTime()->Unit(benchmark::kMillisecond);
