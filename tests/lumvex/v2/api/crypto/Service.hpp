#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "lumvex/api/Crypto.hpp"
#include "lumvex/api/crypto/Hash.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/crypto/Encode.internal.hpp"
#include "lumvex/v2/api/crypto/Hash.internal.hpp"
#include "lumvex/v2/crypto/provider/Factory.hpp"

namespace lumvex::test
{
// A crypto service with the real hash and encoding front ends over the Botan
// provider (enough for Base58Check, Base64 and the hashes identifiers use)
// and the random bytes of the libsodium provider; the other front ends end
// the process.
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
        const auto* util = sodium_->GetUtil();

        if (nullptr == util) { abort(); }

        return *util;
    }
    [[nodiscard]] auto Internal() noexcept -> api::internal::Crypto& final
    {
        abort();
    }

    [[nodiscard]] auto InternalEncode() noexcept
        -> api::crypto::internal::Encode&
    {
        return *encode_;
    }

    Service() noexcept = default;

private:
    util::alloc::Strategy alloc_{};
    factory::CryptoProvider botan_{factory::BotanProvider(alloc_)};
    factory::CryptoProvider sodium_{factory::SodiumProvider(*this, alloc_)};
    // The start-up report of the hash front end is not what these tests read.
    api::crypto::Hash hash_{[this] {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        const crypto::Provider* providers[] = {botan_.get()};
        auto imp = factory::HashAPI(providers, alloc_);
        (void)::testing::internal::GetCapturedStderr();
        (void)::testing::internal::GetCapturedStdout();
        return api::crypto::Hash{std::move(imp), {}};
    }()};
    std::unique_ptr<api::crypto::internal::Encode> encode_{
        factory::Encode(*this)};

    [[noreturn]] static auto abort() noexcept -> void
    {
        util::LogAbort()(LVX_LOC)("not offered by this test service").Abort();
    }
};
}  // namespace lumvex::test
