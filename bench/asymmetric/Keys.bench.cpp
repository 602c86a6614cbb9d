// Signing, verification and key agreement per second through the key
// classes against the same work done directly with libsecp256k1 and
// libsodium, on the same keys and message. Ed25519 keys are measured over
// the provider the registry gives them (named in the label) and over the
// libsodium provider, which separates the cost of the key classes from the
// choice of provider.

#include <benchmark/benchmark.h>
#include <sodium.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "FakeSession.hpp"
#include "Raw.hpp"
#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/crypto/Symmetric.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/crypto/asymmetric/key/Curve25519.hpp"
#include "lumvex/crypto/asymmetric/key/Ed25519.hpp"
#include "lumvex/crypto/asymmetric/key/Secp256k1.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/crypto/symmetric/Key.hpp"
#include "lumvex/util/PasswordPrompt.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/crypto/asymmetric/Factory.hpp"
#include "lumvex/v2/crypto/asymmetric/Key.internal.hpp"
#include "lumvex/v2/crypto/asymmetric/key/EllipticCurve.internal.hpp"
#include "lumvex/v2/crypto/asymmetric/key/Curve25519Private.hpp"
#include "lumvex/v2/crypto/provider/Asymmetric.hpp"

namespace
{
using namespace lumvex;
namespace raw = lumvex::bench::raw;
using crypto::HashType;
using crypto::SignatureFormat;

constexpr auto message_ = std::string_view{
    "The Times 03/Jan/2009 Chancellor on brink of second bailout for banks"};

auto bytes() noexcept -> std::span<const std::uint8_t>
{
    return {
        reinterpret_cast<const std::uint8_t*>(message_.data()),
        message_.size()};
}

auto view(std::span<const std::uint8_t> in) noexcept -> ReadView
{
    return {reinterpret_cast<const char*>(in.data()), in.size()};
}

// Fixed keys, so every run does the same work.
struct Material
{
    raw::Secp256k1 secp_{};
    raw::Bytes32 secp_key_{};
    raw::Bytes33 secp_pub_{};
    raw::Bytes32 secp_remote_key_{};
    raw::Bytes33 secp_remote_pub_{};
    raw::Bytes64 ed_secret_{};
    raw::Bytes32 ed_pub_{};
    raw::Bytes32 x_key_{};
    raw::Bytes32 x_pub_{};
    raw::Bytes32 x_remote_pub_{};

    Material() noexcept
    {
        secp_key_.fill(0x11);
        secp_pub_ = secp_.Public(secp_key_);
        secp_remote_key_.fill(0x22);
        secp_remote_pub_ = secp_.Public(secp_remote_key_);
        auto seed = raw::Bytes32{};
        seed.fill(0x33);
        ::crypto_sign_seed_keypair(
            ed_pub_.data(), ed_secret_.data(), seed.data());
        x_key_.fill(0x44);
        ::crypto_scalarmult_base(x_pub_.data(), x_key_.data());
        auto remote = raw::Bytes32{};
        remote.fill(0x55);
        ::crypto_scalarmult_base(x_remote_pub_.data(), remote.data());
    }
};

auto material() noexcept -> const Material&
{
    static const auto out = Material{};

    return out;
}

// One session and the keys built from the same material.
struct Keys
{
    using Algorithm = crypto::asymmetric::Algorithm;
    using Role = crypto::asymmetric::Role;
    using Subtype = crypto::asymmetric::Subtype;

    test::FakeSession session_{};
    PasswordPrompt reason_{session_.Prompt("bench", "password")};
    crypto::asymmetric::key::Secp256k1 secp_;
    crypto::asymmetric::key::Secp256k1 secp_remote_;
    // Over the provider the registry gives Ed25519 keys, and over the
    // libsodium one that the raw figures use.
    crypto::asymmetric::key::Ed25519 ed_;
    crypto::asymmetric::key::Ed25519 ed_sodium_;
    crypto::asymmetric::key::Curve25519 x_;
    crypto::asymmetric::key::Curve25519 x_remote_;

