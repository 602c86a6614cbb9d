#pragma once

// The library context's object factory over a crypto service that offers
// what the factory reaches: hashing, encoding and random bytes. For
// benchmarks of the factory and of what it builds.

#include <cstdlib>
#include <memory>
#include <vector>

#include "lumvex/api/Crypto.hpp"
#include "lumvex/api/crypto/Encode.hpp"
#include "lumvex/api/crypto/Hash.hpp"
#include "lumvex/crypto/Provider.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/crypto/Encode.internal.hpp"
#include "lumvex/v2/api/crypto/Hash.internal.hpp"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/crypto/provider/Factory.hpp"

namespace lumvex::bench
{
// The crypto service as far as the factory reaches it: hashing, encoding and
// random bytes.
class Service final : public api::Crypto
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
        return *encode_;
    }
    [[nodiscard]] auto Hash() const noexcept -> const api::crypto::Hash& final
    {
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
        return *owned_[1]->GetUtil();
    }
    [[nodiscard]] auto Internal() noexcept -> api::internal::Crypto& final
    {
        abort();
    }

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
        encode_ = factory::Encode(*this);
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
    std::unique_ptr<api::crypto::internal::Encode> encode_{};

    [[noreturn]] static auto abort() noexcept -> void
    {
        util::LogAbort()(LVX_LOC)("not offered here").Abort();
    }
};

inline auto objects() -> const api::internal::Factory&
{
    static const auto factory = factory::FactoryAPI(Service::get());
    return *factory;
}

}  // namespace lumvex::bench
