#pragma once

#include <algorithm>
#include <vector>

#include "lumvex/api/Crypto.hpp"
#include "lumvex/crypto/Provider.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/crypto/provider/Factory.hpp"

namespace lumvex::test
{
// The providers in the library context's order (all of priority 0 here).
struct Library {
    util::alloc::Strategy alloc{};
    std::vector<lumvex::factory::CryptoProvider> owned{};
    std::vector<const crypto::Provider*> providers{};

    Library()
    {
        for (auto* make : {&lumvex::factory::BotanProvider, &lumvex::factory::OpenSSLProvider,
                           &lumvex::factory::SodiumProvider, &lumvex::factory::DashProvider,
                           &lumvex::factory::FallbackProvider}) {
            auto provider = (*make)(alloc);
            if (!provider) { continue; }
            providers.push_back(provider.get());
            owned.push_back(std::move(provider));
        }
        std::stable_sort(providers.begin(), providers.end(), [](const auto* l, const auto* r) {
            return l->Priority() > r->Priority();
        });
    }
};

// A crypto service that offers only a hash front end, for front ends tested
// on their own; every other accessor ends the process.
class HashOnly final : public api::Crypto
{
public:
    [[nodiscard]] auto Config() const noexcept -> const api::crypto::Config& final { abort(); }
    [[nodiscard]] auto Encode() const noexcept -> const api::crypto::Encode& final { abort(); }
    [[nodiscard]] auto Hash() const noexcept -> const api::crypto::Hash& final { return hash_; }
    [[nodiscard]] auto HD() const noexcept -> const api::crypto::HD& final { abort(); }
    [[nodiscard]] auto Internal() const noexcept -> const api::internal::Crypto& final { abort(); }
    [[nodiscard]] auto Util() const noexcept -> const api::crypto::Util& final { abort(); }
    [[nodiscard]] auto Internal() noexcept -> api::internal::Crypto& final { abort(); }

    explicit HashOnly(const api::crypto::Hash& hash) noexcept
        : hash_(hash)
    {
    }

private:
    const api::crypto::Hash& hash_;

    [[noreturn]] static auto abort() noexcept -> void
    {
        util::LogAbort()(LVX_LOC)("not offered by this test service").Abort();
    }
};
}  // namespace lumvex::test
