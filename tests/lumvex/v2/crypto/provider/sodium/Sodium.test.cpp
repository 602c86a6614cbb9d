// The asymmetric side of the libsodium provider: the sub-providers it owns
// and lists, and its free functions on Ed25519 keys.

#include "lumvex/v2/crypto/provider/sodium/Sodium.hpp"

#include <gtest/gtest.h>
#include <sodium.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/crypto/Library.hpp"
#include "lumvex/v2/api/crypto/Service.hpp"
#include "lumvex/v2/crypto/provider/Functions.hpp"
#include "lumvex/v2/crypto/provider/sodium/Curve25519.hpp"
#include "lumvex/v2/crypto/provider/sodium/Ed25519.hpp"
#include "lumvex/v2/crypto/provider/Ed25519Checks.hpp"

namespace
{
using namespace lumvex;
using crypto::asymmetric::Algorithm;
using crypto::asymmetric::Subtype;
using test::ed25519::logged;

struct SodiumAsymmetric : public ::testing::Test
{
    util::alloc::Strategy alloc{};
    test::NoCrypto crypto{};
    factory::CryptoProvider sodium{factory::SodiumProvider(crypto, alloc)};
};

TEST_F(SodiumAsymmetric, OwnsAnEd25519AndACurve25519SubProvider)
{
    // Ed25519 is offered to the registry as an elliptic curve only.
    const auto asymmetric = sodium->SupportedAsymmetric();
    EXPECT_EQ(
        std::vector(asymmetric.begin(), asymmetric.end()),
        std::vector{Algorithm::Curve25519});
    const auto elliptic = sodium->SupportedEllipticCurve();
    EXPECT_EQ(
        std::vector(elliptic.begin(), elliptic.end()),
        std::vector{Algorithm::ED25519});

    const auto* ed25519 = sodium->GetEllipticCurve(Algorithm::ED25519);
    const auto* curve25519 = sodium->GetAsymmetric(Algorithm::Curve25519);
    ASSERT_NE(ed25519, nullptr);
    ASSERT_NE(curve25519, nullptr);
    EXPECT_EQ(
        sodium->GetAsymmetric(Algorithm::ED25519),
        static_cast<const crypto::provider::Asymmetric*>(ed25519));
    EXPECT_EQ(sodium->GetEllipticCurve(Algorithm::Curve25519), nullptr);
    for (const auto other :
         {Algorithm::invalid_asymmetric_algorithm, Algorithm::Null,
          Algorithm::Legacy, Algorithm::Secp256k1, Algorithm::ML_DSA,
          Algorithm::ML_KEM}) {
        EXPECT_EQ(sodium->GetAsymmetric(other), nullptr);
        EXPECT_EQ(sodium->GetEllipticCurve(other), nullptr);
    }

    // Each sub-provider once, in the order of their addresses; they answer
    // for their own algorithm only, under the provider's name.
    const auto owned = sodium->SupportedAsymmetricProviders();
    auto expected = std::vector<const crypto::provider::Asymmetric*>{
        sodium->GetAsymmetric(Algorithm::ED25519), curve25519};
    std::sort(expected.begin(), expected.end(), std::less<>{});
    EXPECT_EQ(std::vector(owned.begin(), owned.end()), expected);
    EXPECT_EQ(ed25519->Name(), "libsodium");
    EXPECT_EQ(curve25519->Name(), "libsodium");
    EXPECT_EQ(ed25519->Priority(), 0);
    EXPECT_EQ(ed25519->GetEllipticCurve(Algorithm::ED25519), ed25519);
    EXPECT_EQ(ed25519->GetEllipticCurve(Algorithm::Curve25519), nullptr);
    EXPECT_EQ(curve25519->GetEllipticCurve(Algorithm::Curve25519), nullptr);
    const auto formats = ed25519->SupportedSignatures(Algorithm::ED25519);
    EXPECT_EQ(
        std::vector(formats.begin(), formats.end()),
        std::vector{crypto::SignatureFormat::legacy});
    const auto subtypes = ed25519->SupportedSubtypes(Algorithm::ED25519);
    EXPECT_EQ(
        std::vector(subtypes.begin(), subtypes.end()),
        std::vector{Subtype::none});
    EXPECT_TRUE(ed25519->SupportedSignatures(Algorithm::Curve25519).empty());
    const auto curveSubtypes =
        curve25519->SupportedSubtypes(Algorithm::Curve25519);
    EXPECT_EQ(
        std::vector(curveSubtypes.begin(), curveSubtypes.end()),
        std::vector{Subtype::none});
}

TEST_F(SodiumAsymmetric, SubProvidersRegisterOnce)
{
    auto strategy = util::alloc::Strategy{};
    {
        auto map = crypto::provider::sodium::AsymmetricMap{};
        crypto::provider::sodium::Curve25519::Init(crypto, map, strategy);
        const auto* first = map.at(Algorithm::Curve25519).get();
        EXPECT_THROW(
            crypto::provider::sodium::Curve25519::Init(crypto, map, strategy),
            std::runtime_error);
        EXPECT_EQ(map.size(), 1U);
        EXPECT_EQ(map.at(Algorithm::Curve25519).get(), first);
    }
    {
        auto map = crypto::provider::sodium::EllipticMap{};
        crypto::provider::sodium::Ed25519::Init(crypto, map, strategy);
        const auto* first = map.at(Algorithm::ED25519).get();
        try {
            crypto::provider::sodium::Ed25519::Init(crypto, map, strategy);
            ADD_FAILURE() << "a second registration was accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "ed25519 provider already initialized");
        }
        EXPECT_EQ(map.size(), 1U);
        EXPECT_EQ(map.at(Algorithm::ED25519).get(), first);
    }
}

struct SodiumKeyFunctions : public ::testing::Test
{
    test::Service crypto{};
    util::alloc::Strategy alloc{};

