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
#include "Service.hpp"

namespace
{
using namespace lumvex;

using bench::objects;
using bench::Service;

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
