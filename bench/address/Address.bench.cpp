// Address text of 10,000 secp256k1 public keys (P2PKH and P2WPKH on
// Bitcoin, Ethereum style) through EncodeAddress against the same work done
// directly: SHA-256 (libsodium) and RIPEMD-160 (Botan) or Keccak-256
// (Botan), then Base58Check, segwit or EIP-55 text from the codec routines.

#include <benchmark/benchmark.h>
#include <botan/hash.h>
#include <secp256k1.h>
#include <sodium.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/crypto/Symmetric.hpp"
#include "lumvex/crypto/asymmetric/key/Secp256k1.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/crypto/symmetric/Key.hpp"
#include "lumvex/util/PasswordPrompt.hpp"
#include "lumvex/v2/api/session/crypto/blockchain/Address.hpp"
#include "lumvex/v2/crypto/asymmetric/Factory.hpp"
#include "lumvex/v2/crypto/codec/Base58.hpp"
#include "lumvex/v2/crypto/codec/Bech32.hpp"
#include "lumvex/v2/crypto/provider/Asymmetric.hpp"

namespace
{
using namespace lumvex;
using Chain = lumvex::blockchain::Type;
using Style = lumvex::blockchain::crypto::AddressStyle;
using Algorithm = crypto::asymmetric::Algorithm;
using Role = crypto::asymmetric::Role;
using Subtype = crypto::asymmetric::Subtype;

constexpr auto count_ = std::size_t{10'000};

auto require(bool ok) noexcept -> void
{
    if (!ok) { std::abort(); }
}

// Fixed public keys: those of private keys i + 1 for i in [0, count_),
// held without their private keys.
struct Keys
{
    test::FakeSession session_{};
    PasswordPrompt reason_{session_.Prompt("bench", "password")};
    std::vector<std::string> compressed_{};
    std::vector<std::string> uncompressed_{};
    std::vector<crypto::asymmetric::key::Secp256k1> keys_{};

    Keys()
    {
        auto* context = ::secp256k1_context_create(SECP256K1_CONTEXT_NONE);
        auto alloc = util::alloc::Strategy{};
        compressed_.reserve(count_);
        uncompressed_.reserve(count_);
        keys_.reserve(count_);
        // One session key for all of them, as a subaccount keeps one.
        auto sessionKey = session_.Self().Crypto().Symmetric().Key(
            crypto::symmetric::Algorithm::ChaCha20Poly1305, reason_);
        const auto& provider = session_.Context().EllipticProvider(
            Algorithm::Secp256k1, Subtype::none);

        for (auto i = std::size_t{0}; i < count_; ++i) {
            auto secret = std::array<std::uint8_t, 32>{};
            const auto n = i + 1u;
            secret[31] = static_cast<std::uint8_t>(n & 0xffu);
            secret[30] = static_cast<std::uint8_t>((n >> 8u) & 0xffu);
            secret[29] = 0x5a;
            auto pubkey = ::secp256k1_pubkey{};
            require(
                1 ==
                ::secp256k1_ec_pubkey_create(context, &pubkey, secret.data()));
            auto out = std::array<std::uint8_t, 65>{};
            auto size = out.size();
            ::secp256k1_ec_pubkey_serialize(
                context, out.data(), &size, &pubkey, SECP256K1_EC_UNCOMPRESSED);
            uncompressed_.emplace_back(
                reinterpret_cast<const char*>(out.data()), size);
            size = out.size();
            ::secp256k1_ec_pubkey_serialize(
                context, out.data(), &size, &pubkey, SECP256K1_EC_COMPRESSED);
            compressed_.emplace_back(
                reinterpret_cast<const char*>(out.data()), size);
            keys_.emplace_back(factory::Secp256k1Key(
                session_.Self(), provider, {}, {}, compressed_.back(), {}, {},
                crypto::hd::Seed::Null(), crypto::hd::Path::Null(), 0u,
                Subtype::none, Role::Sign, 2, sessionKey, reason_, alloc));
            require(keys_.back().IsValid());
            // The key class works out its uncompressed form once.
            require(keys_.back().UncompressedPubkey() == uncompressed_.back());
        }

        ::secp256k1_context_destroy(context);
    }
};

auto keys() -> Keys&
{
    static auto* out = new Keys{};

    return *out;
}

auto hash160(Botan::HashFunction& ripemd, const std::string& in) -> std::string
{
    auto sha = std::array<std::uint8_t, 32>{};
    ::crypto_hash_sha256(
        sha.data(), reinterpret_cast<const unsigned char*>(in.data()),
        in.size());
    ripemd.update(sha.data(), sha.size());
    auto out = std::string(20u, '\0');
    ripemd.final(reinterpret_cast<std::uint8_t*>(out.data()));

    return out;
}

auto base58check(const std::string& payload) -> std::string
{
    auto first = std::array<std::uint8_t, 32>{};
    auto second = std::array<std::uint8_t, 32>{};
    ::crypto_hash_sha256(
        first.data(), reinterpret_cast<const unsigned char*>(payload.data()),
        payload.size());
    ::crypto_hash_sha256(second.data(), first.data(), first.size());
    auto full = payload;
    full.append(reinterpret_cast<const char*>(second.data()), 4u);
    const auto* begin = reinterpret_cast<const unsigned char*>(full.data());

    return bitcoin_base58::EncodeBase58(begin, begin + full.size());
}

auto eip55(Botan::HashFunction& keccak, const std::string& hash) -> std::string
{
    static constexpr auto digits = std::string_view{"0123456789abcdef"};
    auto hex = std::string{};

    for (const auto c : hash) {
        const auto byte = static_cast<unsigned char>(c);
        hex.push_back(digits[byte >> 4u]);
        hex.push_back(digits[byte & 0x0fu]);
    }

    keccak.update(
        reinterpret_cast<const std::uint8_t*>(hex.data()), hex.size());
    auto digest = std::array<std::uint8_t, 32>{};
    keccak.final(digest.data());

    for (auto i = std::size_t{0}; i < hex.size(); ++i) {
        const auto nibble = (0u == (i % 2u)) ? (digest[i / 2u] >> 4u)
                                             : (digest[i / 2u] & 0x0fu);

        if (('a' <= hex[i]) && (8u <= nibble)) {
            hex[i] = static_cast<char>(hex[i] - 'a' + 'A');
        }
    }

    return "0x" + hex;
}

// The two forms agree before anything is timed.
auto check() -> bool
{
    auto& k = keys();
    const auto& crypto = k.session_.Self().Crypto();
    auto ripemd = Botan::HashFunction::create_or_throw("RIPEMD-160");
    const auto ours = api::session::crypto::blockchain::encode_address(
        crypto, Style::P2PKH, Chain::Bitcoin, k.keys_.front());
    const auto raw =
        base58check(std::string(1u, '\0') + hash160(*ripemd, k.compressed_[0]));
    require(ours == raw);

    return true;
}

auto BM_EncodeAddress(benchmark::State& state, Style style) -> void
{
    static const auto checked = check();
    benchmark::DoNotOptimize(checked);
    auto& k = keys();
    const auto& crypto = k.session_.Self().Crypto();
    const auto chain =
        (Style::Ethereum == style) ? Chain::Ethereum : Chain::Bitcoin;

    for (auto _ : state) {
        for (const auto& key : k.keys_) {
            auto text = api::session::crypto::blockchain::encode_address(
                crypto, style, chain, key);
            benchmark::DoNotOptimize(text);
        }
    }

    state.SetItemsProcessed(state.iterations() * count_);
}

auto BM_Raw(benchmark::State& state, Style style) -> void
{
    auto& k = keys();
    auto ripemd = Botan::HashFunction::create_or_throw("RIPEMD-160");
    auto keccak = Botan::HashFunction::create_or_throw("Keccak-1600(256)");

    for (auto _ : state) {
        for (auto i = std::size_t{0}; i < count_; ++i) {
            auto text = std::string{};

            switch (style) {
            case Style::P2PKH: {
                text = base58check(
                    std::string(1u, '\0') + hash160(*ripemd, k.compressed_[i]));
            } break;
            case Style::P2WPKH: {
                const auto hash = hash160(*ripemd, k.compressed_[i]);
                text = segwit_addr::encode(
                    "bc", 0,
                    {reinterpret_cast<const std::uint8_t*>(hash.data()),
                     reinterpret_cast<const std::uint8_t*>(hash.data()) +
                         hash.size()});
            } break;
            default: {
                const auto& full = k.uncompressed_[i];
                keccak->update(
                    reinterpret_cast<const std::uint8_t*>(full.data()) + 1u,
                    full.size() - 1u);
                auto digest = std::array<std::uint8_t, 32>{};
                keccak->final(digest.data());
                text = eip55(
                    *keccak,
                    std::string{
                        reinterpret_cast<const char*>(digest.data()) + 12u,
                        20u});
            }
            }

            benchmark::DoNotOptimize(text);
        }
    }

    state.SetItemsProcessed(state.iterations() * count_);
}

}  // namespace

BENCHMARK_CAPTURE(BM_EncodeAddress, P2PKH, Style::P2PKH)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Raw, P2PKH, Style::P2PKH)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EncodeAddress, P2WPKH, Style::P2WPKH)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Raw, P2WPKH, Style::P2WPKH)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EncodeAddress, Ethereum, Style::Ethereum)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Raw, Ethereum, Style::Ethereum)
    ->Unit(benchmark::kMillisecond);
