// A wallet's gap-limit scan: 1000 keys m/84'/0'/0'/0/i of one BIP-39 seed
// through the seed's root and key derivation, against what the raw
// libraries need for the same public keys: one OpenSSL PBKDF2 (SHA-512,
// 2048 rounds) for the seed, the account node once, and libsecp256k1 child
// derivation (HMAC-SHA512, tweak, public key) for /0 and /i. Both give the
// same public keys, checked before anything is measured.

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <secp256k1.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/crypto/asymmetric/Key.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/crypto/hd/Node.hpp"
#include "lumvex/v2/crypto/hd/Seed.internal.hpp"
#include "lumvex/v2/crypto/hd/seed/Factory.hpp"

namespace
{
using namespace lumvex;
using crypto::hd::Index;
using crypto::hd::seed::Language;
using crypto::hd::seed::Style;

constexpr auto keys_ = Index{1000};
constexpr auto hardened_ = Index{0x80000000U};
constexpr auto password_ = std::string_view{"the session's password"};
constexpr auto passphrase_ = std::string_view{"TREZOR"};
constexpr auto sentence_ = std::string_view{
    "legal winner thank year wave sausage worth useful legal winner thank "
    "year wave sausage worth useful legal winner thank year wave sausage "
    "worth title"};

// An extended private key of the raw computation.
struct Node
{
    std::array<unsigned char, 32> key{};
    std::array<unsigned char, 32> chain{};
};

class Raw
{
public:
    auto master() const -> Node
    {
        auto salt = std::string{"mnemonic"};
        salt.append(passphrase_);
        auto seed = std::array<unsigned char, 64>{};
        PKCS5_PBKDF2_HMAC(
            sentence_.data(), static_cast<int>(sentence_.size()),
            reinterpret_cast<const unsigned char*>(salt.data()),
            static_cast<int>(salt.size()), 2048, EVP_sha512(),
            static_cast<int>(seed.size()), seed.data());

        return split(hmac("Bitcoin seed", seed.data(), seed.size()));
    }
    auto child(const Node& parent, Index index) const -> Node
    {
        auto data = std::array<unsigned char, 37>{};

        if (0U != (index & hardened_)) {
            std::memcpy(data.data() + 1, parent.key.data(), 32);
        } else {
            serialize(parent.key, data.data());
        }

        for (auto i = 0; i < 4; ++i) {
            data[33 + i] = static_cast<unsigned char>(index >> (24 - 8 * i));
        }

        auto out = split(hmac(parent.chain, data.data(), data.size()));

        if (1 != secp256k1_ec_seckey_tweak_add(
                     context_.get(), out.key.data(), parent.key.data())) {
            util::LogAbort()(LVX_LOC)("invalid child").Abort();
        }

        return out;
    }
    auto serialize(const std::array<unsigned char, 32>& key, unsigned char* out)
        const -> void
    {
        auto pub = secp256k1_pubkey{};
        auto size = std::size_t{33};

        if ((1 !=
             secp256k1_ec_pubkey_create(context_.get(), &pub, key.data())) ||
            (1 !=
             secp256k1_ec_pubkey_serialize(
                 context_.get(), out, &size, &pub, SECP256K1_EC_COMPRESSED))) {
            util::LogAbort()(LVX_LOC)("invalid key").Abort();
        }
    }
    auto pubkey(const Node& node) const -> std::string
    {
        auto out = std::string(33, '\0');
        serialize(node.key, reinterpret_cast<unsigned char*>(out.data()));

        return out;
    }

private:
    struct Destroy
    {
        auto operator()(secp256k1_context* context) const noexcept -> void
        {
            secp256k1_context_destroy(context);
        }
    };

    std::unique_ptr<secp256k1_context, Destroy> context_{
        secp256k1_context_create(SECP256K1_CONTEXT_NONE)};

