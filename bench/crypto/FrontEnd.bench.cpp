// The hash front end against direct libsodium calls on the same 32-byte
// inputs, and Base58Check of a 25-byte payload against the same work done
// with the raw libraries and against plain Base58 of the payload.

#include <benchmark/benchmark.h>
#include <botan/mac.h>
#include <sodium.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "lumvex/api/Crypto.hpp"
#include "lumvex/api/crypto/Hash.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/crypto/Encode.internal.hpp"
#include "lumvex/v2/api/crypto/Hash.internal.hpp"
#include "lumvex/v2/crypto/codec/Base58.hpp"
#include "lumvex/v2/crypto/provider/Factory.hpp"
#include "lumvex/v2/crypto/provider/Hash.hpp"

namespace
{
using namespace lumvex;
using crypto::HashType;

// The crypto service as far as the providers and the encoding front end
// reach it: the hash front end, once it exists.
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

// The providers and front ends of a library context, built once.
struct Context
{
    util::alloc::Strategy alloc{};
    std::vector<factory::CryptoProvider> owned{};
    std::vector<const crypto::Provider*> providers{};
    std::unique_ptr<api::crypto::Hash> hash{};
    std::unique_ptr<HashOnly> crypto{std::make_unique<HashOnly>()};
    std::unique_ptr<api::crypto::internal::Encode> encode{};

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
        encode = factory::Encode(*crypto);
    }

    static auto get() -> Context&
    {
        static Context context{};
        return context;
    }
};

const std::string input(32, '\x5a');
const std::string key(32, '\x17');

void Sha256Sodium(benchmark::State& state)
{
    std::array<unsigned char, 32> out{};
    for (auto _ : state) {
        crypto_hash_sha256(
            out.data(), reinterpret_cast<const unsigned char*>(input.data()),
            input.size());
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(Sha256Sodium);

// A hasher taken once and run per input into a plain buffer, as a caller
// hashing many inputs does.
void Sha256FrontEnd(benchmark::State& state)
{
    auto& ctx = Context::get();
    auto hasher = ctx.hash->HasherBasic(HashType::Sha256, ctx.alloc);
    std::array<char, 32> out{};
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            hasher(input, WriteBuffer{out.data(), out.size()}));
    }
}
BENCHMARK(Sha256FrontEnd);

// The same through a Writer over the buffer.
void Sha256FrontEndWriter(benchmark::State& state)
{
    auto& ctx = Context::get();
    auto hasher = ctx.hash->HasherBasic(HashType::Sha256, ctx.alloc);
    std::array<char, 32> out{};
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            hasher(input, util::preallocated(out.size(), out.data())));
    }
}
BENCHMARK(Sha256FrontEndWriter);

// A new hasher per input, as a one-off caller does.
void Sha256FrontEndPerCall(benchmark::State& state)
{
    auto& ctx = Context::get();
    std::string out{};
    for (auto _ : state) {
        out.clear();
        auto hasher = ctx.hash->HasherBasic(HashType::Sha256, ctx.alloc);
        benchmark::DoNotOptimize(hasher(input, util::writer(out)));
    }
}
BENCHMARK(Sha256FrontEndPerCall);

void HmacSha512Sodium(benchmark::State& state)
{
    std::array<unsigned char, 64> out{};
    for (auto _ : state) {
        crypto_auth_hmacsha512_state st{};
        crypto_auth_hmacsha512_init(
            &st, reinterpret_cast<const unsigned char*>(key.data()),
            key.size());
        crypto_auth_hmacsha512_update(
            &st, reinterpret_cast<const unsigned char*>(input.data()),
            input.size());
        crypto_auth_hmacsha512_final(&st, out.data());
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(HmacSha512Sodium);

void HmacSha512FrontEnd(benchmark::State& state)
{
    auto& ctx = Context::get();
    std::string out{};
    for (auto _ : state) {
        out.clear();
        benchmark::DoNotOptimize(
            ctx.hash->HMAC(HashType::Sha512, key, input, util::writer(out)));
    }
}
BENCHMARK(HmacSha512FrontEnd);

// What the front end's default HMAC provider costs when called on Botan
// directly, object creation included, as the provider does per call.
void HmacSha512BotanDirect(benchmark::State& state)
{
    std::array<std::uint8_t, 64> out{};
    for (auto _ : state) {
        auto mac =
            Botan::MessageAuthenticationCode::create_or_throw("HMAC(SHA-512)");
        mac->set_key(
            reinterpret_cast<const std::uint8_t*>(key.data()), key.size());
        mac->update(
            reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
        mac->final(out.data());
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(HmacSha512BotanDirect);

// The same HMAC through the libsodium provider, the second in the table.
void HmacSha512SodiumProvider(benchmark::State& state)
{
    auto& ctx = Context::get();
    const auto& internal = ctx.hash->Internal();
    const auto* sodium =
        internal.NonKeyedBasicProviders(HashType::Sha512).front();
    std::string out{};
    for (auto _ : state) {
        out.clear();
        benchmark::DoNotOptimize(
            sodium->HMAC(HashType::Sha512, key, input, util::writer(out)));
    }
}
BENCHMARK(HmacSha512SodiumProvider);

const std::string payload = [] {
    std::string out(25, '\0');
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<char>(i * 13 + 1);
    }
    out[0] = '\0';
    return out;
}();

void Base58CheckEncode(benchmark::State& state)
{
    auto& ctx = Context::get();
    std::string out{};
    for (auto _ : state) {
        out.clear();
        benchmark::DoNotOptimize(
            ctx.encode->Base58CheckEncode(payload, util::writer(out)));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Base58CheckEncode);

void Base58CheckDecode(benchmark::State& state)
{
    auto& ctx = Context::get();
    std::string text{};
    ctx.encode->Base58CheckEncode(payload, util::writer(text));
    std::string out{};
    for (auto _ : state) {
        out.clear();
        benchmark::DoNotOptimize(
            ctx.encode->Base58CheckDecode(text, util::writer(out)));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Base58CheckDecode);

// Base58Check from the raw libraries: the double SHA-256 by libsodium and
// the Base58 arithmetic over payload and checksum, without the front end.
void Base58CheckRaw(benchmark::State& state)
{
    std::array<unsigned char, 32> first{};
    std::array<unsigned char, 32> second{};
    std::vector<unsigned char> preimage(payload.begin(), payload.end());
    preimage.resize(payload.size() + 4U);
    for (auto _ : state) {
        crypto_hash_sha256(
            first.data(),
            reinterpret_cast<const unsigned char*>(payload.data()),
            payload.size());
        crypto_hash_sha256(second.data(), first.data(), first.size());
        std::copy_n(
            second.begin(), 4,
            preimage.begin() + static_cast<std::ptrdiff_t>(payload.size()));
        benchmark::DoNotOptimize(bitcoin_base58::EncodeBase58(
            preimage.data(), preimage.data() + preimage.size()));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Base58CheckRaw);

// Plain Base58 of the same payload through the same front end and writer.
void Base58Encode(benchmark::State& state)
{
    auto& ctx = Context::get();
    std::string out{};
    for (auto _ : state) {
        out.clear();
        benchmark::DoNotOptimize(
            ctx.encode->Base58Encode(payload, util::writer(out)));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Base58Encode);

// The Base58 arithmetic alone, without checksum and filters.
void Base58RawEncode(benchmark::State& state)
{
    const auto* p = reinterpret_cast<const unsigned char*>(payload.data());
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            bitcoin_base58::EncodeBase58(p, p + payload.size()));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Base58RawEncode);
}  // namespace
