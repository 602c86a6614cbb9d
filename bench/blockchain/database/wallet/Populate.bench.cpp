// Loading a chain's wallet outputs: the output cache's Populate of 100,000
// outputs (with their state, position, account, subchain, key and nym
// indexes) against a raw LMDB cursor walk over the same twelve tables that
// parses each output record, in one run. Populate also reports the bytes
// the loaded cache holds on its allocator and the growth of the process's
// resident set; the raw walk keeps nothing.
//
// The environment is written once, through the cache, and closed; each side
// opens it alone (LMDB allows one open environment per file and process).

#include <benchmark/benchmark.h>
#include <lmdb.h>
#include <lumvex/protobuf/BlockchainTXO.pb.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <memory_resource>
#include <string>
#include <unistd.h>

#include "FakeSession.hpp"
#include "lumvex/base/Amount.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/blockchain/database/chain/Tables.hpp"
#include "lumvex/v2/blockchain/database/wallet/OutputCache.hpp"
#include "lumvex/v2/blockchain/database/wallet/SubchainID.hpp"
#include "lumvex/v2/blockchain/style/txo/transaction/Output.internal.hpp"
#include "lumvex/v2/blockchain/style/txo/transaction/OutputPrivate.hpp"
#include "lumvex/v2/util/storage/lmdb/Database.hpp"
#include "lumvex/v2/util/storage/lmdb/Transaction.hpp"
#include "test/TemporaryFolder.hpp"

namespace
{
using namespace lumvex;
using blockchain::database::wallet::OutputCache;
namespace chain = blockchain::database::chain;

constexpr auto outputs_ = std::size_t{100000};
constexpr auto chain_ = blockchain::Type::UnitTest;

// Counts the bytes live on it.
class Counting final : public std::pmr::memory_resource
{
public:
    std::size_t live_{0};

private:
    auto do_allocate(std::size_t bytes, std::size_t alignment) -> void* final
    {
        live_ += bytes;

        return std::pmr::new_delete_resource()->allocate(bytes, alignment);
    }
    auto do_deallocate(void* p, std::size_t bytes, std::size_t alignment)
        -> void final
    {
        live_ -= bytes;
        std::pmr::new_delete_resource()->deallocate(p, bytes, alignment);
    }
    auto do_is_equal(const std::pmr::memory_resource& other) const noexcept
        -> bool final
    {
        return this == &other;
    }
};

auto rss() -> double
{
    auto file = std::ifstream{"/proc/self/statm"};
    auto size = std::size_t{0};
    auto resident = std::size_t{0};
    file >> size >> resident;

    return static_cast<double>(resident) *
           static_cast<double>(::sysconf(_SC_PAGESIZE));
}

struct Data
{
    test::FakeSession session_{};
    test::TemporaryFolder folder_{"populate"};

    Data()
    {
        // Every key belongs to one nym: its stored record names it.
        class Owners final : public api::session::crypto::internal::Blockchain
        {
        public:
            base::identifier::Nym owner_;

            auto Owner(const blockchain::crypto::Key&) const noexcept
                -> const base::identifier::Nym& final
            {
                return owner_;
            }
        };
        auto owners = std::make_shared<Owners>();
        owners->owner_ =
            session_.Self().Factory().NymIDFromHash(std::string(32, '\x61'));
        session_.UseBlockchain(owners);
        fill(owners->owner_);
    }

