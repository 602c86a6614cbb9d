// The proof-of-work search of block assembly against a plain hash loop on
// the same 80-byte header: the library mines a child of a fixed parent to
// a target no attempt meets, stopped by its abort callback after attempts_
// tries; the raw loop writes each nonce into the header, hashes it and
// compares the digest with the same target, as many times. Double SHA-256
// (libsodium) on Bitcoin, X11 on Dash.

#include <benchmark/benchmark.h>
#include <sodium.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include "lumvex/blockchain/block/Header.hpp"
#include "lumvex/blockchain/merkle/Hash.hpp"
#include "lumvex/v2/blockchain/block/Header.internal.hpp"
#include "lumvex/v2/blockchain/style/txo/block/HeaderPrivate.hpp"
#include "lumvex/v2/crypto/provider/dash/Dash.hpp"
#include "HashOnly.hpp"

namespace
{
using namespace lumvex;
using bench::Context;

constexpr auto attempts_ = std::uint32_t{20000};
// A target (compact 0x1d00ffff, Bitcoin's first) that these attempts miss
// with near certainty, so each run makes exactly attempts_ tries.
constexpr auto nbits_ = std::uint32_t{0x1d00ffff};

// Bitcoin's genesis header, the parent of the mined header.
auto genesis() -> std::string
{
    return std::string{
        "\x01\x00\x00\x00"
        "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
        "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
        "\x3b\xa3\xed\xfd\x7a\x7b\x12\xb2\x7a\xc7\x2c\x3e\x67\x76\x8f\x61"
        "\x7f\xc8\x1b\xc3\x88\x8a\x51\x32\x3a\x9f\xb8\xaa\x4b\x1e\x5e\x4a"
        "\x29\xab\x5f\x49\xff\xff\x00\x1d\x1d\xac\x2b\x7c",
        80u};
}

// The header the library starts from: version 4, the parent's hash, the
// parent's merkle root (the library's is null: the same cost), a time (the
// library's is the current one) and the target; the nonce counts up.
auto child_of(const blockchain::block::Header& parent) -> std::string
{
    auto out = genesis();
    const auto version = std::uint32_t{4};
    const auto time = std::uint32_t{1767225600};
    std::memcpy(out.data(), &version, 4u);
    std::memcpy(out.data() + 4u, parent.Hash().data(), 32u);
    std::memcpy(out.data() + 68u, &time, 4u);
    std::memcpy(out.data() + 72u, &nbits_, 4u);
    std::memset(out.data() + 76u, 0, 4u);

    return out;
}

// The 256-bit target of nbits_, least significant byte first.
auto target() -> std::array<unsigned char, 32>
{
    auto out = std::array<unsigned char, 32>{};
    const auto exponent = nbits_ >> 24u;
    const auto mantissa = nbits_ & 0x007fffffu;

    for (auto i = 0u; i < 3u; ++i) {
        out[exponent - 3u + i] =
            static_cast<unsigned char>((mantissa >> (8u * i)) & 0xffu);
    }

    return out;
}

// digest < target, both read with their last byte most significant.
auto below(const unsigned char* digest, const std::array<unsigned char, 32>& limit)
    -> bool
{
    for (auto i = std::size_t{32}; i > 0u; --i) {
        if (digest[i - 1u] != limit[i - 1u]) {
            return digest[i - 1u] < limit[i - 1u];
        }
    }

    return false;
}

auto Library(benchmark::State& state, blockchain::Type chain) -> void
{
    auto& ctx = Context::get();
    const auto parent = blockchain::block::Header{
        factory::BitcoinBlockHeader(*ctx.crypto, chain, genesis(), {}), {}};
    auto found = std::size_t{0};

    for (auto _ : state) {
        auto asked = std::uint32_t{0};
        const auto abort = std::function<bool()>{[&] {
            return ++asked > attempts_;
        }};
        const auto mined = blockchain::block::Header{
            factory::BitcoinBlockHeader(
                *ctx.crypto, parent, nbits_, 4, blockchain::merkle::Hash{},
                abort, {}),
            {}};
        found += mined.IsValid() ? 1u : 0u;
    }

    // Every search ran to its abort.
    if (0u != found) { state.SkipWithError("a header met the target"); }

    state.SetItemsProcessed(state.iterations() * attempts_);
}

template <typename Hash>
auto Raw(benchmark::State& state, blockchain::Type chain, Hash hash) -> void
{
    auto& ctx = Context::get();
    const auto parent = blockchain::block::Header{
        factory::BitcoinBlockHeader(*ctx.crypto, chain, genesis(), {}), {}};
    auto header = child_of(parent);
    const auto limit = target();
    auto digest = std::array<unsigned char, 32>{};
    auto found = std::size_t{0};

    for (auto _ : state) {
        for (auto nonce = std::uint32_t{0}; nonce < attempts_; ++nonce) {
            std::memcpy(header.data() + 76u, &nonce, 4u);
            hash(header, digest.data());
            found += below(digest.data(), limit) ? 1u : 0u;
        }
    }

    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations() * attempts_);
}

auto NonceSearchSha256DRaw(benchmark::State& state) -> void
{
    auto first = std::array<unsigned char, 32>{};
    Raw(state, blockchain::Type::Bitcoin, [&](const std::string& bytes, unsigned char* out) {
        crypto_hash_sha256(
            first.data(),
            reinterpret_cast<const unsigned char*>(bytes.data()),
            bytes.size());
        crypto_hash_sha256(out, first.data(), first.size());
    });
}

auto NonceSearchX11Raw(benchmark::State& state) -> void
{
    auto x11 = crypto::provider::dash::X11{{}};
    Raw(state, blockchain::Type::Dash, [&](const std::string& bytes, unsigned char* out) {
        x11(bytes);
        x11.Finish(out);
    });
}

auto NonceSearchBitcoin(benchmark::State& state) -> void
{
    Library(state, blockchain::Type::Bitcoin);
}

auto NonceSearchDash(benchmark::State& state) -> void
{
    Library(state, blockchain::Type::Dash);
}
}  // namespace

BENCHMARK(NonceSearchSha256DRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(NonceSearchBitcoin)->Unit(benchmark::kMillisecond);
BENCHMARK(NonceSearchX11Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(NonceSearchDash)->Unit(benchmark::kMillisecond);
