// The LMDB storage driver against a plain LMDB loop with the same
// environment flags, on the same 10,000 records (32-byte hash keys, 256-byte
// values), in one run:
// - a batch: the driver's Commit of every record with a new root, against
//   10,000 puts in one write transaction (and with a nested transaction per
//   put, as the LMDB wrapper writes);
// - one-put transactions: the driver's Store of one record, 10,000 times,
//   against a transaction per put; unsynced (MDB_NOSYNC) and durable;
// - loads: the driver's Load of each record, against mdb_get in a read-only
//   transaction per get (as the driver reads) and in one transaction for all.

#include <benchmark/benchmark.h>
#include <lmdb.h>
#include <stdlib.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "lumvex/api/Crypto.hpp"
#include "lumvex/api/Options.hpp"
#include "lumvex/api/Settings.hpp"
#include "lumvex/base/Hash.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/paths/Paths.internal.hpp"
#include "lumvex/v2/api/settings/Factory.hpp"
#include "lumvex/v2/util/storage/Types.hpp"
#include "lumvex/v2/util/storage/driver/Config.internal.hpp"
#include "lumvex/v2/util/storage/driver/LMDB.hpp"

namespace
{
namespace fs = std::filesystem;
using lumvex::util::storage::Bucket;
using lumvex::util::storage::Hash;
using lumvex::util::storage::Search;

constexpr auto count_ = std::size_t{10'000};
constexpr auto value_size_ = std::size_t{256};

struct Records
{
    std::vector<Hash> keys{};
    std::vector<std::string> values{};
    std::vector<std::string_view> views{};

    Records()
    {
        auto gen = std::mt19937_64{42};
        keys.reserve(count_);
        values.reserve(count_);

        for (auto i = std::size_t{0}; i < count_; ++i) {
            auto key = std::string(lumvex::base::Hash::payload_size_, '\0');
            auto value = std::string(value_size_, '\0');

            for (auto& c : key) { c = static_cast<char>(gen()); }
            for (auto& c : value) { c = static_cast<char>(gen()); }

            keys.emplace_back(lumvex::base::Hash{key});
            values.emplace_back(std::move(value));
        }

        for (const auto& value : values) { views.emplace_back(value); }
    }
};

auto records() -> const Records&
{
    static const auto out = Records{};

    return out;
}

class NoCrypto final : public lumvex::api::Crypto
{
public:
    auto Config() const noexcept -> const lumvex::api::crypto::Config& final
    {
        std::abort();
    }
    auto Encode() const noexcept -> const lumvex::api::crypto::Encode& final
    {
        std::abort();
    }
    auto Hash() const noexcept -> const lumvex::api::crypto::Hash& final
    {
        std::abort();
    }
    auto HD() const noexcept -> const lumvex::api::crypto::HD& final
    {
        std::abort();
    }
    auto Internal() const noexcept -> const lumvex::api::internal::Crypto& final
    {
        std::abort();
    }
    auto Util() const noexcept -> const lumvex::api::crypto::Util& final
    {
        std::abort();
    }
    auto Internal() noexcept -> lumvex::api::internal::Crypto& final
    {
        std::abort();
    }
};

// A scratch folder under the system's temporary folder, removed afterwards.
struct Scratch
{
    fs::path path{};

    Scratch()
    {
        auto name = (fs::temp_directory_path() / "lumvex-storage-bench-XXXXXX")
                        .string();

        if (nullptr == ::mkdtemp(name.data())) { std::abort(); }

        path = name;
    }
    ~Scratch()
    {
        auto ec = std::error_code{};
        fs::remove_all(path, ec);
    }
};

// A session's storage configuration and an LMDB driver on it.
struct Driver
{
    Scratch scratch{};
    NoCrypto crypto{};
    lumvex::api::internal::Paths paths{lumvex::factory::Paths(scratch.path)};
    lumvex::util::storage::driver::Config config;
    lumvex::util::storage::driver::LMDB driver;

    explicit Driver(unsigned flags)
        : config(make())
        , driver(crypto, config, flags)
    {
    }

private:
    auto make() const -> lumvex::util::storage::driver::Config
    {
        auto options = lumvex::api::Options{};
        const auto settings = lumvex::api::Settings{
            lumvex::factory::Settings(paths, scratch.path / "client.cfg-0")};

        return {paths, settings, options, scratch.path / "client_data-0"};
    }
};

// The same environment as the driver's wrapper opens: map size, table
// count, reader limit, flags (the wrapper adds MDB_NOTLS).
struct Raw
{
    Scratch scratch{};
    MDB_env* env{nullptr};
    MDB_dbi dbi{};

    explicit Raw(unsigned flags)
    {
        check(::mdb_env_create(&env));
        check(::mdb_env_set_mapsize(env, std::size_t{1} << 32));
        check(::mdb_env_set_maxdbs(env, 3));
        check(::mdb_env_set_maxreaders(env, 1024));
        check(
            ::mdb_env_open(env, scratch.path.c_str(), flags | MDB_NOTLS, 0600));
        MDB_txn* txn{nullptr};
        check(::mdb_txn_begin(env, nullptr, 0, &txn));
        check(::mdb_dbi_open(txn, "a", MDB_CREATE, &dbi));
        check(::mdb_txn_commit(txn));
    }
    ~Raw() { ::mdb_env_close(env); }

    static auto check(int rc) -> void
    {
        if (0 != rc) { std::abort(); }
    }
    static auto val(std::string_view view) -> MDB_val
    {
        return {view.size(), const_cast<char*>(view.data())};
    }
    auto put(MDB_txn* txn, std::size_t i) const -> void
    {
        const auto& r = records();
        auto key = val(lumvex::util::storage::unencoded_view(r.keys[i]));
        auto value = val(r.views[i]);
        check(::mdb_put(txn, dbi, &key, &value, 0));
    }
};

auto BM_CommitBatch_Driver(benchmark::State& state) -> void
{
    const auto& r = records();
    const auto db = Driver{0};

    for (auto _ : state) {
        if (false ==
            db.driver.Commit(r.keys[0], r.keys, r.views, Bucket::Left)) {
            state.SkipWithError("commit failed");
        }
    }

    state.SetItemsProcessed(
        static_cast<std::int64_t>(state.iterations() * count_));
}

auto BM_CommitBatch_RawLMDB(benchmark::State& state) -> void
{
    const auto db = Raw{0};

    for (auto _ : state) {
        MDB_txn* txn{nullptr};
        Raw::check(::mdb_txn_begin(db.env, nullptr, 0, &txn));

        for (auto i = std::size_t{0}; i < count_; ++i) { db.put(txn, i); }

        Raw::check(::mdb_txn_commit(txn));
    }

    state.SetItemsProcessed(
        static_cast<std::int64_t>(state.iterations() * count_));
}

// The raw loop with a nested transaction around each put, as the LMDB
// wrapper makes one for every write it is given a transaction for: the
// ceiling of any driver built on the wrapper.
auto BM_CommitBatch_RawLMDBChildPerPut(benchmark::State& state) -> void
{
    const auto db = Raw{0};

    for (auto _ : state) {
        MDB_txn* txn{nullptr};
        Raw::check(::mdb_txn_begin(db.env, nullptr, 0, &txn));

        for (auto i = std::size_t{0}; i < count_; ++i) {
            MDB_txn* child{nullptr};
            Raw::check(::mdb_txn_begin(db.env, txn, 0, &child));
            db.put(child, i);
            Raw::check(::mdb_txn_commit(child));
        }

        Raw::check(::mdb_txn_commit(txn));
    }

    state.SetItemsProcessed(
        static_cast<std::int64_t>(state.iterations() * count_));
}

auto BM_OnePutTransactions_Driver(benchmark::State& state) -> void
{
    const auto& r = records();
    const auto db = Driver{static_cast<unsigned>(state.range(0))};
    const auto n = static_cast<std::size_t>(state.range(1));

    for (auto _ : state) {
        for (auto i = std::size_t{0}; i < n; ++i) {
            if (false == db.driver.Store(
                             {&r.keys[i], 1}, {&r.views[i], 1}, Bucket::Left)) {
                state.SkipWithError("store failed");
            }
        }
    }

    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * n));
}

