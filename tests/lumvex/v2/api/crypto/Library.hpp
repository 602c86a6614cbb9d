#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "lumvex/api/Crypto.hpp"
#include "lumvex/crypto/Provider.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/crypto/Encode.internal.hpp"
#include "lumvex/v2/crypto/provider/Factory.hpp"

namespace lumvex::test
{
// A crypto service that offers nothing: for providers that are given the
// service but do not reach it. Every accessor ends the process.
class NoCrypto final : public api::Crypto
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
        abort();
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

    NoCrypto() noexcept = default;

private:
    [[noreturn]] static auto abort() noexcept -> void
    {
        util::LogAbort()(LVX_LOC)("not offered by this test service").Abort();
    }
};

// The providers in the library context's order (all of priority 0 here).
struct Library
{
    NoCrypto crypto{};
    util::alloc::Strategy alloc{};
    std::vector<lumvex::factory::CryptoProvider> owned{};
    std::vector<const crypto::Provider*> providers{};

    Library()
    {
        const auto add = [this](lumvex::factory::CryptoProvider provider) {
            if (!provider) { return; }
            providers.push_back(provider.get());
            owned.push_back(std::move(provider));
        };
        add(lumvex::factory::BotanProvider(alloc));
        add(lumvex::factory::OpenSSLProvider(alloc));
        add(lumvex::factory::SodiumProvider(crypto, alloc));
        add(lumvex::factory::DashProvider(alloc));
        add(lumvex::factory::FallbackProvider(alloc));
        std::stable_sort(
            providers.begin(), providers.end(),
            [](const auto* l, const auto* r) {
                return l->Priority() > r->Priority();
            });
    }
};

// A crypto service offering the given hash front end and an encoding front
// end built over itself; every other accessor ends the process.
class FrontEnds final : public api::Crypto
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
        return hash_;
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

    explicit FrontEnds(const api::crypto::Hash& hash) noexcept
        : hash_(hash)
        , encode_(lumvex::factory::Encode(*this))
    {
    }

private:
    const api::crypto::Hash& hash_;
    std::unique_ptr<api::crypto::internal::Encode> encode_;

    [[noreturn]] static auto abort() noexcept -> void
    {
        util::LogAbort()(LVX_LOC)("not offered by this test service").Abort();
    }
};
}  // namespace lumvex::test