    auto secp(ReadView privateKey, ReadView publicKey)
        -> crypto::asymmetric::key::Secp256k1
    {
        auto alloc = util::alloc::Strategy{};

        return factory::Secp256k1Key(
            session_.Self(),
            session_.Context().EllipticProvider(
                Algorithm::Secp256k1, Subtype::none),
            privateKey, publicKey, {}, {}, {}, Subtype::none, Role::Sign, 2,
            reason_, alloc);
    }
    auto sodium() const noexcept -> const crypto::provider::EllipticCurve&
    {
        for (const auto* provider : session_.Context().EllipticProviders(
                 Algorithm::ED25519, Subtype::none)) {
            if ("libsodium" == provider->Name()) { return *provider; }
        }

        std::abort();
    }
    auto ed(
        ReadView privateKey,
        ReadView publicKey,
        const crypto::provider::EllipticCurve& provider)
        -> crypto::asymmetric::key::Ed25519
    {
        auto alloc = util::alloc::Strategy{};

        return factory::Ed25519Key(
            session_.Self(), provider, privateKey, publicKey, {}, {}, {},
            Subtype::none, Role::Sign, 2, reason_, alloc);
    }
    // Curve25519 keys come from HD material; any path will do.
    auto x(ReadView privateKey, ReadView publicKey)
        -> crypto::asymmetric::key::Curve25519
    {
        auto alloc = util::alloc::Strategy{};
        const auto path = factory::HDPath(
            crypto::hd::Seed::Null().ID(), crypto::hd::Algorithm::qbip32,
            alloc);
        auto sessionKey = session_.Self().Crypto().Symmetric().Key(
            crypto::symmetric::Algorithm::ChaCha20Poly1305, reason_);

        return crypto::asymmetric::key::Curve25519{
            util::pmr::unique_ptr<crypto::asymmetric::internal::Key>{
                util::pmr::construct<
                    crypto::asymmetric::key::Curve25519Private>(
                    alloc.result, session_.Self(),
                    session_.Context().AsymmetricProvider(
                        Algorithm::Curve25519, Subtype::none),
                    path, 0U, privateKey, publicKey, ReadView{}, ReadView{},
                    ReadView{}, Subtype::none, 0, Role::Encrypt,
                    VersionNumber{2}, sessionKey, reason_, alloc.result)},
            alloc.result};
    }

