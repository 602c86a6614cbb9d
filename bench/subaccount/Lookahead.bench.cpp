// 2,000 receiving keys of a BIP-84 subaccount (keys, elements and their
// P2WPKH addresses, through the subaccount's lookahead) against the same
// 2,000 private child derivations from the same external chain node
// written directly over OpenSSL's HMAC-SHA512 and libsecp256k1.

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <secp256k1.h>

#include <array>
#include <cstring>
#include <stdexcept>

#include "lumvex/util/Logger.hpp"
#include "tests/lumvex/v2/blockchain/crypto/subaccount/Fixture.hpp"

namespace
{
using namespace lumvex;
using namespace lumvex::blockchain::crypto;
constexpr auto keys_ = 2000U;

struct Context final
    : public lumvex::blockchain::crypto::test::SubaccountFixture
{
    void TestBody() final {}

    lumvex::crypto::hd::Seed seed_{words_seed()};
    secp256k1_context* secp_{secp256k1_context_create(SECP256K1_CONTEXT_NONE)};
    std::array<unsigned char, 32> secret_{};
    std::array<unsigned char, 33> public_{};
    std::array<unsigned char, 32> chaincode_{};

    auto make() const
        -> std::shared_ptr<lumvex::blockchain::crypto::internal::Subaccount>
    {
        return new_hd(path(seed_, {84, 0, 0}), HDProtocol::BIP84);
    }

    Context()
    {
        // The external chain node m/84'/0'/0'/0 of the same seed.
        const auto hd = make();
        const auto node =
            hd->AsDeterministic().RootNode(reason_).ChildKey(api(), 0, reason_);
        std::memcpy(
            secret_.data(), node.Internal().PrivateKey(reason_).data(), 32);
        std::memcpy(public_.data(), node.PublicKey().data(), 33);
        std::memcpy(chaincode_.data(), node.Chaincode(reason_).data(), 32);
        auto out = std::array<unsigned char, 33>{};
        child(5, out);

        if (std::string_view{reinterpret_cast<const char*>(out.data()), 33} !=
            hd->AsDeterministic().Key(Subchain::External, 5).PublicKey()) {
            util::LogAbort()(LVX_LOC)("the two derivations differ").Abort();
        }
    }
    Context(const Context&) = delete;
    auto operator=(const Context&) -> Context& = delete;
    ~Context() final { secp256k1_context_destroy(secp_); }

    auto child(std::uint32_t index, std::array<unsigned char, 33>& out) const
        -> void
    {
        auto data = std::array<unsigned char, 37>{};
        std::memcpy(data.data(), public_.data(), 33);
        data[33] = static_cast<unsigned char>(index >> 24);
        data[34] = static_cast<unsigned char>(index >> 16);
        data[35] = static_cast<unsigned char>(index >> 8);
        data[36] = static_cast<unsigned char>(index);
        auto i = std::array<unsigned char, 64>{};
        auto size = 64U;
        HMAC(
            EVP_sha512(), chaincode_.data(), 32, data.data(), data.size(),
            i.data(), &size);
        auto secret = secret_;
        auto point = secp256k1_pubkey{};

        if ((1 !=
             secp256k1_ec_seckey_tweak_add(secp_, secret.data(), i.data())) ||
            (1 != secp256k1_ec_pubkey_create(secp_, &point, secret.data()))) {
            throw std::runtime_error{"raw private child failed"};
        }

        auto length = std::size_t{33};
        secp256k1_ec_pubkey_serialize(
            secp_, out.data(), &length, &point, SECP256K1_EC_COMPRESSED);
    }

    static auto get() -> Context&
    {
        static auto context = Context{};

        return context;
    }
};

void LookaheadSubaccount(benchmark::State& state)
{
    auto& ctx = Context::get();

    for (auto _ : state) {
        const auto hd = ctx.make();
        const auto& det = hd->AsDeterministic();

        // One reservation of 2,000 keys: the lookahead, then keys generated
        // one by one past it.
        std::ignore = det.Reserve(
            Subchain::External, keys_, ctx.reason_, {},
            std::chrono::time_point_cast<std::chrono::microseconds>(
                std::chrono::system_clock::now()));

        if (det.LastGenerated(Subchain::External).value_or(0) + 1U < keys_) {
            state.SkipWithError("too few keys");

            break;
        }

        for (auto i = 0U; i < keys_; ++i) {
            benchmark::DoNotOptimize(hd->BalanceElement(Subchain::External, i)
                                         ->Address(AddressStyle::P2WPKH, {}));
        }
    }
}
BENCHMARK(LookaheadSubaccount)->Unit(benchmark::kMillisecond);

void LookaheadRaw(benchmark::State& state)
{
    const auto& ctx = Context::get();
    auto out = std::array<unsigned char, 33>{};

    for (auto _ : state) {
        for (auto i = 0U; i < keys_; ++i) {
            ctx.child(i, out);
            benchmark::DoNotOptimize(out);
        }
    }
}
BENCHMARK(LookaheadRaw)->Unit(benchmark::kMillisecond);
}  // namespace
