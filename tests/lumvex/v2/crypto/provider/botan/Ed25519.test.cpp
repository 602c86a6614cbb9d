// The Botan Ed25519 provider: RFC 8032 through it, key agreement, child
// keys, deterministic key pairs, and where it differs from libsodium in
// what it refuses.

#include "lumvex/v2/crypto/provider/botan/Ed25519.hpp"

#include <gtest/gtest.h>
#include <sodium.h>

#include <array>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "lumvex/crypto/DeterministicRandom.hpp"
#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/crypto/Library.hpp"
#include "lumvex/v2/crypto/provider/Ed25519Checks.hpp"
#include "lumvex/v2/crypto/provider/StreamCipher.hpp"

namespace
{
using namespace lumvex;
using namespace lumvex::test::ed25519;
using crypto::asymmetric::Algorithm;
using crypto::asymmetric::Role;

struct BotanEd25519 : public ::testing::Test
{
    util::alloc::Strategy alloc{};
    test::NoCrypto crypto{};
    factory::CryptoProvider sodium{factory::SodiumProvider(crypto, alloc)};
    crypto::provider::botan::EllipticTable table{[this] {
        auto out = crypto::provider::botan::EllipticTable{};
        crypto::provider::botan::Ed25519::Init(out, alloc);
        return out;
    }()};
    const Curve& curve{*table.at(Algorithm::ED25519)};
    const crypto::Parameters parameters{};

