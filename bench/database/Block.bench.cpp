// The common block store against raw LMDB and a plain mapping, on the same
// 1 MB blocks in one run. Store: the store copies each block into the bulk
// files, flushes it and records its index in its own transaction; the raw
// side copies into one mapped file, msyncs the range and puts a 16-byte
// record with mdb_put in a transaction of its own. Load: the store's views
// by hash against mdb_get of the record and a pointer into the mapping.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <lmdb.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Scratch.hpp"
#include "lumvex/blockchain/block/Hash.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/blockchain/database/common/Block.hpp"
#include "lumvex/v2/blockchain/database/common/Bulk.hpp"
#include "lumvex/v2/blockchain/database/common/Types.hpp"
#include "lumvex/v2/util/storage/lmdb/Database.hpp"

namespace
{
namespace common = lumvex::blockchain::database::common;
namespace lmdb = lumvex::util::storage::lmdb;
using lumvex::blockchain::block::Hash;

constexpr auto block_size_ = std::size_t{1} << 20;
constexpr auto blocks_ = 200;
const auto page_ = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
const auto block_ = std::string(block_size_, 'b');

auto hash_of(std::uint64_t n) -> Hash
{
    auto bytes = std::string(32u, '\0');
    std::memcpy(bytes.data(), &n, sizeof(n));

    return Hash{bytes};
}

// The common environment's tables with a "blk" store, as the database
// keeps them.
struct Store
{
    const lumvex::bench::Scratch scratch_{"block-store"};
    lmdb::Database db_{
        common::TableNames(), scratch_.path(), common::OpenedTables(), 0,
        common::TableLimit() - common::OpenedTables().size()};
    common::Bulk bulk_{
        db_, scratch_.path(), "blk", common::BlockStoragePosition};
    common::Block blocks_{db_, bulk_};
};

// One mapped file and one LMDB table of 16-byte records.
struct Raw
{
    const lumvex::bench::Scratch scratch_{"block-raw"};
    MDB_env* env_{nullptr};
    MDB_dbi dbi_{};
    int fd_{-1};
    char* map_{nullptr};
    const std::size_t capacity_{std::size_t{1} << 30};
    std::size_t next_{0};

    Raw()
    {
        ::mdb_env_create(&env_);
        ::mdb_env_set_mapsize(env_, std::size_t{1} << 32);
        ::mdb_env_set_maxdbs(env_, 1);

        if (0 !=
            ::mdb_env_open(env_, scratch_.path().c_str(), MDB_NOTLS, 0600)) {
            std::abort();
        }

        auto* txn = static_cast<MDB_txn*>(nullptr);
        ::mdb_txn_begin(env_, nullptr, 0, &txn);
        ::mdb_dbi_open(txn, "blocks", MDB_CREATE, &dbi_);
        ::mdb_txn_commit(txn);
        const auto file = (scratch_.path() / "raw.dat").string();
        fd_ = ::open(file.c_str(), O_CREAT | O_RDWR, 0600);

        if ((0 > fd_) ||
            (0 != ::ftruncate(fd_, static_cast<off_t>(capacity_)))) {
            std::abort();
        }

        map_ = static_cast<char*>(::mmap(
            nullptr, capacity_, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0));

        if (MAP_FAILED == map_) { std::abort(); }
    }
    Raw(const Raw&) = delete;
    Raw(Raw&&) = delete;
    auto operator=(const Raw&) -> Raw& = delete;
    auto operator=(Raw&&) -> Raw& = delete;
    ~Raw()
    {
        ::munmap(map_, capacity_);
        ::close(fd_);
        ::mdb_env_close(env_);
    }

    auto Store(const Hash& hash) -> void
    {
        if ((next_ + block_size_) > capacity_) { next_ = 0; }

        std::memcpy(map_ + next_, block_.data(), block_size_);
        ::msync(map_ + next_, block_size_, MS_SYNC);
        const auto record = std::array<std::uint64_t, 2>{next_, block_size_};
        auto* txn = static_cast<MDB_txn*>(nullptr);
        ::mdb_txn_begin(env_, nullptr, 0, &txn);
        auto k = MDB_val{hash.size(), const_cast<void*>(hash.data())};
        auto v =
            MDB_val{sizeof(record), const_cast<std::uint64_t*>(record.data())};

        if (0 != ::mdb_put(txn, dbi_, &k, &v, 0)) { std::abort(); }

        if (0 != ::mdb_txn_commit(txn)) { std::abort(); }

        next_ += block_size_;
        next_ = ((next_ + page_ - 1u) / page_) * page_;
    }
    auto Load(const Hash& hash) const -> std::string_view
    {
        auto* txn = static_cast<MDB_txn*>(nullptr);
        ::mdb_txn_begin(env_, nullptr, MDB_RDONLY, &txn);
        auto k = MDB_val{hash.size(), const_cast<void*>(hash.data())};
        auto v = MDB_val{};
        auto out = std::string_view{};

        if (0 == ::mdb_get(txn, dbi_, &k, &v)) {
            auto record = std::array<std::uint64_t, 2>{};
            std::memcpy(record.data(), v.mv_data, sizeof(record));
            out = {map_ + record[0], record[1]};
        }

        ::mdb_txn_abort(txn);

        return out;
    }
};

auto BM_BlockStore(benchmark::State& state) -> void
{
    auto store = Store{};
    const auto blocks = std::array<std::string_view, 1>{block_};
    auto n = std::uint64_t{0};

    for (auto _ : state) {
        const auto hash = hash_of(++n);
        const auto views = store.blocks_.Store(
            lumvex::util::LogTrace(), {&hash, 1u}, blocks, {});

        if (views.front().size() != block_size_) { std::abort(); }
    }

    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * block_size_));
}

auto BM_BlockStoreRaw(benchmark::State& state) -> void
{
    auto raw = Raw{};
    auto n = std::uint64_t{0};

    for (auto _ : state) { raw.Store(hash_of(++n)); }

    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * block_size_));
}

auto BM_BlockLoad(benchmark::State& state) -> void
{
    auto store = Store{};
    const auto blocks = std::array<std::string_view, 1>{block_};
    auto hashes = std::vector<Hash>{};

    for (auto i = 0; i < blocks_; ++i) {
        const auto& hash = hashes.emplace_back(hash_of(i + 1u));
        store.blocks_.Store(lumvex::util::LogTrace(), {&hash, 1u}, blocks, {});
    }

    auto i = std::size_t{0};

    for (auto _ : state) {
        const auto& hash = hashes[i++ % hashes.size()];
        const auto views = store.blocks_.Load(
            lumvex::blockchain::Type::Bitcoin, {&hash, 1u}, {});
        benchmark::DoNotOptimize(views.front().back());
    }
}

auto BM_BlockLoadRaw(benchmark::State& state) -> void
{
    auto raw = Raw{};
    auto hashes = std::vector<Hash>{};

    for (auto i = 0; i < blocks_; ++i) {
        raw.Store(hashes.emplace_back(hash_of(i + 1u)));
    }

    auto i = std::size_t{0};

    for (auto _ : state) {
        const auto view = raw.Load(hashes[i++ % hashes.size()]);
        benchmark::DoNotOptimize(view.back());
    }
}
}  // namespace

BENCHMARK(BM_BlockStore)->Iterations(blocks_)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlockStoreRaw)->Iterations(blocks_)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlockLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BlockLoadRaw)->Unit(benchmark::kMicrosecond);
