// Bitcoin-family header validation against the raw hash each chain's proof
// of work needs, on the same 80-byte headers: parsing a header from its
// wire bytes and checking it (Valid) against one raw double SHA-256
// (Bitcoin), one raw scrypt (Litecoin) and one raw X11 (Dash) per header.
// The chain functions alone show what the hash front end adds.

#include <benchmark/benchmark.h>
#include <sodium.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <memory_resource>
#include <string>
#include <vector>

#include "lumvex/api/Crypto.hpp"
#include "lumvex/api/crypto/Hash.hpp"
#include "lumvex/blockchain/block/Header.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/crypto/Hash.internal.hpp"
#include "lumvex/v2/blockchain/block/Header.internal.hpp"
#include "lumvex/v2/blockchain/params/functions/Functions.hpp"
#include "lumvex/v2/blockchain/style/txo/block/HeaderPrivate.hpp"
#include "lumvex/v2/crypto/provider/Factory.hpp"
#include "lumvex/v2/crypto/provider/Hash.hpp"
#include "lumvex/v2/crypto/provider/dash/Dash.hpp"
#include "HashOnly.hpp"

namespace
{
using namespace lumvex;
using bench::Context;

constexpr auto count_ = std::size_t{1000};

// count_ headers that differ in their nonce, on Bitcoin's genesis fields.
auto headers() -> const std::vector<std::string>&
{
    static const auto out = [] {
        auto genesis = std::string{
            "\x01\x00\x00\x00"
            "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
            "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
            "\x3b\xa3\xed\xfd\x7a\x7b\x12\xb2\x7a\xc7\x2c\x3e\x67\x76\x8f\x61"
            "\x7f\xc8\x1b\xc3\x88\x8a\x51\x32\x3a\x9f\xb8\xaa\x4b\x1e\x5e\x4a"
            "\x29\xab\x5f\x49\xff\xff\x00\x1d\x1d\xac\x2b\x7c",
            80u};
        auto list = std::vector<std::string>{};
        list.reserve(count_);

        for (auto i = std::uint32_t{0}; i < count_; ++i) {
            auto header = genesis;
            std::memcpy(header.data() + 76u, &i, sizeof(i));
            list.emplace_back(std::move(header));
        }

        return list;
    }();

    return out;
}

auto Library(benchmark::State& state, blockchain::Type chain) -> void
{
    auto& ctx = Context::get();
    const auto& list = headers();
    auto valid = std::size_t{0};

    for (auto _ : state) {
        for (const auto& bytes : list) {
            const auto header = blockchain::block::Header{
                factory::BitcoinBlockHeader(*ctx.crypto, chain, bytes, {}),
                {}};
            valid += header.Valid(*ctx.crypto) ? 1u : 0u;
        }
    }

    benchmark::DoNotOptimize(valid);
    state.SetItemsProcessed(state.iterations() * list.size());
}

auto Sha256DRaw(benchmark::State& state) -> void
{
    const auto& list = headers();
    auto first = std::array<unsigned char, 32>{};
    auto second = std::array<unsigned char, 32>{};

    for (auto _ : state) {
        for (const auto& bytes : list) {
            crypto_hash_sha256(
                first.data(),
                reinterpret_cast<const unsigned char*>(bytes.data()),
                bytes.size());
            crypto_hash_sha256(second.data(), first.data(), first.size());
            benchmark::DoNotOptimize(second);
        }
    }

    state.SetItemsProcessed(state.iterations() * list.size());
}

auto ScryptRaw(benchmark::State& state) -> void
{
    const auto& list = headers();
    auto out = std::array<unsigned char, 32>{};

    for (auto _ : state) {
        for (const auto& bytes : list) {
            const auto* in =
                reinterpret_cast<const std::uint8_t*>(bytes.data());
            if (0 != crypto_pwhash_scryptsalsa208sha256_ll(
                         in, bytes.size(), in, bytes.size(), 1024u, 1u, 1u,
                         out.data(), out.size())) {
                state.SkipWithError("raw scrypt failed");

                break;
            }
            benchmark::DoNotOptimize(out);
        }
    }

    state.SetItemsProcessed(state.iterations() * list.size());
}

// The chain function alone, to tell the header's own cost from the hash
// provider's.
auto ScryptChainFunction(benchmark::State& state) -> void
{
    auto& ctx = Context::get();
    const auto& list = headers();
    auto out = std::array<char, 32>{};

    for (auto _ : state) {
        for (const auto& bytes : list) {
            benchmark::DoNotOptimize(blockchain::proof_of_work_hash(
                *ctx.crypto, blockchain::Type::Litecoin, bytes,
                Writer{WriteBuffer{out.data(), out.size()}}));
        }
    }

    state.SetItemsProcessed(state.iterations() * list.size());
}

auto Sha256DChainFunction(benchmark::State& state) -> void
{
    auto& ctx = Context::get();
    const auto& list = headers();
    auto out = std::array<char, 32>{};

    for (auto _ : state) {
        for (const auto& bytes : list) {
            benchmark::DoNotOptimize(blockchain::block_hash(
                *ctx.crypto, blockchain::Type::Bitcoin, bytes,
                Writer{WriteBuffer{out.data(), out.size()}}));
        }
    }

    state.SetItemsProcessed(state.iterations() * list.size());
}

auto X11Raw(benchmark::State& state) -> void
{
    const auto& list = headers();
    auto x11 = crypto::provider::dash::X11{{}};
    unsigned char digest[32]{};

    for (auto _ : state) {
        for (const auto& bytes : list) {
            x11(bytes);
            x11.Finish(digest);
            benchmark::DoNotOptimize(digest);
        }
    }

    state.SetItemsProcessed(state.iterations() * list.size());
}

auto BitcoinLibrary(benchmark::State& state) -> void
{
    Library(state, blockchain::Type::Bitcoin);
}

auto LitecoinLibrary(benchmark::State& state) -> void
{
    Library(state, blockchain::Type::Litecoin);
}

auto DashLibrary(benchmark::State& state) -> void
{
    Library(state, blockchain::Type::Dash);
}
}  // namespace

BENCHMARK(Sha256DRaw);
BENCHMARK(Sha256DChainFunction);
BENCHMARK(BitcoinLibrary);
BENCHMARK(ScryptRaw);
BENCHMARK(ScryptChainFunction);
BENCHMARK(LitecoinLibrary);
BENCHMARK(X11Raw);
BENCHMARK(DashLibrary);