    auto keypair(Subtype subtype, std::string_view seed)
        -> std::optional<std::pair<std::string, std::string>>
    {
        auto secret = std::string{};
        auto pub = std::string{};
        if (!crypto::provider::deterministic_ed25519_keypair(
                crypto.Hash(), subtype, seed, {}, util::writer(secret),
                util::writer(pub), alloc)) {
            return std::nullopt;
        }
        return std::pair{secret, pub};
    }
};

TEST_F(SodiumKeyFunctions, DeterministicKeypairIsLibsodiumsOfTheSeed)
{
    // RFC 8032: a 32-byte seed is the key's seed as it stands.
    for (const auto& v : test::ed25519::rfc8032()) {
        EXPECT_EQ(
            keypair(Subtype::none, v.seed), std::pair(v.seed + v.pub, v.pub))
            << v.name;
    }
    // Any other length is hashed to 32 bytes with BLAKE2b first.
    for (const auto length : {1U, 31U, 33U, 64U}) {
        const auto seed = std::string(length, 'k');
        auto hashed = std::string(32, '\0');
        crypto_generichash(
            reinterpret_cast<unsigned char*>(hashed.data()), hashed.size(),
            reinterpret_cast<const unsigned char*>(seed.data()), seed.size(),
            nullptr, 0);
        auto secret = std::string(64, '\0');
        auto pub = std::string(32, '\0');
        crypto_sign_seed_keypair(
            reinterpret_cast<unsigned char*>(pub.data()),
            reinterpret_cast<unsigned char*>(secret.data()),
            reinterpret_cast<const unsigned char*>(hashed.data()));
        EXPECT_EQ(keypair(Subtype::none, seed), std::pair(secret, pub))
            << length << " bytes";
    }
}

TEST_F(SodiumKeyFunctions, DeterministicKeypairRefusesBadRequests)
{
    struct Case
    {
        const char* name;
        Subtype subtype;
        std::string seed;
        const char* error;
    };
    for (const auto& c : {
             Case{"empty seed", Subtype::none, "", "invalid seed bytes"},
             Case{
                 "expanded subtype", Subtype::expanded, std::string(32, 'k'),
                 "unsupported ed25519 subtype: expanded"},
         }) {
        auto result = std::optional<std::pair<std::string, std::string>>{};
        const auto log = logged([&] { result = keypair(c.subtype, c.seed); });
        EXPECT_FALSE(result.has_value()) << c.name;
        EXPECT_NE(log.find(c.error), std::string::npos)
            << c.name << ": " << log;
    }
    // A writer that cannot take the key.
    auto pub = std::string{};
    const auto log = logged([&] {
        EXPECT_FALSE(crypto::provider::deterministic_ed25519_keypair(
            crypto.Hash(), Subtype::none, std::string(32, 'k'), {}, Writer{},
            util::writer(pub), alloc));
    });
    EXPECT_NE(log.find("failed to reserve"), std::string::npos) << log;
}

TEST_F(SodiumKeyFunctions, Ed25519ToCurve25519IsLibsodiumsConversion)
{
    const auto [secret, pub] = test::ed25519::libsodium_keypair("conversion");
    auto expectedSecret = std::string(32, '\0');
    auto expectedPub = std::string(32, '\0');
    crypto_sign_ed25519_sk_to_curve25519(
        reinterpret_cast<unsigned char*>(expectedSecret.data()),
        reinterpret_cast<const unsigned char*>(secret.data()));
    ASSERT_EQ(
        0, crypto_sign_ed25519_pk_to_curve25519(
               reinterpret_cast<unsigned char*>(expectedPub.data()),
               reinterpret_cast<const unsigned char*>(pub.data())));
    auto outSecret = std::string{};
    auto outPub = std::string{};
    ASSERT_TRUE(crypto::provider::ed25519_to_curve25519(
        Subtype::none, secret, pub, util::writer(outSecret),
        util::writer(outPub)));
    EXPECT_EQ(outSecret, expectedSecret);
    EXPECT_EQ(outPub, expectedPub);
    // The X25519 public key belongs to the X25519 secret key.
    auto derived = std::string(32, '\0');
    crypto_scalarmult_base(
        reinterpret_cast<unsigned char*>(derived.data()),
        reinterpret_cast<const unsigned char*>(outSecret.data()));
    EXPECT_EQ(derived, outPub);

    struct Case
    {
        const char* name;
        Subtype subtype;
        std::string secret;
        std::string pub;
        const char* error;
    };
    const auto identity = std::string(1, '\x01') + std::string(31, '\0');
    for (const auto& c : {
             Case{
                 "expanded subtype", Subtype::expanded, secret, pub,
                 "unsupported ed25519 subtype: expanded"},
             Case{
                 "short secret key", Subtype::none, secret.substr(1), pub,
                 "incorrect secret key size: 63 vs required size: 64"},
             Case{
                 "long public key", Subtype::none, secret, pub + "x",
                 "incorrect public key size: 33 vs required size: 32"},
             Case{
                 "identity as public key", Subtype::none, secret, identity,
                 "error in ::crypto_sign_ed25519_pk_to_curve25519"},
         }) {
        auto a = std::string{};
        auto b = std::string{};
        auto converted = true;
        const auto log = logged([&] {
            converted = crypto::provider::ed25519_to_curve25519(
                c.subtype, c.secret, c.pub, util::writer(a), util::writer(b));
        });
        EXPECT_FALSE(converted) << c.name;
        EXPECT_NE(log.find(c.error), std::string::npos)
            << c.name << ": " << log;
    }
}
}  // namespace
