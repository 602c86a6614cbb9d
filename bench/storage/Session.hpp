#pragma once

// What the storage benchmarks share: the crypto service as far as the
// storage plugin and the index nodes reach it (hashing and encoding), the
// object factory on it, a session's storage on one LMDB driver with the
// given environment flags, with the plugin on it, and the raw LMDB work the
// plugin is measured against.

#include <lmdb.h>
#include <sodium.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <string>
#include <memory>
#include <vector>

#include "Scratch.hpp"
#include "lumvex/api/Crypto.hpp"
#include "lumvex/api/Options.hpp"
#include "lumvex/api/Settings.hpp"
#include "lumvex/api/crypto/Encode.hpp"
#include "lumvex/api/crypto/Hash.hpp"
#include "lumvex/crypto/Provider.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/crypto/Encode.internal.hpp"
#include "lumvex/v2/api/crypto/Hash.internal.hpp"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/api/paths/Paths.internal.hpp"
#include "lumvex/v2/api/settings/Factory.hpp"
#include "lumvex/v2/crypto/provider/Factory.hpp"
#include "lumvex/v2/util/storage/Types.hpp"
#include "lumvex/v2/util/storage/driver/Config.internal.hpp"
#include "lumvex/v2/util/storage/driver/LMDB.hpp"
#include "lumvex/v2/util/storage/plugin/PluginPrivate.hpp"

namespace lumvex::bench
{
class Service final : public api::Crypto
{
public:
    auto Config() const noexcept -> const api::crypto::Config& final
    {
        abort();
    }
    auto Encode() const noexcept -> const api::crypto::Encode& final
    {
        return *encode_;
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

    static auto get() -> const Service&
    {
        static const Service service{};

        return service;
    }
    static auto factory() -> const api::internal::Factory&
    {
        static const auto out = lumvex::factory::FactoryAPI(get());

        return *out;
    }

private:
    util::alloc::Strategy alloc_{};
    std::vector<lumvex::factory::CryptoProvider> owned_{};
    std::vector<const crypto::Provider*> providers_{};
    std::unique_ptr<api::crypto::Hash> hash_{};
    std::unique_ptr<api::crypto::internal::Encode> encode_{};

    Service()
    {
        owned_.push_back(lumvex::factory::BotanProvider(alloc_));
        owned_.push_back(lumvex::factory::SodiumProvider(*this, alloc_));
        owned_.push_back(lumvex::factory::DashProvider(alloc_));
        owned_.push_back(lumvex::factory::FallbackProvider(alloc_));

        for (const auto& provider : owned_) {
            providers_.push_back(provider.get());
        }

        hash_ = std::make_unique<api::crypto::Hash>(
            lumvex::factory::HashAPI(providers_, alloc_),
            util::alloc::Default{});
        encode_ = lumvex::factory::Encode(*this);
    }

    [[noreturn]] static auto abort() noexcept -> void
    {
        util::LogAbort()(LVX_LOC)("not offered here").Abort();
    }
};

struct Storage
{
    Scratch scratch{"lumvex-plugin-bench"};
    api::internal::Paths paths{lumvex::factory::Paths(scratch.path())};
    util::storage::driver::Config config;
    std::atomic<util::storage::Bucket> bucket{util::storage::Bucket::Left};
    std::unique_ptr<util::storage::PluginPrivate> plugin;

    explicit Storage(unsigned flags)
        : config(make())
    {
        config.primary_plugin_ = "custom";
        config.custom_driver_ = std::make_shared<util::storage::driver::LMDB>(
            Service::get(), config, flags);
        plugin = std::make_unique<util::storage::PluginPrivate>(
            Service::get(), Service::factory(), bucket, config);
        plugin->FindBestRoot();
    }

private:
    auto make() const -> util::storage::driver::Config
    {
        auto options = api::Options{};
        const auto settings = api::Settings{
            lumvex::factory::Settings(paths, scratch.path() / "client.cfg-0")};

        return {paths, settings, options, scratch.path() / "client_data-0"};
    }
};
// The raw work a stored object stands for, on an LMDB environment opened
// as the driver opens its own (map size, tables, readers, flags).
struct RawStore
{
    Scratch scratch{"lumvex-raw-store-bench"};
    MDB_env* env{nullptr};
    MDB_dbi objects{};
    MDB_dbi control{};

    explicit RawStore(unsigned flags)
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
    ~RawStore() { ::mdb_env_close(env); }

    static auto check(int rc) -> void
    {
        if (0 != rc) { std::abort(); }
    }
    // The SHA-256 of bytes, then one write transaction that puts the bytes
    // under it and puts it as the root.
    auto put(const std::string& bytes) const -> void
    {
        auto digest = std::array<unsigned char, crypto_hash_sha256_BYTES>{};
        ::crypto_hash_sha256(
            digest.data(), reinterpret_cast<const unsigned char*>(bytes.data()),
            bytes.size());
        static auto name = std::string{"root"};
        MDB_txn* txn{nullptr};
        check(::mdb_txn_begin(env, nullptr, 0, &txn));
        auto k = MDB_val{digest.size(), digest.data()};
        auto v = MDB_val{bytes.size(), const_cast<char*>(bytes.data())};
        check(::mdb_put(txn, objects, &k, &v, 0));
        auto r = MDB_val{name.size(), name.data()};
        check(::mdb_put(txn, control, &r, &k, 0));
        check(::mdb_txn_commit(txn));
    }
};
}  // namespace lumvex::bench
