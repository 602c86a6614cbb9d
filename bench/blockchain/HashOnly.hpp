#pragma once

// The crypto service as far as the block-chain benchmarks reach it: the hash
// front end over the Botan, libsodium, Dash and fallback providers.

#include <cstdlib>
#include <memory>
#include <vector>

#include "lumvex/api/Crypto.hpp"
#include "lumvex/api/crypto/Hash.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/crypto/Hash.internal.hpp"
#include "lumvex/v2/crypto/provider/Factory.hpp"
#include "lumvex/v2/crypto/provider/Hash.hpp"
#include "lumvex/v2/crypto/provider/dash/Dash.hpp"

namespace lumvex::bench
{
// The crypto service as far as header checks reach it: the hash front end.
class HashOnly final : public api::Crypto
{
public:
    [[nodiscard]] auto Config() const noexcept
        -> const api::crypto::Config& final
    {
        abort();
    }
    [[nodiscard]] auto Encode() const noexcept
        -> const api::crypto::Encode& final
    {
        abort();
    }
    [[nodiscard]] auto Hash() const noexcept -> const api::crypto::Hash& final
    {
        if (nullptr == hash_) { abort(); }
        return *hash_;
    }
    [[nodiscard]] auto HD() const noexcept -> const api::crypto::HD& final
    {
        abort();
    }
    [[nodiscard]] auto Internal() const noexcept
        -> const api::internal::Crypto& final
    {
        abort();
    }
    [[nodiscard]] auto Util() const noexcept -> const api::crypto::Util& final
    {
        abort();
    }
    [[nodiscard]] auto Internal() noexcept -> api::internal::Crypto& final
    {
        abort();
    }

    const api::crypto::Hash* hash_{nullptr};

private:
    [[noreturn]] static auto abort() noexcept -> void
    {
        util::LogAbort()(LVX_LOC)("not offered here").Abort();
    }
};

struct Context
{
    util::alloc::Strategy alloc{};
    std::vector<factory::CryptoProvider> owned{};
    std::vector<const crypto::Provider*> providers{};
    std::unique_ptr<api::crypto::Hash> hash{};
    std::unique_ptr<HashOnly> crypto{std::make_unique<HashOnly>()};

    Context()
    {
        owned.push_back(factory::BotanProvider(alloc));
        owned.push_back(factory::SodiumProvider(*crypto, alloc));
        owned.push_back(factory::DashProvider(alloc));
        owned.push_back(factory::FallbackProvider(alloc));
        for (const auto& provider : owned) {
            providers.push_back(provider.get());
        }
        hash = std::make_unique<api::crypto::Hash>(
            factory::HashAPI(providers, alloc), util::alloc::Default{});
        crypto->hash_ = hash.get();
    }

    static auto get() -> Context&
    {
        static Context context{};
        return context;
    }
};
}  // namespace lumvex::bench
