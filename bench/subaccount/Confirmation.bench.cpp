// Bytes written per confirmation of one key of a 4,000-address HD
// subaccount (2,000 keys per subchain) saved by a session's storage front
// end over LMDB, against raw LMDB puts of the same records: the
// subaccount's record as each confirmation left it, put under its id in
// one write transaction of a plain environment. Both sides count the bytes
// the process hands to write calls (wchar of /proc/self/io), LMDB's pages
// and meta pages included; the "record" counter is the record's own size.

#include <benchmark/benchmark.h>
#include <lmdb.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "lumvex/protobuf/HDAccount.pb.h"
#include "test/TemporaryFolder.hpp"
#include "tests/lumvex/v2/blockchain/crypto/subaccount/Fixture.hpp"
#include "tests/lumvex/v2/blockchain/crypto/subaccount/Storage.hpp"
#include "tests/lumvex/v2/util/storage/driver/Helpers.hpp"

namespace
{
using namespace lumvex;
using namespace lumvex::blockchain::crypto;
using Index = lumvex::crypto::hd::Index;
constexpr auto per_subchain_ = std::size_t{2000};
constexpr auto confirmations_ = 1000;

// The bytes this process has handed to write calls so far.
auto written() -> std::uint64_t
{
    auto in = std::ifstream{"/proc/self/io"};
    auto name = std::string{};
    auto value = std::uint64_t{};

    while (in >> name >> value) {
        if ("wchar:" == name) { return value; }
    }

    throw std::runtime_error{"no wchar in /proc/self/io"};
}

auto txid(std::size_t i) -> blockchain::transaction::Hash
{
    auto bytes = std::string(32, 'c');
    bytes.replace(0, sizeof(i), reinterpret_cast<const char*>(&i), sizeof(i));

    return blockchain::transaction::Hash{bytes};
}

struct World final : public lumvex::blockchain::crypto::test::SubaccountFixture
{
    void TestBody() final {}

    lumvex::test::storage::Session files_{"lmdb"};
    const base::identifier::Nym nym_{
        api().Factory().NymIDFromPreimage(std::string_view{"bench"})};
    std::shared_ptr<api::session::StoragePrivate> store_{};
    std::shared_ptr<lumvex::blockchain::crypto::internal::Subaccount> hd_{};
    Index next_{0};
    // The stored record after each confirmation so far.
    std::vector<std::string> records_{};

    World()
    {
        lumvex::blockchain::crypto::test::Parent::Get().nym_ = nym_;
        lumvex::blockchain::crypto::test::open_storage(
            session_, files_.config_, store_);
        hd_ = new_hd(path(words_seed(), {84, 0, 0}), HDProtocol::BIP84);
        const auto& det = hd_->AsDeterministic();
        const auto now =
            std::chrono::time_point_cast<std::chrono::microseconds>(
                std::chrono::system_clock::now());

        for (const auto type : {Subchain::External, Subchain::Internal}) {
            if (det.Reserve(type, per_subchain_, reason_, {}, now).size() !=
                per_subchain_) {
                throw std::runtime_error{"reservation failed"};
            }
        }
    }
    World(const World&) = delete;
    auto operator=(const World&) -> World& = delete;
    ~World() final
    {
        hd_.reset();
        session_.UseStorage(nullptr);
    }

    auto keys() const -> std::size_t
    {
        const auto& det = hd_->AsDeterministic();

        return *det.LastGenerated(Subchain::External) +
               *det.LastGenerated(Subchain::Internal) + 2U;
    }
    // Confirms the next key of the external subchain and keeps the record
    // it left in storage.
    auto confirm() -> void
    {
        // The lookahead bench's fixture resets the shared parent.
        lumvex::blockchain::crypto::test::Parent::Get().nym_ = nym_;
        const auto index = next_++;

        if (false == hd_->Confirm(Subchain::External, index, txid(index))) {
            throw std::runtime_error{"confirmation failed"};
        }
    }
    auto keep() -> void
    {
        auto record = protobuf::HDAccount{};

        if (false == store_->Load(
                         nym_, hd_->ID(), record,
                         util::storage::ErrorReporting::verbose)) {
            throw std::runtime_error{"no stored record"};
        }

        records_.emplace_back(record.SerializeAsString());
    }
    // The records of the first count confirmations.
    auto records(std::size_t count) -> const std::vector<std::string>&
    {
        while (records_.size() < count) {
            confirm();
            keep();
        }

        return records_;
    }

