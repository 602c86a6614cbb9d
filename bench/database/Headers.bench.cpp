// The shared header store against raw LMDB on the same records, in one
// run: storing 100,000 header records in transactions of 25,000 (against
// an mdb_put loop with the same batches) and loading one record by hash
// (against mdb_get and the same record parse).

#include <benchmark/benchmark.h>
#include <lmdb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "../storage/Scratch.hpp"
#include "lumvex/blockchain/block/Hash.hpp"
#include "lumvex/protobuf/BlockchainBlockHeader.pb.h"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/blockchain/database/common/Bulk.hpp"
#include "lumvex/v2/blockchain/database/common/Header.hpp"
#include "lumvex/v2/blockchain/database/common/Types.hpp"
#include "lumvex/v2/util/storage/lmdb/Database.hpp"

namespace
{
namespace common = lumvex::blockchain::database::common;
using lumvex::blockchain::block::Hash;

constexpr auto records_ = std::size_t{100'000};

struct Data
{
    std::vector<Hash> hashes_{};
    std::vector<std::string> records_{};
    std::vector<std::string_view> views_{};
};

// 32-byte hashes and records of the size of a Bitcoin header's record.
auto data() -> const Data&
{
    static const auto out = [] {
        auto d = Data{};

        for (auto i = std::uint64_t{0}; i < records_; ++i) {
            auto key = std::string(32, '\0');
            const auto mixed = i * 0x9e3779b97f4a7c15ull;
            std::memcpy(key.data(), &mixed, sizeof(mixed));
            std::memcpy(key.data() + 8, &i, sizeof(i));
            d.hashes_.emplace_back(key);
            auto record = lumvex::protobuf::BlockchainBlockHeader{};
            record.set_version(1);
            record.set_type(1);
            record.set_hash(key);
            record.mutable_txo()->set_version(1);
            record.mutable_txo()->set_previous_header(key);
            record.mutable_txo()->set_merkle_hash(key);
            record.mutable_txo()->set_timestamp(
                static_cast<std::uint32_t>(1231006505u + i));
            record.mutable_txo()->set_nbits(0x1d00ffff);
            record.mutable_txo()->set_nonce(static_cast<std::uint32_t>(i));
            d.records_.emplace_back(lumvex::protobuf::to_string(record));
        }

        for (const auto& r : d.records_) { d.views_.emplace_back(r); }

        return d;
    }();

    return out;
}

class Library
{
public:
    lumvex::bench::Scratch folder_{"headers"};
    lumvex::util::storage::lmdb::Database db_{
        common::TableNames(), folder_.path(), common::OpenedTables(), 0,
        common::TableLimit() - common::OpenedTables().size()};
    common::Bulk net_{db_, blocks(), "net", common::NetworkStoragePosition};
    common::Header store_{db_, net_, false};

private:
    auto blocks() const -> std::filesystem::path
    {
        const auto out = folder_.path() / "blocks";
        std::filesystem::create_directories(out);

        return out;
    }
};

class Raw
{
public:
    lumvex::bench::Scratch folder_{"raw_headers"};
    MDB_env* env_{nullptr};
    MDB_dbi dbi_{};

    Raw()
    {
        ::mdb_env_create(&env_);
        ::mdb_env_set_mapsize(env_, std::size_t{1} << 32);
        ::mdb_env_set_maxdbs(env_, 1);
        ::mdb_env_open(env_, folder_.path().c_str(), MDB_NOTLS, 0600);
        auto* txn = static_cast<MDB_txn*>(nullptr);
        ::mdb_txn_begin(env_, nullptr, 0, &txn);
        ::mdb_dbi_open(txn, "block_headers", MDB_CREATE, &dbi_);
        ::mdb_txn_commit(txn);
    }
    Raw(const Raw&) = delete;
    auto operator=(const Raw&) -> Raw& = delete;
    ~Raw() { ::mdb_env_close(env_); }

    auto store() const -> void
    {
        const auto& d = data();

        for (auto first = std::size_t{0}; first < records_;
             first += common::Header::batch_) {
            auto* txn = static_cast<MDB_txn*>(nullptr);
            ::mdb_txn_begin(env_, nullptr, 0, &txn);
            const auto last =
                std::min(records_, first + common::Header::batch_);

            for (auto i = first; i < last; ++i) {
                const auto key = d.hashes_[i].Bytes();
                auto k = MDB_val{key.size(), const_cast<char*>(key.data())};
                auto v = MDB_val{
                    d.records_[i].size(),
                    const_cast<char*>(d.records_[i].data())};

                if (0 != ::mdb_put(txn, dbi_, &k, &v, 0)) { std::abort(); }
            }

            if (0 != ::mdb_txn_commit(txn)) { std::abort(); }
        }
    }
};

auto BM_StoreBlockHeaders_Library(benchmark::State& state) -> void
{
    const auto& d = data();

    for (auto _ : state) {
        state.PauseTiming();
        auto env = std::make_unique<Library>();
        state.ResumeTiming();
        env->store_.Store(
            lumvex::util::LogInsane(), d.hashes_, d.views_, {}, {});
        state.PauseTiming();
        env.reset();
        state.ResumeTiming();
    }

    state.SetItemsProcessed(
        static_cast<std::int64_t>(state.iterations() * records_));
}

auto BM_StoreBlockHeaders_Raw(benchmark::State& state) -> void
{
    for (auto _ : state) {
        state.PauseTiming();
        auto env = std::make_unique<Raw>();
        state.ResumeTiming();
        env->store();
        state.PauseTiming();
        env.reset();
        state.ResumeTiming();
    }

    state.SetItemsProcessed(
        static_cast<std::int64_t>(state.iterations() * records_));
}

auto BM_LoadBlockHeader_Library(benchmark::State& state) -> void
{
    const auto& d = data();
    const auto env = Library{};
    env.store_.Store(lumvex::util::LogInsane(), d.hashes_, d.views_, {}, {});
    auto i = std::size_t{0};

    for (auto _ : state) {
        benchmark::DoNotOptimize(env.store_.Load(d.hashes_[i]));
        i = (i + 7919u) % records_;
    }

    state.SetItemsProcessed(state.iterations());
}

auto BM_LoadBlockHeader_Raw(benchmark::State& state) -> void
{
    const auto& d = data();
    const auto env = Raw{};
    env.store();
    auto i = std::size_t{0};

    for (auto _ : state) {
        auto* txn = static_cast<MDB_txn*>(nullptr);
        ::mdb_txn_begin(env.env_, nullptr, MDB_RDONLY, &txn);
        const auto key = d.hashes_[i].Bytes();
        auto k = MDB_val{key.size(), const_cast<char*>(key.data())};
        auto v = MDB_val{};

        if (0 != ::mdb_get(txn, env.dbi_, &k, &v)) { std::abort(); }

        benchmark::DoNotOptimize(
            lumvex::protobuf::Factory<lumvex::protobuf::BlockchainBlockHeader>(
                v.mv_data, v.mv_size));
        ::mdb_txn_abort(txn);
        i = (i + 7919u) % records_;
    }

    state.SetItemsProcessed(state.iterations());
}
}  // namespace

BENCHMARK(BM_StoreBlockHeaders_Library)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreBlockHeaders_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadBlockHeader_Library);
BENCHMARK(BM_LoadBlockHeader_Raw);