    // A seeded generator, through libsodium's XChaCha20.
    auto generator(char fill) -> crypto::DeterministicRandom
    {
        const auto* cipher =
            sodium->GetStreamCipher(crypto::symmetric::Algorithm::XChaCha20);
        return cipher->DeterministicRandom(
            std::string(32, fill), std::string(24, fill), alloc);
    }
};

TEST_F(BotanEd25519, RegistersUnderEd25519Once)
{
    EXPECT_EQ(curve.Name(), "botan");
    EXPECT_EQ(curve.GetEllipticCurve(Algorithm::ED25519), &curve);
    EXPECT_EQ(curve.GetEllipticCurve(Algorithm::Secp256k1), nullptr);
    const auto formats = curve.SupportedSignatures(Algorithm::ED25519);
    EXPECT_EQ(
        std::vector(formats.begin(), formats.end()),
        std::vector{SignatureFormat::legacy});
    const auto subtypes = curve.SupportedSubtypes(Algorithm::ED25519);
    EXPECT_EQ(
        std::vector(subtypes.begin(), subtypes.end()),
        std::vector{Subtype::none});

    const auto* first = table.at(Algorithm::ED25519).get();
    try {
        crypto::provider::botan::Ed25519::Init(table, alloc);
        ADD_FAILURE() << "a second registration was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "ed25519 provider already initialized");
    }
    EXPECT_EQ(table.size(), 1U);
    EXPECT_EQ(table.at(Algorithm::ED25519).get(), first);
}

TEST_F(BotanEd25519, Rfc8032KnownAnswers)
{
    check_rfc8032(curve);
}

TEST_F(BotanEd25519, AgreesOnSecretsWithLibsodium)
{
    check_agreement(curve);
}

TEST_F(BotanEd25519, X25519KeysAreLibsodiumsConversion)
{
    check_x25519_keys(curve, crypto);
}

TEST_F(BotanEd25519, ChildKeysOfBothFormsAgree)
{
    check_children(curve);
}

TEST_F(BotanEd25519, RandomKeypairsAreFreshAndSign)
{
    auto seen = std::vector<std::string>{};
    for (auto i = 0; i < 2; ++i) {
        auto secret = std::string{};
        auto pub = std::string{};
        ASSERT_TRUE(curve.RandomKeypair(
            Subtype::none, util::writer(secret), util::writer(pub), Role::Auth,
            parameters, alloc, Writer{}));
        ASSERT_EQ(secret.size(), 64U);
        EXPECT_EQ(secret.substr(32), pub);
        const auto signature = sign(curve, Subtype::none, "m", secret);
        ASSERT_TRUE(signature.has_value());
        EXPECT_TRUE(verify(curve, "m", pub, *signature));
        seen.push_back(secret);
    }
    EXPECT_NE(seen[0], seen[1]);
}

TEST_F(BotanEd25519, DeterministicKeypairsComeFromTheGeneratorsFirstBytes)
{
    auto random = generator('d');
    auto secret = std::string{};
    auto pub = std::string{};
    curve.DeterministicKeypair(
        Subtype::none, parameters, util::writer(secret), util::writer(pub),
        random, alloc);
    // The caller's generator is not advanced: it still yields the seed.
    auto seed = std::string(32, '\0');
    random(std::as_writable_bytes(std::span{seed.data(), seed.size()}));
    auto expected = std::string(64, '\0');
    auto expectedPub = std::string(32, '\0');
    crypto_sign_seed_keypair(
        reinterpret_cast<unsigned char*>(expectedPub.data()),
        reinterpret_cast<unsigned char*>(expected.data()),
        reinterpret_cast<const unsigned char*>(seed.data()));
    EXPECT_EQ(secret, expected);
    EXPECT_EQ(pub, expectedPub);

    // The same state again gives the same pair; another state another.
    auto again = generator('d');
    auto secret2 = std::string{};
    auto pub2 = std::string{};
    curve.DeterministicKeypair(
        Subtype::none, parameters, util::writer(secret2), util::writer(pub2),
        again, alloc);
    EXPECT_EQ(secret2, secret);
    auto other = generator('e');
    auto secret3 = std::string{};
    auto pub3 = std::string{};
    curve.DeterministicKeypair(
        Subtype::none, parameters, util::writer(secret3), util::writer(pub3),
        other, alloc);
    EXPECT_NE(secret3, secret);

    EXPECT_THROW(
        curve.DeterministicKeypair(
            Subtype::expanded, parameters, util::writer(secret3),
            util::writer(pub3), other, alloc),
        std::invalid_argument);
}

TEST_F(BotanEd25519, Refusals)
{
    const auto [secret, pub] = libsodium_keypair("refusals");
    const auto message = std::string{"message"};
    const auto signature = *sign(curve, Subtype::none, message, secret);
    const auto identity = std::string(1, '\x01') + std::string(31, '\0');
    // y = p - 1 is a point of order 2; its X25519 image is u = 0.
    const auto order2 =
        std::string(1, '\xec') + std::string(30, '\xff') + '\x7f';
    // y = p + 18 once the sign bit is cleared.
    const auto beyond = std::string(32, '\xff');
    const auto none = Subtype::none;
    const auto x25519 = [&](std::string_view peer) {
        auto a = std::string{};
        auto b = std::string{};
        return curve.SecretKeyToCurve25519(
            crypto, none, secret, peer, util::writer(a), util::writer(b),
            alloc);
    };
    check({
        {"expanded random key pair",
         [&] {
             auto a = std::string{};
             auto b = std::string{};
             return curve.RandomKeypair(
                 Subtype::expanded, util::writer(a), util::writer(b),
                 Role::Sign, parameters, alloc, Writer{});
         },
         "unsupported subtype: expanded"},
        {"random key pair for no role",
         [&] {
             auto a = std::string{};
             auto b = std::string{};
             return curve.RandomKeypair(
                 none, util::writer(a), util::writer(b), Role::Error,
                 parameters, alloc, Writer{});
         },
         "is not valid for key type ED25519"},
        {"signing with Sha256",
         [&] {
             return sign(curve, none, message, secret, HashType::Sha256)
                 .has_value();
         },
         "hash type Sha256 is not valid for key type ED25519"},
        {"signing with a 63-byte key",
         [&] {
             return sign(curve, none, message, secret.substr(1)).has_value();
         },
         "incorrect secret key size: 63 vs required size: 64"},
        {"signing with an expanded key",
         [&] {
             return sign(
                        curve, Subtype::expanded, message,
                        expand(secret.substr(0, 32)))
                 .has_value();
         },
         "unsupported subtype: expanded"},
        {"verifying a 63-byte signature",
         [&] { return verify(curve, message, pub, signature.substr(1)); }, ""},
        {"X25519 keys of y at or above p", [&] { return x25519(beyond); },
         "invalid ed25519 y"},
        {"X25519 keys of the neutral element", [&] { return x25519(identity); },
         "zero denominator"},
        {"X25519 keys of an unknown subtype",
         [&] {
             auto a = std::string{};
             auto b = std::string{};
             return curve.SecretKeyToCurve25519(
                 crypto, static_cast<Subtype>(2), secret, pub, util::writer(a),
                 util::writer(b), alloc);
         },
         "unsupported ed25519 subtype: unknown"},
        {"agreement with a point of order 2",
         [&] { return shared(curve, none, order2, secret).has_value(); },
         "error in Botan::Sodium::crypto_scalarmult_curve25519"},
        {"agreement in an unknown style",
         [&] {
             return shared(
                        curve, none, pub, secret, static_cast<SecretStyle>(2))
                 .has_value();
         },
         "unsupported secret style: unknown"},
        {"child public key with a 32-byte tweak",
         [&] {
             return child_public(curve, pub, sha512("z").substr(0, 32))
                 .has_value();
         },
         "incorrect hash size: 32 vs required size: 64"},
        {"uncompressing",
         [&] {
             auto out = std::string{};
             return curve.Uncompress(pub, util::writer(out));
         },
         ""},
    });

    // The fixed-size tweak forms are not offered: false, nothing written.
    const auto z = sha512("z");
    auto out = std::array<std::byte, 64>{};
    auto subtype = Subtype::none;
    EXPECT_FALSE(curve.SeckeyTweak(
        std::as_bytes(std::span{secret.data(), 64}).first<64>(),
        std::as_bytes(std::span{z.data(), 64}).first<64>(), out, subtype,
        alloc));
    EXPECT_EQ(out, (std::array<std::byte, 64>{}));
    EXPECT_EQ(subtype, Subtype::none);
}
}  // namespace