    static auto get() -> World&
    {
        static auto world = World{};

        return world;
    }
};

// A plain LMDB environment with LMDB's defaults in a folder of its own.
class RawEnv
{
public:
    auto put(std::string_view key, std::string_view value) -> void
    {
        auto* txn = static_cast<MDB_txn*>(nullptr);
        auto k = MDB_val{key.size(), const_cast<char*>(key.data())};
        auto v = MDB_val{value.size(), const_cast<char*>(value.data())};

        if ((0 != ::mdb_txn_begin(env_, nullptr, 0, &txn)) ||
            (0 != ::mdb_put(txn, dbi_, &k, &v, 0)) ||
            (0 != ::mdb_txn_commit(txn))) {
            throw std::runtime_error{"raw put failed"};
        }
    }

    RawEnv()
    {
        auto* txn = static_cast<MDB_txn*>(nullptr);

        if ((0 != ::mdb_env_create(&env_)) ||
            (0 != ::mdb_env_set_mapsize(env_, std::size_t{1} << 30)) ||
            (0 != ::mdb_env_open(env_, folder_.path().c_str(), 0, 0600)) ||
            (0 != ::mdb_txn_begin(env_, nullptr, 0, &txn)) ||
            (0 != ::mdb_dbi_open(txn, nullptr, 0, &dbi_)) ||
            (0 != ::mdb_txn_commit(txn))) {
            throw std::runtime_error{"raw environment failed"};
        }
    }
    RawEnv(const RawEnv&) = delete;
    auto operator=(const RawEnv&) -> RawEnv& = delete;
    ~RawEnv() { ::mdb_env_close(env_); }

private:
    const lumvex::test::TemporaryFolder folder_{};
    MDB_env* env_{nullptr};
    MDB_dbi dbi_{};
};

void ConfirmSubaccount(benchmark::State& state)
{
    auto& world = World::get();
    auto bytes = std::uint64_t{0};
    auto record = std::uint64_t{0};

    for (auto _ : state) {
        const auto before = written();
        world.confirm();
        bytes += written() - before;
        state.PauseTiming();
        world.keep();
        record += world.records_.back().size();
        state.ResumeTiming();
    }

    const auto n = static_cast<double>(state.iterations());
    state.counters["bytes"] = static_cast<double>(bytes) / n;
    state.counters["record"] = static_cast<double>(record) / n;
    state.counters["keys"] = static_cast<double>(world.keys());
}
BENCHMARK(ConfirmSubaccount)
    ->Iterations(confirmations_)
    ->Unit(benchmark::kMicrosecond);

void ConfirmRaw(benchmark::State& state)
{
    auto& world = World::get();
    const auto& records = world.records(confirmations_);
    const auto key = std::string{world.hd_->ID().Bytes()};
    auto raw = RawEnv{};
    auto bytes = std::uint64_t{0};
    auto record = std::uint64_t{0};
    auto i = std::size_t{0};

    for (auto _ : state) {
        const auto& value = records.at(i++ % records.size());
        const auto before = written();
        raw.put(key, value);
        bytes += written() - before;
        record += value.size();
    }

    const auto n = static_cast<double>(state.iterations());
    state.counters["bytes"] = static_cast<double>(bytes) / n;
    state.counters["record"] = static_cast<double>(record) / n;
}
BENCHMARK(ConfirmRaw)
    ->Iterations(confirmations_)
    ->Unit(benchmark::kMicrosecond);
}  // namespace
