// One block-chain transaction entered into a conversation thread that
// already holds N items and whose threads index already holds N
// transactions, for N = 100, 1,000 and 10,000: the transaction indexed to
// the thread, the item added through an editor on the thread, and the
// records that changed committed with the new root in one LMDB write.
// Against it, in the same run, the raw cost of the same bytes: the SHA-256
// of each changed record and an mdb_put of each, with the root, in one
// write transaction. Both environments are unsynced (MDB_NOSYNC), so that
// the figures compare work rather than the disk's flush.
//
// The records that change are the thread (all its items: the format holds
// them in one record), the new transaction's index record and the threads
// index (one key per indexed transaction); the other transactions' records
// are not written again.

#include <benchmark/benchmark.h>
#include <lmdb.h>
#include <sodium.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FakeSession.hpp"
#include "Scratch.hpp"
#include "lumvex/api/Options.hpp"
#include "lumvex/api/Settings.hpp"
#include "lumvex/base/Hash.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/protobuf/Identifier.pb.h"
#include "lumvex/protobuf/StorageBlockchainTransactions.pb.h"
#include "lumvex/protobuf/StorageNymList.pb.h"
#include "lumvex/protobuf/StorageThread.pb.h"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/paths/Paths.internal.hpp"
#include "lumvex/v2/api/settings/Factory.hpp"
#include "lumvex/v2/base/IdentifierPrivate.hpp"
#include "lumvex/v2/util/storage/Plugin.hpp"
#include "lumvex/v2/util/storage/Types.hpp"
#include "lumvex/v2/util/storage/driver/Config.internal.hpp"
#include "lumvex/v2/util/storage/driver/LMDB.hpp"
#include "lumvex/v2/util/storage/tree/Mailbox.hpp"
#include "lumvex/v2/util/storage/tree/Threads.hpp"

namespace
{
namespace storage = lumvex::util::storage;
using storage::Hash;
using Box = lumvex::lvx::client::StorageBox;
using TXID = lumvex::blockchain::transaction::Hash;

auto sha256(std::string_view bytes) -> std::string
{
    auto out = std::string(crypto_hash_sha256_BYTES, '\0');
    ::crypto_hash_sha256(
        reinterpret_cast<unsigned char*>(out.data()),
        reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());

    return out;
}

auto txid(std::uint64_t i) -> TXID
{
    auto bytes = std::string(32, 't');
    std::memcpy(bytes.data(), &i, sizeof(i));

    return TXID{bytes};
}

// Objects wait in memory under the SHA-256 of their bytes until the next
// root commit, which writes them and the root to the LMDB driver in one
// write, as the storage plugin does. The last commit's objects are kept.
class QueuedStore final : public storage::Plugin
{
public:
    mutable std::vector<std::string> last_{};

    auto Load(
        const Hash& key,
        storage::ErrorReporting,
        lumvex::Writer&& value,
        const storage::Driver*) const noexcept -> bool final
    {
        const auto bytes = std::string{storage::unencoded_view(key)};

        if (auto i = pending_.find(bytes); pending_.end() != i) {
            return lumvex::util::copy(i->second, std::move(value));
        }

        return driver_.Load(
            lumvex::util::LogTrace(), key, storage::Search::LeftFirst,
            std::move(value));
    }
    auto LoadRoot() const noexcept -> Hash final { return driver_.LoadRoot(); }
    auto Primary() const noexcept -> const storage::Driver& final
    {
        return driver_;
    }
    auto DoGC(const storage::tree::GCParams&) noexcept -> bool final
    {
        return false;
    }
    auto EmptyBucket(storage::Bucket) const noexcept -> bool final
    {
        return false;
    }
    auto FindBestRoot() noexcept -> Hash final { return LoadRoot(); }
    auto InitBackup() noexcept -> void final {}
    auto InitEncryptedBackup(lumvex::crypto::symmetric::Key&) noexcept
        -> void final
    {
    }
    auto Primary() noexcept -> storage::Driver& final { return driver_; }
    auto Store(std::string_view bytes, Hash& key) const noexcept -> bool final
    {
        auto digest = sha256(bytes);
        key = lumvex::base::Hash{digest};
        pending_[std::move(digest)] = bytes;

        return true;
    }
    auto StoreRoot(const Hash& root) const noexcept -> bool final
    {
        auto keys = std::vector<Hash>{};
        auto values = std::vector<std::string_view>{};
        last_.clear();

        for (const auto& [key, value] : pending_) {
            keys.emplace_back(lumvex::base::Hash{key});
            values.emplace_back(value);
            last_.emplace_back(value);
        }

        const auto out =
            driver_.Commit(root, keys, values, storage::Bucket::Left);
        pending_.clear();

        return out;
    }