    static auto split(const std::array<unsigned char, 64>& bytes) -> Node
    {
        auto out = Node{};
        std::memcpy(out.key.data(), bytes.data(), 32);
        std::memcpy(out.chain.data(), bytes.data() + 32, 32);

        return out;
    }
    static auto hmac(
        std::string_view key,
        const unsigned char* data,
        std::size_t size) -> std::array<unsigned char, 64>
    {
        auto out = std::array<unsigned char, 64>{};
        auto length = 64U;
        HMAC(
            EVP_sha512(), key.data(), static_cast<int>(key.size()), data, size,
            out.data(), &length);

        return out;
    }
    static auto hmac(
        const std::array<unsigned char, 32>& key,
        const unsigned char* data,
        std::size_t size) -> std::array<unsigned char, 64>
    {
        return hmac(
            std::string_view{reinterpret_cast<const char*>(key.data()), 32},
            data, size);
    }
};

// The seed, imported once into a session whose storage is in memory.
struct Context
{
    test::FakeSession session{};
    util::alloc::Strategy alloc{};
    crypto::hd::Seed seed{crypto::hd::Seed{factory::SoftwareSeed(
        session.Self(),
        Style::BIP39,
        Language::en,
        factory::Secret(sentence_, false),
        factory::Secret(passphrase_, false),
        util::Time{},
        "bench",
        true,
        session.Prompt("import", password_),
        alloc)}};
    crypto::Parameters parameters{
        crypto::Parameters::HDKey(crypto::asymmetric::Algorithm::Secp256k1, 0)};
    PasswordPrompt reason{session.Prompt("derive", password_)};
    Raw raw{};

    static auto path(Index i) -> std::array<Index, 5>
    {
        return {84U | hardened_, 0U | hardened_, 0U | hardened_, 0U, i};
    }

    auto own(Index i) const -> crypto::asymmetric::Key
    {
        const auto children = path(i);

        return seed.DeriveKey(
            session.Self(), parameters, crypto::hd::Algorithm::bip32, children,
            reason);
    }

    auto raw_keys(Index count) const -> std::vector<std::string>
    {
        auto node = raw.master();

        for (const auto index :
             {84U | hardened_, 0U | hardened_, 0U | hardened_}) {
            node = raw.child(node, index);
        }

        const auto change = raw.child(node, 0U);
        auto out = std::vector<std::string>{};

        for (auto i = Index{0}; i < count; ++i) {
            out.emplace_back(raw.pubkey(raw.child(change, i)));
        }

        return out;
    }

    Context()
    {
        const auto expected = raw_keys(3);

        for (auto i = Index{0}; i < 3; ++i) {
            if (own(i).PublicKey() != expected.at(i)) {
                util::LogAbort()(LVX_LOC)("the two keys differ").Abort();
            }
        }
    }
};

auto context() -> const Context&
{
    static const auto out = Context{};

    return out;
}

auto BM_DeriveThroughSeed(benchmark::State& state) -> void
{
    const auto& ctx = context();

    for (auto _ : state) {
        for (auto i = Index{0}; i < keys_; ++i) {
            benchmark::DoNotOptimize(ctx.own(i));
        }
    }

    state.SetItemsProcessed(state.iterations() * keys_);
}
BENCHMARK(BM_DeriveThroughSeed)->Unit(benchmark::kMillisecond)->Iterations(1);

// Where the time of one key goes: the seed's root (its PBKDF2 and the
// master node), and the key made from a node (its material encrypted under
// a new session key, wrapped with the password).
auto BM_SeedRoot(benchmark::State& state) -> void
{
    const auto& ctx = context();
    auto alloc = util::alloc::Strategy{};

    for (auto _ : state) {
        benchmark::DoNotOptimize(ctx.seed.Internal().Root(
            ctx.session.Self(), ctx.seed, ctx.parameters,
            crypto::hd::Algorithm::bip32, ctx.reason, alloc));
    }
}
BENCHMARK(BM_SeedRoot)->Unit(benchmark::kMillisecond);

auto BM_DeriveRaw(benchmark::State& state) -> void
{
    const auto& ctx = context();

    for (auto _ : state) { benchmark::DoNotOptimize(ctx.raw_keys(keys_)); }

    state.SetItemsProcessed(state.iterations() * keys_);
}
BENCHMARK(BM_DeriveRaw)->Unit(benchmark::kMillisecond);
}  // namespace