auto BM_OnePutTransactions_RawLMDB(benchmark::State& state) -> void
{
    const auto db = Raw{static_cast<unsigned>(state.range(0))};
    const auto n = static_cast<std::size_t>(state.range(1));

    for (auto _ : state) {
        for (auto i = std::size_t{0}; i < n; ++i) {
            MDB_txn* txn{nullptr};
            Raw::check(::mdb_txn_begin(db.env, nullptr, 0, &txn));
            db.put(txn, i);
            Raw::check(::mdb_txn_commit(txn));
        }
    }

    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * n));
}

auto BM_Load_Driver(benchmark::State& state) -> void
{
    const auto& r = records();
    const auto db = Driver{0};
    db.driver.Commit(r.keys[0], r.keys, r.views, Bucket::Left);
    auto out = std::string{};
    out.reserve(value_size_);

    for (auto _ : state) {
        for (auto i = std::size_t{0}; i < count_; ++i) {
            out.clear();

            if (false == db.driver.Load(
                             lumvex::util::LogError(), r.keys[i],
                             Search::LeftFirst, lumvex::util::writer(out))) {
                state.SkipWithError("load failed");
            }

            benchmark::DoNotOptimize(out.data());
        }
    }

    state.SetItemsProcessed(
        static_cast<std::int64_t>(state.iterations() * count_));
}