    QueuedStore()
        : config_(make())
        , driver_(crypto_, config_, MDB_NOSYNC)
    {
    }

private:
    const lumvex::bench::Scratch scratch_{"threads-bench"};
    const lumvex::test::FakeSession session_{};
    const lumvex::api::internal::Paths paths_{
        lumvex::factory::Paths(scratch_.path())};
    const lumvex::api::Crypto& crypto_{session_.Context()};
    const storage::driver::Config config_;
    storage::driver::LMDB driver_;
    mutable std::map<std::string, std::string> pending_{};

    auto make() const -> storage::driver::Config
    {
        auto options = lumvex::api::Options{};
        const auto settings = lumvex::api::Settings{lumvex::factory::Settings(
            paths_, scratch_.path() / "client.cfg-0")};

        return {paths_, settings, options, scratch_.path() / "client_data-0"};
    }
};

// A nym's threads index holding one thread of n block-chain items, each
// with its transaction indexed to the thread, committed.
class World
{
public:
    lumvex::test::FakeSession session_{};
    QueuedStore store_{};
    const lumvex::base::Identifier thread_;
    std::unique_ptr<lumvex::util::storage::tree::Mailbox> inbox_;
    std::unique_ptr<lumvex::util::storage::tree::Mailbox> outbox_;
    std::unique_ptr<lumvex::util::storage::tree::Threads> threads_;

