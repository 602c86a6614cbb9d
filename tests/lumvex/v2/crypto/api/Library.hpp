#pragma once

#include <algorithm>
#include <vector>

#include "lumvex/crypto/Provider.hpp"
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

}  // namespace lumvex::test