    auto fill(const base::identifier::Nym& nym) -> void
    {
        const auto& api = session_.Self();
        const auto lmdb = util::storage::lmdb::Database{
            chain::Names(), folder_.path(), chain::Opening()};
        auto cache = OutputCache{
            api,
            lmdb,
            chain_,
            blockchain::block::Position::Null(),
            {}};
        cache.Populate();
        const auto script = std::string{
            "\x76\xa9\x14\x75\x1e\x76\xe8\x19\x91\x96\xd4\x54\x94\x1c\x45\xd1"
            "\xb3\xa3\x23\xf1\x43\x3b\xd6\x88\xac",
            25};
        auto tx = lmdb.TransactionRW();

        for (auto i = std::size_t{0}; i < outputs_; ++i) {
            const auto account = api.Factory().AccountIDFromHash(
                std::string(32, static_cast<char>(1 + (i % 4))),
                base::identifier::AccountSubtype::blockchain_subaccount);
            const auto subchain = blockchain::database::wallet::subchain_index(
                api, account, blockchain::crypto::Subchain::External,
                blockchain::filter::gcs::Type::ES, 4);
            auto txid = std::string(32, '\0');
            txid.replace(
                0, sizeof(i), reinterpret_cast<const char*>(&i), sizeof(i));
            const auto id = blockchain::style::txo::Outpoint{
                blockchain::transaction::Hash{txid}, 0};
            const auto mined = blockchain::block::Position{
                static_cast<blockchain::block::Height>(i / 100),
                blockchain::block::Hash{std::string(32, '\x0b')}};
            auto output = factory::BitcoinTransactionOutput(
                chain_, 0, base::Amount{1000}, script.size(), script,
                std::nullopt, {});
            output.Internal().SetState(
                blockchain::node::TxoState::ConfirmedNew);
            output.Internal().ForTestingOnlyAddKey(blockchain::crypto::Key{
                account, blockchain::crypto::Subchain::External,
                static_cast<std::uint32_t>(i)});
            cache.AddOutput(
                id, blockchain::node::TxoState::ConfirmedNew, mined,
                std::nullopt, account, subchain, tx, std::move(output), {});
            cache.AddToNym(nym, id, tx);
        }

        tx.Finalize(true);
    }
};

auto data() -> Data&
{
    static auto* out = new Data{};

    return *out;
}

auto raw_walk(benchmark::State& state) -> void
{
    const auto& folder = data().folder_.path();
    const auto tables = {"wallet_outputs",
                         "account_outputs",
                         "key_outputs",
                         "nym_outputs",
                         "position_created",
                         "position_consumed",
                         "state_outputs",
                         "subchain_outputs",
                         "generation_outputs",
                         "output_proposals",
                         "proposal_created_outputs",
                         "proposal_spent_outputs"};
    MDB_env* env{nullptr};
    ::mdb_env_create(&env);
    ::mdb_env_set_maxdbs(env, 32);
    ::mdb_env_set_mapsize(env, std::size_t{1} << 32);
    ::mdb_env_open(env, folder.c_str(), MDB_RDONLY, 0600);

    for (auto _ : state) {
        auto records = std::size_t{0};
        MDB_txn* txn{nullptr};
        ::mdb_txn_begin(env, nullptr, MDB_RDONLY, &txn);

        for (const auto* name : tables) {
            MDB_dbi dbi{};

            if (0 != ::mdb_dbi_open(txn, name, 0, &dbi)) { continue; }

            MDB_cursor* cursor{nullptr};
            ::mdb_cursor_open(txn, dbi, &cursor);
            MDB_val key{};
            MDB_val value{};
            const auto outputs = (std::string_view{name} == "wallet_outputs");

            for (auto rc = ::mdb_cursor_get(cursor, &key, &value, MDB_FIRST);
                 0 == rc;
                 rc = ::mdb_cursor_get(cursor, &key, &value, MDB_NEXT)) {
                if (outputs) {
                    auto record = protobuf::BlockchainTXO{};
                    record.ParseFromArray(
                        value.mv_data, static_cast<int>(value.mv_size));
                    benchmark::DoNotOptimize(record);
                }

                ++records;
            }

            ::mdb_cursor_close(cursor);
        }

        ::mdb_txn_abort(txn);
        benchmark::DoNotOptimize(records);
    }

    ::mdb_env_close(env);
    state.SetItemsProcessed(
        static_cast<std::int64_t>(state.iterations() * outputs_));
}

auto populate(benchmark::State& state) -> void
{
    const auto& api = data().session_.Self();
    const auto lmdb = util::storage::lmdb::Database{
        chain::Names(), data().folder_.path(), chain::Opening()};
    auto bytes = std::size_t{0};
    const auto before = rss();
    auto grown = 0.0;

    for (auto _ : state) {
        auto resource = Counting{};
        auto cache = OutputCache{
            api, lmdb, chain_, blockchain::block::Position::Null(), &resource};

        if (false == cache.Populate()) {
            state.SkipWithError("Populate failed");

            break;
        }

        if (outputs_ !=
            cache.GetState(blockchain::node::TxoState::ConfirmedNew).size()) {
            state.SkipWithError("wrong number of outputs");

            break;
        }

        bytes = resource.live_;
        grown = std::max(grown, rss() - before);
        state.PauseTiming();
        cache.Clear();
        state.ResumeTiming();
    }

    state.counters["cache_MiB"] =
        static_cast<double>(bytes) / (1024.0 * 1024.0);
    state.counters["rss_growth_MiB"] = grown / (1024.0 * 1024.0);
    state.SetItemsProcessed(
        static_cast<std::int64_t>(state.iterations() * outputs_));
}
}  // namespace

// The raw side first: each side opens the environment alone.
BENCHMARK(raw_walk)->Unit(benchmark::kMillisecond);
BENCHMARK(populate)->Unit(benchmark::kMillisecond);