auto load_all_raw(const Raw& db, benchmark::State& state, bool txnPerGet)
    -> void
{
    const auto& r = records();
    auto out = std::string{};
    out.reserve(value_size_);
    MDB_txn* shared{nullptr};

    if (false == txnPerGet) {
        Raw::check(::mdb_txn_begin(db.env, nullptr, MDB_RDONLY, &shared));
    }

    for (auto i = std::size_t{0}; i < count_; ++i) {
        MDB_txn* txn = shared;

        if (txnPerGet) {
            Raw::check(::mdb_txn_begin(db.env, nullptr, MDB_RDONLY, &txn));
        }

        auto key = Raw::val(lumvex::util::storage::unencoded_view(r.keys[i]));
        auto value = MDB_val{};

        if (0 != ::mdb_get(txn, db.dbi, &key, &value)) {
            state.SkipWithError("get failed");
        }

        out.assign(static_cast<const char*>(value.mv_data), value.mv_size);
        benchmark::DoNotOptimize(out.data());

        if (txnPerGet) { ::mdb_txn_abort(txn); }
    }

    if (false == txnPerGet) { ::mdb_txn_abort(shared); }
}

auto BM_Load_RawLMDB(benchmark::State& state) -> void
{
    const auto db = Raw{0};
    {
        MDB_txn* txn{nullptr};
        Raw::check(::mdb_txn_begin(db.env, nullptr, 0, &txn));

        for (auto i = std::size_t{0}; i < count_; ++i) { db.put(txn, i); }

        Raw::check(::mdb_txn_commit(txn));
    }

    for (auto _ : state) { load_all_raw(db, state, 0 != state.range(0)); }

    state.SetItemsProcessed(
        static_cast<std::int64_t>(state.iterations() * count_));
}
}  // namespace

// Rates are per second of wall-clock time: the writes wait for the disk.
BENCHMARK(BM_CommitBatch_Driver)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CommitBatch_RawLMDB)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CommitBatch_RawLMDBChildPerPut)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// Arguments: environment flags (MDB_NOSYNC, or 0: durable), transactions
// per iteration.
BENCHMARK(BM_OnePutTransactions_Driver)
    ->Args({MDB_NOSYNC, 10'000})
    ->Args({0, 10'000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_OnePutTransactions_RawLMDB)
    ->Args({MDB_NOSYNC, 10'000})
    ->Args({0, 10'000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_Load_Driver)->Unit(benchmark::kMillisecond)->UseRealTime();
// Argument: 1 for a read-only transaction per get, 0 for one for all.
BENCHMARK(BM_Load_RawLMDB)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
