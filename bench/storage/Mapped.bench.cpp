// The mapped file store against one plain mapping of a file, in one run:
// 10,000 one-item batches through the store (each placed in an LMDB
// transaction, written through a writer and flushed), against memcpy of the
// same items at the same page-aligned positions of one mapping, without and
// with the same flush.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <lmdb.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <boost/iostreams/device/mapped_file.hpp>
#include <cstdint>
#include <cstring>
#include <string>

#include "Scratch.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/util/storage/file/Mapped.hpp"
#include "lumvex/v2/util/storage/lmdb/Database.hpp"

namespace
{
namespace file = lumvex::util::storage::file;
namespace lmdb = lumvex::util::storage::lmdb;

constexpr auto batches_ = 10000;
constexpr auto item_ = std::size_t{512};
const auto page_ = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
const auto payload_ = std::string(item_, 'x');

auto BM_MappedStore_OneItemBatches(benchmark::State& state) -> void
{
    const auto scratch = lumvex::bench::Scratch{"mapped-store"};
    const auto names = lmdb::TableNames{{0, "next"}};
    const auto tables = std::array{lmdb::TableParams{0, 0u}};
    const auto flags = (0 == state.range(0)) ? 0u : unsigned{MDB_NOSYNC};
    const auto db = lmdb::Database{names, scratch.path(), tables, flags};
    const auto store = file::Mapped{scratch.path(), "blk", db, 0, 0};
    const auto sizes = std::array{item_};
    auto writers = std::array{file::WriteFunction{[](lumvex::Writer&& out) {
        auto buffer = out.Reserve(item_);
        std::memcpy(buffer.data(), payload_.data(), item_);

        return true;
    }}};

    for (auto _ : state) {
        const auto out =
            store.Write(lumvex::util::LogTrace(), sizes, writers, nullptr, {});

        if (false == out.front().WriteSuccess()) { std::abort(); }
    }

    state.SetItemsProcessed(state.iterations());
}

// One read-write mapping of a 1 GiB file, as the store's files are.
class OneMapping
{
public:
    lumvex::bench::Scratch scratch_{"one-mapping"};
    boost::iostreams::mapped_file map_{};

    OneMapping()
    {
        const auto path = scratch_.path() / "raw.dat";
        const auto fd = ::open(path.c_str(), O_CREAT | O_WRONLY, 0600);
        const auto zero = char{0};
        ::pwrite(fd, &zero, 1, (off_t{1} << 30) - 1);
        ::close(fd);
        auto params = boost::iostreams::mapped_file_params{path.string()};
        params.flags = boost::iostreams::mapped_file::readwrite;
        map_.open(params);
    }
};

auto BM_OneMapping_Memcpy(benchmark::State& state) -> void
{
    auto mapping = OneMapping{};
    auto position = std::size_t{0};

    for (auto _ : state) {
        std::memcpy(mapping.map_.data() + position, payload_.data(), item_);
        benchmark::ClobberMemory();
        position += page_;
    }

    state.SetItemsProcessed(state.iterations());
}

auto BM_OneMapping_MemcpyAndFlush(benchmark::State& state) -> void
{
    auto mapping = OneMapping{};
    auto position = std::size_t{0};

    for (auto _ : state) {
        auto* at = mapping.map_.data() + position;
        std::memcpy(at, payload_.data(), item_);
        ::msync(at, item_, MS_SYNC);
        position += page_;
    }

    state.SetItemsProcessed(state.iterations());
}
}  // namespace

// Argument 1: the next-position table unsynced (MDB_NOSYNC); 0: durable.
BENCHMARK(BM_MappedStore_OneItemBatches)
    ->Arg(1)
    ->Arg(0)
    ->Iterations(batches_)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OneMapping_Memcpy)
    ->Iterations(batches_)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OneMapping_MemcpyAndFlush)
    ->Iterations(batches_)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
