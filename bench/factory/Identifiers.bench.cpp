// The object factory's identifier builders against the raw libraries on the
// same data: the text form of a nym identifier against Base58 decoding with a
// double SHA-256 checksum done directly, and an identifier from a preimage
// against libsodium's BLAKE2b-256.

#include <benchmark/benchmark.h>
#include <sodium.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "lumvex/api/Crypto.hpp"
#include "lumvex/api/Factory.hpp"
#include "lumvex/api/crypto/Encode.hpp"
#include "lumvex/api/crypto/Hash.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/crypto/Provider.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/crypto/Encode.internal.hpp"
#include "lumvex/v2/api/crypto/Hash.internal.hpp"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/crypto/codec/Base58.hpp"
#include "lumvex/v2/crypto/provider/Factory.hpp"

namespace
{
using namespace lumvex;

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

auto objects() -> const api::internal::Factory&
{
    static const auto factory = factory::FactoryAPI(Service::get());
    return *factory;
}

const auto nym_text = [] {
    auto hash = std::array<unsigned char, 32>{};
    for (auto i = 0U; i < hash.size(); ++i) {
        hash[i] = static_cast<unsigned char>(i * 7U + 1U);
    }
    const auto nym = objects().NymIDFromHash(
        ReadView{reinterpret_cast<const char*>(hash.data()), hash.size()});
    return nym.AsBase58(Service::get());
}();

const auto preimage = std::string(32, '\x42');

void NymIDFromBase58(benchmark::State& state)
{
    const auto& f = objects();
    for (auto _ : state) {
        auto id = f.NymIDFromBase58(nym_text);
        benchmark::DoNotOptimize(id.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(NymIDFromBase58);

// What the text reader must do at the least: Base58 arithmetic, the double
// SHA-256 checksum and a copy of the hash.
void RawBase58CheckDecode(benchmark::State& state)
{
    const auto body = nym_text.substr(2);
    auto decoded = std::vector<unsigned char>{};
    auto hash = std::array<unsigned char, 32>{};
    for (auto _ : state) {
        decoded.clear();
        if (false == bitcoin_base58::DecodeBase58(body.c_str(), decoded) ||
            (decoded.size() < 4U)) {
            state.SkipWithError("decode failed");
            break;
        }
        const auto size = decoded.size() - 4U;
        auto first = std::array<unsigned char, crypto_hash_sha256_BYTES>{};
        auto second = std::array<unsigned char, crypto_hash_sha256_BYTES>{};
        crypto_hash_sha256(first.data(), decoded.data(), size);
        crypto_hash_sha256(second.data(), first.data(), first.size());
        if (0 != std::memcmp(second.data(), decoded.data() + size, 4U)) {
            state.SkipWithError("checksum mismatch");
            break;
        }
        std::memcpy(hash.data(), decoded.data() + 3U, hash.size());
        benchmark::DoNotOptimize(hash.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RawBase58CheckDecode);

void IdentifierFromPreimage(benchmark::State& state)
{
    const auto& f = objects();
    for (auto _ : state) {
        auto id = f.IdentifierFromPreimage(preimage);
        benchmark::DoNotOptimize(id.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(IdentifierFromPreimage);

void RawBlake2b256(benchmark::State& state)
{
    auto out = std::array<unsigned char, 32>{};
    for (auto _ : state) {
        crypto_generichash(
            out.data(), out.size(),
            reinterpret_cast<const unsigned char*>(preimage.data()),
            preimage.size(), nullptr, 0U);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RawBlake2b256);
}  // namespace
