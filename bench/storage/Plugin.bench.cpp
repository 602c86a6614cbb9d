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
#include "lumvex/api/Crypto.hpp"
#include "lumvex/api/Options.hpp"
#include "lumvex/api/Settings.hpp"
#include "lumvex/api/crypto/Hash.hpp"
#include "lumvex/crypto/Provider.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/crypto/Hash.internal.hpp"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/api/paths/Paths.internal.hpp"
#include "lumvex/v2/api/settings/Factory.hpp"
#include "lumvex/v2/crypto/provider/Factory.hpp"
#include "lumvex/v2/util/storage/Types.hpp"
#include "lumvex/v2/util/storage/driver/Config.internal.hpp"
#include "lumvex/v2/util/storage/driver/LMDB.hpp"
#include "lumvex/v2/util/storage/plugin/PluginPrivate.hpp"

namespace
{
using namespace lumvex;

constexpr auto record_size_ = std::size_t{256};
constexpr auto records_ = std::size_t{4096};

// The crypto service as far as the plugin reaches it: hashing.
class Service final : public api::Crypto
{
public:
    auto Config() const noexcept -> const api::crypto::Config& final
    {
        abort();
    }
    auto Encode() const noexcept -> const api::crypto::Encode& final
    {
        abort();
    }
    auto Hash() const noexcept -> const api::crypto::Hash& final
    {
        return *hash_;
    }
    auto HD() const noexcept -> const api::crypto::HD& final { abort(); }
    auto Internal() const noexcept -> const api::internal::Crypto& final
    {
        abort();
    }
    auto Util() const noexcept -> const api::crypto::Util& final
    {
        return *owned_[1]->GetUtil();
    }
    auto Internal() noexcept -> api::internal::Crypto& final { abort(); }

    Service()
    {
        owned_.push_back(factory::BotanProvider(alloc_));
        owned_.push_back(factory::SodiumProvider(*this, alloc_));
        owned_.push_back(factory::DashProvider(alloc_));
        owned_.push_back(factory::FallbackProvider(alloc_));

        for (const auto& provider : owned_) {
            providers_.push_back(provider.get());
        }

        hash_ = std::make_unique<api::crypto::Hash>(
            factory::HashAPI(providers_, alloc_), util::alloc::Default{});
    }

    static auto get() -> const Service&
    {
        static const Service service{};

        return service;
    }

private:
    util::alloc::Strategy alloc_{};
    std::vector<factory::CryptoProvider> owned_{};
    std::vector<const crypto::Provider*> providers_{};
    std::unique_ptr<api::crypto::Hash> hash_{};

    [[noreturn]] static auto abort() noexcept -> void
    {
        util::LogAbort()(LVX_LOC)("not offered here").Abort();
    }
};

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

// A session's storage configuration, its LMDB driver and the plugin on it.
struct Plugin
{
    bench::Scratch scratch{"lumvex-plugin-bench"};
    api::internal::Paths paths{factory::Paths(scratch.path())};
    util::storage::driver::Config config;
    std::shared_ptr<api::internal::Factory> factory{
        factory::FactoryAPI(Service::get())};
    std::atomic<util::storage::Bucket> bucket{util::storage::Bucket::Left};
    std::unique_ptr<util::storage::PluginPrivate> plugin;

    explicit Plugin(unsigned flags)
        : config(make())
    {
        config.primary_plugin_ = "custom";
        config.custom_driver_ = std::make_shared<util::storage::driver::LMDB>(
            Service::get(), config, flags);
        plugin = std::make_unique<util::storage::PluginPrivate>(
            Service::get(), *factory, bucket, config);
        plugin->FindBestRoot();
    }

private:
    auto make() const -> util::storage::driver::Config
    {
        auto options = api::Options{};
        const auto settings = api::Settings{
            factory::Settings(paths, scratch.path() / "client.cfg-0")};

        return {paths, settings, options, scratch.path() / "client_data-0"};
    }
};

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
    auto bench = Plugin{flags};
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
            digest.data(),
            reinterpret_cast<const unsigned char*>(value.data()),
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

BENCHMARK(BM_StoreAndCommit_Plugin)
    ->ArgName("nosync")
    ->Arg(0)
    ->Arg(MDB_NOSYNC);
BENCHMARK(BM_StoreAndCommit_RawSha256AndLMDB)
    ->ArgName("nosync")
    ->Arg(0)
    ->Arg(MDB_NOSYNC);
