// The libsodium Ed25519 sub-provider: RFC 8032 through it, key agreement,
// BIP32-Ed25519 children, and what it refuses.

#include "lumvex/v2/crypto/provider/sodium/Ed25519.hpp"

#include <gtest/gtest.h>
#include <sodium.h>

#include <optional>
#include <string>

#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/crypto/Library.hpp"
#include "lumvex/v2/crypto/provider/Ed25519Checks.hpp"

namespace
{
using namespace lumvex;
using namespace lumvex::test::ed25519;
using crypto::asymmetric::Algorithm;

struct SodiumEd25519 : public ::testing::Test
{
    util::alloc::Strategy alloc{};
    test::NoCrypto crypto{};
    factory::CryptoProvider sodium{factory::SodiumProvider(crypto, alloc)};
    const Curve& curve{*sodium->GetEllipticCurve(Algorithm::ED25519)};
};

TEST_F(SodiumEd25519, Rfc8032KnownAnswers)
{
    check_rfc8032(curve);
}

TEST_F(SodiumEd25519, AgreesOnSecretsWithLibsodium)
{
    check_agreement(curve);
}

TEST_F(SodiumEd25519, ChildKeysOfBothFormsAgree)
{
    check_children(curve);
}

TEST_F(SodiumEd25519, RandomKeypairsAreFreshLibsodiumKeys)
{
    const auto parameters = crypto::Parameters{};
    auto seen = std::vector<std::string>{};
    for (auto i = 0; i < 2; ++i) {
        auto secret = std::string{};
        auto pub = std::string{};
        ASSERT_TRUE(curve.RandomKeypair(
            Subtype::none, util::writer(secret), util::writer(pub),
            crypto::asymmetric::Role::Sign, parameters, alloc, Writer{}));
        ASSERT_EQ(secret.size(), 64U);
        // The secret key is the seed and the public key libsodium derives
        // from it.
        const auto [expected, expectedPub] = [&] {
            auto s = std::string(64, '\0');
            auto p = std::string(32, '\0');
            crypto_sign_seed_keypair(
                reinterpret_cast<unsigned char*>(p.data()),
                reinterpret_cast<unsigned char*>(s.data()),
                reinterpret_cast<const unsigned char*>(secret.data()));
            return std::pair{s, p};
        }();
        EXPECT_EQ(secret, expected);
        EXPECT_EQ(pub, expectedPub);
        const auto signature = sign(curve, Subtype::none, "m", secret);
        ASSERT_TRUE(signature.has_value());
        EXPECT_TRUE(verify(curve, "m", pub, *signature));
        seen.push_back(secret);
    }
    EXPECT_NE(seen[0], seen[1]);

    // Refused before anything is reserved.
    auto secret = std::string{};
    auto pub = std::string{};
    auto made = true;
    const auto log = logged([&] {
        made = curve.RandomKeypair(
            Subtype::expanded, util::writer(secret), util::writer(pub),
            crypto::asymmetric::Role::Sign, parameters, alloc, Writer{});
    });
    EXPECT_FALSE(made);
    EXPECT_NE(log.find("unsupported subtype: expanded"), std::string::npos)
        << log;
    EXPECT_TRUE(secret.empty());
    EXPECT_TRUE(pub.empty());
}

TEST_F(SodiumEd25519, PublicKeyOfSubtypeNoneIsTheStoredHalf)
{
    // Returned as stored, not recomputed from the seed.
    const auto [secret, pub] = libsodium_keypair("stored");
    const auto other = std::string(32, '\x5a');
    EXPECT_EQ(
        public_of(curve, Subtype::none, secret.substr(0, 32) + other), other);
}

TEST_F(SodiumEd25519, X25519KeysAreLibsodiumsConversion)
{
    check_x25519_keys(curve, crypto);
}

TEST_F(SodiumEd25519, Refusals)
{
    const auto [secret, pub] = libsodium_keypair("refusals");
    const auto message = std::string{"message"};
    const auto signature = *sign(curve, Subtype::none, message, secret);
    const auto z = sha512("z");
    const auto identity = std::string(1, '\x01') + std::string(31, '\0');
    // y = p - 1: the point (0, -1), of order 2.
    const auto order2 =
        std::string(1, '\xec') + std::string(30, '\xff') + '\x7f';
    // y = 2 has no x on the curve.
    const auto offCurve = std::string(1, '\x02') + std::string(31, '\0');
    const auto none = Subtype::none;
    check({
        {"signing with Sha256",
         [&] {
             return sign(curve, none, message, secret, HashType::Sha256)
                 .has_value();
         },
         "unsupported hash function: Sha256"},
        {"signing with an expanded key",
         [&] {
             return sign(
                        curve, Subtype::expanded, message,
                        expand(secret.substr(0, 32)))
                 .has_value();
         },
         "unsupported subtype: expanded"},
        {"signing with a 63-byte key",
         [&] {
             return sign(curve, none, message, secret.substr(1)).has_value();
         },
         "incorrect secret key size: 63 vs required size: 64"},
        {"signing in the standard format",
         [&] {
             auto out = std::string{};
             return curve.Sign(
                 none, message, secret, pub, HashType::Sha512,
                 SignatureFormat::standard, util::writer(out), alloc);
         },
         "unsupported signature format: standard"},
        {"verifying a 63-byte signature",
         [&] { return verify(curve, message, pub, signature.substr(1)); },
         "incorrect signature size: 63 vs required size: 64"},
        {"verifying with Sha256",
         [&] {
             return verify(curve, message, pub, signature, HashType::Sha256);
         },
         "unsupported hash function: Sha256"},
        {"public key of a 65-byte secret key",
         [&] { return public_of(curve, none, secret + "x").has_value(); },
         "incorrect secret key size: 65 vs required size: 64"},
        {"public key of an unknown subtype",
         [&] {
             return public_of(curve, static_cast<Subtype>(2), secret)
                 .has_value();
         },
         "unsupported subtype: unknown crypto::asymmetric::Subtype"},
        {"child public key with a 32-byte tweak",
         [&] { return child_public(curve, pub, z.substr(0, 32)).has_value(); },
         "incorrect hash size: 32 vs required size: 64"},
        {"child public key of a point not on the curve",
         [&] { return child_public(curve, offCurve, z).has_value(); },
         "error in ::crypto_core_ed25519_add"},
        {"agreement with the neutral element",
         [&] { return shared(curve, none, identity, secret).has_value(); },
         "error in ::crypto_sign_ed25519_pk_to_curve25519"},
        {"agreement with a point of order 2",
         [&] { return shared(curve, none, order2, secret).has_value(); },
         "error in ::crypto_sign_ed25519_pk_to_curve25519"},
        {"agreement in an unknown style",
         [&] {
             return shared(
                        curve, none, pub, secret, static_cast<SecretStyle>(2))
                 .has_value();
         },
         "unsupported secret style: unknown"},
        {"X25519 keys of the neutral element",
         [&] {
             auto a = std::string{};
             auto b = std::string{};
             return curve.SecretKeyToCurve25519(
                 test::NoCrypto{}, none, secret, identity, util::writer(a),
                 util::writer(b), alloc);
         },
         "error in ::crypto_sign_ed25519_pk_to_curve25519"},
    });

    // A refused child leaves the subtype as it was.
    auto subtype = Subtype::none;
    auto out = std::string{};
    (void)logged([&] {
        EXPECT_FALSE(curve.SeckeyTweak(
            secret, z.substr(0, 63), util::writer(out), subtype, alloc));
    });
    EXPECT_EQ(subtype, Subtype::none);
}
}  // namespace