    Keys() noexcept
        : secp_(secp(view(material().secp_key_), view(material().secp_pub_)))
        , secp_remote_(secp({}, view(material().secp_remote_pub_)))
        , ed_(
              ed(view(material().ed_secret_),
                 view(material().ed_pub_),
                 session_.Context().EllipticProvider(
                     Algorithm::ED25519,
                     Subtype::none)))
        , ed_sodium_(
              ed(view(material().ed_secret_),
                 view(material().ed_pub_),
                 sodium()))
        , x_(x(view(material().x_key_), view(material().x_pub_)))
        , x_remote_(x({}, view(material().x_remote_pub_)))
    {
        if (false == (secp_.HasPrivate() && ed_.HasPrivate() &&
                      ed_sodium_.HasPrivate() && x_.HasPrivate())) {
            std::abort();
        }
    }
};

auto keys() noexcept -> Keys&
{
    static auto out = Keys{};

    return out;
}

auto BM_Secp256k1Sign_Raw(benchmark::State& state) -> void
{
    const auto& m = material();

    for (auto _ : state) {
        benchmark::DoNotOptimize(m.secp_.Sign(bytes(), m.secp_key_));
    }
}

auto BM_Secp256k1Sign_Key(benchmark::State& state) -> void
{
    auto& k = keys();
    auto out = std::string{};

    for (auto _ : state) {
        out.clear();
        const auto ok = k.secp_.Sign(
            message_, util::writer(out), HashType::Sha256,
            SignatureFormat::standard, k.reason_);

        if (false == ok) { state.SkipWithError("sign failed"); }
    }
}

auto BM_Secp256k1Verify_Raw(benchmark::State& state) -> void
{
    const auto& m = material();
    const auto signature = m.secp_.Sign(bytes(), m.secp_key_);

    for (auto _ : state) {
        benchmark::DoNotOptimize(
            m.secp_.Verify(bytes(), m.secp_pub_, signature));
    }
}

auto BM_Secp256k1Verify_Key(benchmark::State& state) -> void
{
    auto& k = keys();
    const auto& m = material();
    const auto signature = m.secp_.Sign(bytes(), m.secp_key_);
    const auto& key = k.secp_.Internal();

    for (auto _ : state) {
        const auto ok = key.Verify(
            message_, HashType::Sha256, SignatureFormat::standard,
            view(signature));

        if (false == ok) { state.SkipWithError("verify failed"); }
    }
}

auto BM_Secp256k1ECDH_Raw(benchmark::State& state) -> void
{
    const auto& m = material();

    for (auto _ : state) {
        benchmark::DoNotOptimize(m.secp_.ECDH(m.secp_remote_pub_, m.secp_key_));
    }
}

auto BM_Secp256k1ECDH_Key(benchmark::State& state) -> void
{
    auto& k = keys();
    auto secret = k.session_.Factory().Secret(0);
    auto alloc = util::alloc::Strategy{};

    for (auto _ : state) {
        const auto ok = k.secp_.SharedSecret(
            crypto::SecretStyle::Default, k.secp_remote_, k.reason_, secret,
            alloc);

        if (false == ok) { state.SkipWithError("ECDH failed"); }
    }
}

auto BM_Ed25519Sign_Raw(benchmark::State& state) -> void
{
    const auto& m = material();

    for (auto _ : state) {
        benchmark::DoNotOptimize(raw::ed25519_sign(bytes(), m.ed_secret_));
    }
}

auto ed25519_sign(
    benchmark::State& state,
    const crypto::asymmetric::key::Ed25519& key) -> void
{
    auto& k = keys();
    auto out = std::string{};
    state.SetLabel(
        std::string{key.Internal().AsEllipticCurve().ECDSA().Name()});

    for (auto _ : state) {
        out.clear();
        const auto ok = key.Sign(
            message_, util::writer(out), HashType::Sha512,
            SignatureFormat::legacy, k.reason_);

        if (false == ok) { state.SkipWithError("sign failed"); }
    }
}

auto BM_Ed25519Sign_Key(benchmark::State& state) -> void
{
    ed25519_sign(state, keys().ed_);
}

auto BM_Ed25519Sign_KeyOverLibsodium(benchmark::State& state) -> void
{
    ed25519_sign(state, keys().ed_sodium_);
}

auto BM_Ed25519Verify_Raw(benchmark::State& state) -> void
{
    const auto& m = material();
    const auto signature = raw::ed25519_sign(bytes(), m.ed_secret_);

    for (auto _ : state) {
        benchmark::DoNotOptimize(
            raw::ed25519_verify(bytes(), m.ed_pub_, signature));
    }
}

auto ed25519_verify(
    benchmark::State& state,
    const crypto::asymmetric::key::Ed25519& key) -> void
{
    const auto& m = material();
    const auto signature = raw::ed25519_sign(bytes(), m.ed_secret_);
    const auto& imp = key.Internal();
    state.SetLabel(std::string{imp.AsEllipticCurve().ECDSA().Name()});

    for (auto _ : state) {
        const auto ok = imp.Verify(
            message_, HashType::Sha512, SignatureFormat::legacy,
            view(signature));

        if (false == ok) { state.SkipWithError("verify failed"); }
    }
}

auto BM_Ed25519Verify_Key(benchmark::State& state) -> void
{
    ed25519_verify(state, keys().ed_);
}

auto BM_Ed25519Verify_KeyOverLibsodium(benchmark::State& state) -> void
{
    ed25519_verify(state, keys().ed_sodium_);
}

auto BM_X25519_Raw(benchmark::State& state) -> void
{
    const auto& m = material();

    for (auto _ : state) {
        benchmark::DoNotOptimize(raw::x25519(m.x_remote_pub_, m.x_key_));
    }
}

auto BM_X25519_Key(benchmark::State& state) -> void
{
    auto& k = keys();
    auto secret = k.session_.Factory().Secret(0);
    auto alloc = util::alloc::Strategy{};

    for (auto _ : state) {
        const auto ok = k.x_.SharedSecret(
            crypto::SecretStyle::Default, k.x_remote_, k.reason_, secret,
            alloc);

        if (false == ok) { state.SkipWithError("ECDH failed"); }
    }
}
}  // namespace

BENCHMARK(BM_Secp256k1Sign_Raw);
BENCHMARK(BM_Secp256k1Sign_Key);
BENCHMARK(BM_Secp256k1Verify_Raw);
BENCHMARK(BM_Secp256k1Verify_Key);
BENCHMARK(BM_Secp256k1ECDH_Raw);
BENCHMARK(BM_Secp256k1ECDH_Key);
BENCHMARK(BM_Ed25519Sign_Raw);
BENCHMARK(BM_Ed25519Sign_Key);
BENCHMARK(BM_Ed25519Sign_KeyOverLibsodium);
BENCHMARK(BM_Ed25519Verify_Raw);
BENCHMARK(BM_Ed25519Verify_Key);
BENCHMARK(BM_Ed25519Verify_KeyOverLibsodium);
BENCHMARK(BM_X25519_Raw);
BENCHMARK(BM_X25519_Key);
