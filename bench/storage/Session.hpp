#pragma once

// What the storage benchmarks share: the crypto service as far as the
// storage plugin and the index nodes reach it (hashing and encoding), the
// object factory on it, and a session's storage on one LMDB driver with the
// given environment flags, with the plugin on it.

#include <atomic>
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
}  // namespace lumvex::bench
