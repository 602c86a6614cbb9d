// One BIP-32 derivation step through the HD nodes against the same step
// written directly over OpenSSL's HMAC-SHA512 and libsecp256k1, on the same
// parent (m/0' of BIP-32 test vector 1): a private child with its public
// key, and a public child. Both give the same child before anything is
// measured.

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <secp256k1.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

#include "FakeSession.hpp"
#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/crypto/hd/Node.hpp"
#include "lumvex/v2/crypto/hd/Node.internal.hpp"

namespace
{
using namespace lumvex;

struct Raw
{
    std::array<unsigned char, 32> secret_{};
    std::array<unsigned char, 33> public_{};
    std::array<unsigned char, 32> chaincode_{};
};

struct Context
{
    test::FakeSession session{};
    const api::Crypto& crypto{session.Context()};
    const crypto::Parameters parameters{
        crypto::Parameters::HDKey(crypto::asymmetric::Algorithm::Secp256k1, 0)};
    util::alloc::Strategy alloc{};
    const crypto::hd::Node parent{[this] {
        const auto seed = std::string{
            "\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f",
            16};
        const auto root = factory::HDNode(
            crypto, crypto::hd::Seed::Null(), parameters,
            crypto::hd::Algorithm::bip32,
            crypto::hd::seed::Entropy{factory::Secret(seed, true)}, alloc);

        return root.Internal().DerivePrivate(crypto, 0x80000000, alloc);
    }()};
    const crypto::hd::Node neutered{factory::HDNodeFromPublic(
        crypto,
        crypto::hd::Seed::Null(),
        parameters,
        crypto::hd::Algorithm::bip32,
        parent.Internal().PublicKey(crypto),
        parent.Internal().Chaincode(),
        alloc)};
    secp256k1_context* secp{secp256k1_context_create(SECP256K1_CONTEXT_NONE)};
    Raw raw{};

    Context()
    {
        const auto& node = parent.Internal();
        std::memcpy(raw.secret_.data(), node.SecretKey().data(), 32);
        std::memcpy(raw.public_.data(), node.PublicKey().data(), 33);
        std::memcpy(raw.chaincode_.data(), node.Chaincode().data(), 32);

        // Both give the same child.
        const auto child = node.DerivePrivate(crypto, 1, alloc);
        const auto publicChild =
            neutered.Internal().DerivePublic(crypto, 1, alloc);
        auto out = Raw{};
        private_child(1, out);
        const auto secret = std::string_view{
            reinterpret_cast<const char*>(out.secret_.data()), 32};
        const auto pub = std::string_view{
            reinterpret_cast<const char*>(out.public_.data()), 33};
        auto point = std::array<unsigned char, 33>{};
        public_child(1, point);
        const auto pub2 =
            std::string_view{reinterpret_cast<const char*>(point.data()), 33};

        if ((child.Internal().SecretKey() != secret) ||
            (child.Internal().PublicKey(crypto) != pub) ||
            (publicChild.Internal().PublicKey() != pub2) || (pub != pub2)) {
            util::LogAbort()(LVX_LOC)("the two derivations differ").Abort();
        }
    }
    Context(const Context&) = delete;
    auto operator=(const Context&) -> Context& = delete;
    ~Context() { secp256k1_context_destroy(secp); }

    // I = HMAC-SHA512(chain code, parent point || index).
    auto step(std::uint32_t index) const -> std::array<unsigned char, 64>
    {
        auto data = std::array<unsigned char, 37>{};
        std::memcpy(data.data(), raw.public_.data(), 33);
        data[33] = static_cast<unsigned char>(index >> 24);
        data[34] = static_cast<unsigned char>(index >> 16);
        data[35] = static_cast<unsigned char>(index >> 8);
        data[36] = static_cast<unsigned char>(index);
        auto out = std::array<unsigned char, 64>{};
        auto size = 64U;
        HMAC(
            EVP_sha512(), raw.chaincode_.data(), 32, data.data(), data.size(),
            out.data(), &size);

        return out;
    }

    auto private_child(std::uint32_t index, Raw& out) const -> void
    {
        const auto i = step(index);
        out.secret_ = raw.secret_;
        std::memcpy(out.chaincode_.data(), i.data() + 32, 32);
        auto point = secp256k1_pubkey{};

        if ((1 != secp256k1_ec_seckey_tweak_add(secp, out.secret_.data(), i.data())) ||
            (1 != secp256k1_ec_pubkey_create(secp, &point, out.secret_.data()))) {
            throw std::runtime_error{"raw private child failed"};
        }

        auto size = std::size_t{33};
        secp256k1_ec_pubkey_serialize(
            secp, out.public_.data(), &size, &point, SECP256K1_EC_COMPRESSED);
    }

    auto public_child(std::uint32_t index, std::array<unsigned char, 33>& out)
        const -> void
    {
        const auto i = step(index);
        auto point = secp256k1_pubkey{};
        if ((1 != secp256k1_ec_pubkey_parse(secp, &point, raw.public_.data(), 33)) ||
            (1 != secp256k1_ec_pubkey_tweak_add(secp, &point, i.data()))) {
            throw std::runtime_error{"raw public child failed"};
        }

        auto size = std::size_t{33};
        secp256k1_ec_pubkey_serialize(
            secp, out.data(), &size, &point, SECP256K1_EC_COMPRESSED);
    }

    static auto get() -> Context&
    {
        static Context context{};

        return context;
    }
};

void PrivateChildRaw(benchmark::State& state)
{
    const auto& ctx = Context::get();
    auto out = Raw{};
    auto index = std::uint32_t{0};

    for (auto _ : state) {
        ctx.private_child(index++ & 0x7FFFFFFF, out);
        benchmark::DoNotOptimize(out.public_.data());
    }
}
BENCHMARK(PrivateChildRaw);

// The child's public key is computed too, as the raw step does.
void PrivateChildNode(benchmark::State& state)
{
    auto& ctx = Context::get();
    auto index = std::uint32_t{0};

    for (auto _ : state) {
        const auto child = ctx.parent.Internal().DerivePrivate(
            ctx.crypto, index++ & 0x7FFFFFFF, ctx.alloc);
        benchmark::DoNotOptimize(child.Internal().PublicKey(ctx.crypto).data());
    }
}
BENCHMARK(PrivateChildNode);

void PublicChildRaw(benchmark::State& state)
{
    const auto& ctx = Context::get();
    auto out = std::array<unsigned char, 33>{};
    auto index = std::uint32_t{0};

    for (auto _ : state) {
        ctx.public_child(index++ & 0x7FFFFFFF, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(PublicChildRaw);

void PublicChildNode(benchmark::State& state)
{
    auto& ctx = Context::get();
    auto index = std::uint32_t{0};

    for (auto _ : state) {
        const auto child = ctx.neutered.Internal().DerivePublic(
            ctx.crypto, index++ & 0x7FFFFFFF, ctx.alloc);
        benchmark::DoNotOptimize(child.Internal().PublicKey().data());
    }
}
BENCHMARK(PublicChildNode);
}  // namespace