    explicit World(std::uint64_t n)
        : thread_(id("thread"))
        , inbox_(mailbox())
        , outbox_(mailbox())
        , threads_()
    {
        auto thread = lumvex::protobuf::StorageThread{};
        thread.set_version(1u);
        thread.set_id(text(thread_));
        thread.add_participant(text(thread_));
        auto index = lumvex::protobuf::StorageNymList{};
        index.set_version(3u);

        for (auto i = std::uint64_t{0}; i < n; ++i) {
            const auto tx = txid(i);
            auto& item = *thread.add_item();
            item.set_version(1u);
            item.set_id(text(id("item " + std::to_string(i))));
            item.set_index(i);
            item.set_time(1'700'000'000u + i);
            item.set_box(static_cast<std::uint32_t>(Box::BLOCKCHAIN));
            item.set_unread(true);
            item.set_chain(1u);
            item.set_txid(std::string{tx.Bytes()});
            auto record = lumvex::protobuf::StorageBlockchainTransactions{};
            record.set_version(1u);
            record.set_txid(std::string{tx.Bytes()});
            record.add_thread(std::string{thread_.Bytes()});
            auto key = Hash{};
            store_.Store(record.SerializeAsString(), key);
            storage::write(key, *index.add_localnymid());
        }

        auto threadKey = Hash{};
        store_.Store(thread.SerializeAsString(), threadKey);
        auto& entry = *index.add_nym();
        entry.set_version(2u);
        thread_.Internal().Serialize(*entry.mutable_id());
        storage::write(threadKey, *entry.mutable_hash());
        entry.set_alias("");
        entry.set_type(lumvex::protobuf::STORAGEHASH_PROTO);
        auto root = Hash{};
        store_.Store(index.SerializeAsString(), root);
        store_.StoreRoot(root);
        threads_ = std::make_unique<lumvex::util::storage::tree::Threads>(
            session_.Context(), session_.ContextFactory(), store_, root,
            *inbox_, *outbox_);
    }

    // One new item with its transaction, committed.
    auto Add(std::uint64_t i) -> bool
    {
        const auto tx = txid(1'000'000'000u + i);
        const auto item = id("new item " + std::to_string(i));
        threads_->AddIndex(tx, thread_);
        auto added = false;

        {
            auto editor = threads_->MutableThread(thread_);
            added = editor->Add(
                item, lumvex::util::Time{std::chrono::seconds{1'800'000'000}},
                Box::BLOCKCHAIN, "", tx.Bytes(), 0u,
                lumvex::base::Identifier::Null(), 1u);
        }

        return added && store_.StoreRoot(threads_->Root());
    }
    // Takes the item of Add(i) out again, committed.
    auto Remove(std::uint64_t i) -> bool
    {
        const auto tx = txid(1'000'000'000u + i);
        const auto item = id("new item " + std::to_string(i));
        threads_->RemoveIndex(tx, thread_);
        auto removed = false;

        {
            auto editor = threads_->MutableThread(thread_);
            removed = editor->Remove(item);
        }

        return removed && store_.StoreRoot(threads_->Root());
    }

private:
    auto id(std::string_view preimage) const -> lumvex::base::Identifier
    {
        return session_.ContextFactory().IdentifierFromPreimage(
            lumvex::ReadView{preimage});
    }
    auto text(const lumvex::base::Identifier& in) const -> std::string
    {
        return in.AsBase58(session_.Context());
    }
    auto mailbox() -> std::unique_ptr<lumvex::util::storage::tree::Mailbox>
    {
        return std::make_unique<lumvex::util::storage::tree::Mailbox>(
            session_.Context(), session_.ContextFactory(), store_, Hash{});
    }
};

auto BM_ThreadTransaction_Tree(benchmark::State& state) -> void
{
    auto world = World{static_cast<std::uint64_t>(state.range(0))};
    auto i = std::uint64_t{0};
    auto bytes = std::size_t{0};
    auto records = std::size_t{0};

    for (auto _ : state) {
        if (false == world.Add(i)) { state.SkipWithError("add failed"); }

        state.PauseTiming();

        for (const auto& value : world.store_.last_) { bytes += value.size(); }

        records += world.store_.last_.size();

        if (false == world.Remove(i)) { state.SkipWithError("remove failed"); }

        ++i;
        state.ResumeTiming();
    }

    const auto n = static_cast<double>(state.iterations());
    state.counters["records"] = static_cast<double>(records) / n;
    state.counters["bytes"] = static_cast<double>(bytes) / n;
}

// The same records as one tree run writes, hashed and put with the root.
auto BM_ThreadTransaction_RawLMDB(benchmark::State& state) -> void
{
    auto records = std::vector<std::string>{};

    {
        auto world = World{static_cast<std::uint64_t>(state.range(0))};

        if (false == world.Add(0u)) { state.SkipWithError("add failed"); }

        records = world.store_.last_;
    }

    const auto scratch = lumvex::bench::Scratch{"threads-bench-raw"};
    auto* env = static_cast<MDB_env*>(nullptr);
    const auto check = [](int rc) {
        if (0 != rc) { std::abort(); }
    };
    check(::mdb_env_create(&env));
    check(::mdb_env_set_mapsize(env, std::size_t{1} << 32));
    check(::mdb_env_set_maxdbs(env, 3));
    check(::mdb_env_open(
        env, scratch.path().c_str(), MDB_NOSYNC | MDB_NOTLS, 0600));
    auto* txn = static_cast<MDB_txn*>(nullptr);
    auto objects = MDB_dbi{};
    auto control = MDB_dbi{};
    check(::mdb_txn_begin(env, nullptr, 0, &txn));
    check(::mdb_dbi_open(txn, "objects", MDB_CREATE, &objects));
    check(::mdb_dbi_open(txn, "control", MDB_CREATE, &control));
    check(::mdb_txn_commit(txn));
    auto bytes = std::size_t{0};

    for (const auto& record : records) { bytes += record.size(); }

    for (auto _ : state) {
        check(::mdb_txn_begin(env, nullptr, 0, &txn));
        auto root = std::string{};

        for (const auto& record : records) {
            root = sha256(record);
            auto k = MDB_val{root.size(), root.data()};
            auto v = MDB_val{record.size(), const_cast<char*>(record.data())};
            check(::mdb_put(txn, objects, &k, &v, 0));
        }

        auto name = std::string{"root"};
        auto k = MDB_val{name.size(), name.data()};
        auto v = MDB_val{root.size(), root.data()};
        check(::mdb_put(txn, control, &k, &v, 0));
        check(::mdb_txn_commit(txn));
    }

    ::mdb_env_close(env);
    state.counters["records"] = static_cast<double>(records.size());
    state.counters["bytes"] = static_cast<double>(bytes);
}
}  // namespace

BENCHMARK(BM_ThreadTransaction_Tree)
    ->Arg(100)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ThreadTransaction_RawLMDB)
    ->Arg(100)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Unit(benchmark::kMicrosecond);
