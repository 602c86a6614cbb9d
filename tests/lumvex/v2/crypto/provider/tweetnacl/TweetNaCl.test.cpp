// The TweetNaCl provider: RFC 8032 known answers with both secret-key
// subtypes, random key pairs, the legacy signature format and its
// refusals, X25519 conversion and agreement, and BIP32-Ed25519 children.

#include "lumvex/v2/crypto/provider/tweetnacl/TweetNaCl.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sodium.h>
#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "lumvex/base/Secret.hpp"
#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/crypto/Library.hpp"
#include "lumvex/v2/crypto/provider/Factory.hpp"
#include "test/Hex.hpp"
#include "test/Vectors.hpp"

namespace
{
using ::testing::StrEq;
using ::testing::ThrowsMessage;
using namespace lumvex;
using crypto::HashType;
using crypto::SecretStyle;
using crypto::SignatureFormat;
using crypto::asymmetric::Algorithm;
using crypto::asymmetric::Subtype;
using crypto::provider::TweetNaCl;
using test::Hex;
using test::UnhexString;

// ℓ, little-endian.
constexpr auto group_order_ =
    "edd3f55c1a631258d69cf7a2def9de1400000000000000000000000000000010";

auto span64(std::string_view in) -> std::span<const std::byte, 64>
{
    EXPECT_EQ(in.size(), 64u);

    return std::span<const std::byte, 64>{
        reinterpret_cast<const std::byte*>(in.data()), 64};
}

auto text(const base::Secret& secret) -> std::string
{
    return std::string{secret.Bytes()};
}

auto uchar(std::string_view in) -> const unsigned char*
{
    return reinterpret_cast<const unsigned char*>(in.data());
}

struct TweetNaClProvider : public ::testing::Test
{
    test::NoCrypto service{};
    mutable util::alloc::Strategy alloc{};
    const crypto::Parameters parameters{};
    factory::CryptoProvider owned{factory::TweetNaClProvider(service, alloc)};
    const crypto::provider::EllipticCurve& provider{
        *owned->GetEllipticCurve(Algorithm::ED25519)};
    const TweetNaCl& self{dynamic_cast<const TweetNaCl&>(provider)};

    struct Pair
    {
        std::string secret{};
        std::string pub{};
    };

    auto Random(Subtype subtype) const -> Pair
    {
        auto out = Pair{};
        EXPECT_TRUE(provider.RandomKeypair(
            subtype, util::writer(out.secret), util::writer(out.pub), alloc,
            {}));

        return out;
    }
    auto Public(Subtype subtype, std::string_view secret) const -> std::string
    {
        auto out = std::string{};
        EXPECT_TRUE(provider.PrivateToPublic(
            subtype, secret, util::writer(out), alloc));

        return out;
    }
    auto Sign(
        Subtype subtype,
        std::string_view message,
        std::string_view secret,
        std::string_view pub) const -> std::string
    {
        auto out = std::string{};
        EXPECT_TRUE(provider.Sign(
            subtype, message, secret, pub, HashType::Sha512,
            SignatureFormat::legacy, util::writer(out), alloc));

        return out;
    }
    auto Verify(
        std::string_view message,
        std::string_view pub,
        std::string_view signature) const -> bool
    {
        return provider.Verify(
            message, pub, signature, HashType::Sha512, SignatureFormat::legacy,
            alloc);
    }
    auto Shared(
        Subtype subtype,
        std::string_view pub,
        std::string_view secret,
        SecretStyle style = SecretStyle::Default) const -> std::string
    {
        auto out = factory::Secret(0);
        EXPECT_TRUE(
            provider.SharedSecret(subtype, pub, secret, style, out, alloc));

        return text(out);
    }
    static auto Expanded(std::string_view secret) -> std::string
    {
        return text(TweetNaCl::expand_secret(span64(secret)));
    }
};

TEST_F(TweetNaClProvider, AnswersForEd25519Only)
{
    EXPECT_EQ(owned->Name(), "tweetnacl");
    EXPECT_EQ(owned->Priority(), 0);
    ASSERT_EQ(owned->SupportedEllipticCurve().size(), 1u);
    EXPECT_EQ(owned->SupportedEllipticCurve()[0], Algorithm::ED25519);
    EXPECT_EQ(owned->GetEllipticCurve(Algorithm::Secp256k1), nullptr);
    EXPECT_EQ(
        std::vector(
            provider.SupportedSubtypes(Algorithm::ED25519).begin(),
            provider.SupportedSubtypes(Algorithm::ED25519).end()),
        (std::vector{Subtype::none, Subtype::expanded}));
    EXPECT_EQ(
        std::vector(
            provider.SupportedSignatures(Algorithm::ED25519).begin(),
            provider.SupportedSignatures(Algorithm::ED25519).end()),
        (std::vector{SignatureFormat::legacy}));
}

TEST_F(TweetNaClProvider, Rfc8032WithTheSeedAndWithTheExpandedKey)
{
    const auto vectors = test::LoadVectors("rfc8032/ed25519_vectors.json");

    for (const auto& row : test::Rows(vectors, "tests")) {
        const auto name = row["name"].get<std::string>();
        const auto pub = UnhexString(row["public_key_hex"].get<std::string>());
        const auto secret =
            UnhexString(row["secret_key_hex"].get<std::string>()) + pub;
        const auto message = UnhexString(row["message_hex"].get<std::string>());
        const auto signature = row["signature_hex"].get<std::string>();
        const auto expanded = Expanded(secret);

        EXPECT_EQ(Hex(Public(Subtype::none, secret)), Hex(pub)) << name;
        EXPECT_EQ(Hex(Public(Subtype::expanded, expanded)), Hex(pub)) << name;
        // The public key argument of subtype none is not used.
        EXPECT_EQ(Hex(Sign(Subtype::none, message, secret, {})), signature)
            << name;
        EXPECT_EQ(
            Hex(Sign(Subtype::expanded, message, expanded, pub)), signature)
            << name;
        EXPECT_TRUE(Verify(message, pub, UnhexString(signature))) << name;
    }
}

TEST_F(TweetNaClProvider, RandomKeyPairsOfBothSubtypes)
{
    const auto plain = Random(Subtype::none);
    ASSERT_EQ(plain.secret.size(), 64u);
    ASSERT_EQ(plain.pub.size(), 32u);
    EXPECT_EQ(Hex(plain.secret.substr(32)), Hex(plain.pub));
    EXPECT_EQ(Hex(Public(Subtype::none, plain.secret)), Hex(plain.pub));

    const auto expanded = Random(Subtype::expanded);
    ASSERT_EQ(expanded.secret.size(), 64u);
    ASSERT_EQ(expanded.pub.size(), 32u);
    EXPECT_EQ(static_cast<unsigned char>(expanded.secret[0]) % 8u, 0u);
    EXPECT_GE(static_cast<unsigned char>(expanded.secret[31]), 64u);
    EXPECT_LE(static_cast<unsigned char>(expanded.secret[31]), 127u);
    EXPECT_EQ(
        Hex(Public(Subtype::expanded, expanded.secret)), Hex(expanded.pub));
    EXPECT_NE(Hex(Random(Subtype::none).secret), Hex(plain.secret));

    // The short form, with the default key parameters.
    auto shortForm = Pair{};
    ASSERT_TRUE(provider.RandomKeypair(
        Subtype::expanded, util::writer(shortForm.secret),
        util::writer(shortForm.pub), alloc, {}));
    EXPECT_EQ(
        Hex(Public(Subtype::expanded, shortForm.secret)), Hex(shortForm.pub));

    for (const auto& [subtype, pair] :
         {std::pair{Subtype::none, plain},
          std::pair{Subtype::expanded, expanded}}) {
        const auto signature = Sign(subtype, "message", pair.secret, pair.pub);
        EXPECT_TRUE(Verify("message", pair.pub, signature));
        EXPECT_FALSE(Verify("messagE", pair.pub, signature));
        EXPECT_EQ(
            ::crypto_sign_verify_detached(
                uchar(signature), uchar("message"), 7u, uchar(pair.pub)),
            0);
    }

    auto secret = std::string{};
    auto pub = std::string{};
    EXPECT_FALSE(provider.RandomKeypair(
        static_cast<Subtype>(7), util::writer(secret), util::writer(pub), alloc,
        {}));
    EXPECT_FALSE(provider.PrivateToPublic(
        static_cast<Subtype>(7), plain.secret, util::writer(pub), alloc));
    EXPECT_FALSE(provider.PrivateToPublic(
        Subtype::none, plain.pub, util::writer(pub), alloc));
}

TEST_F(TweetNaClProvider, LegacySignaturesRefuseWhatTheyCannotCheck)
{
    const auto pair = Random(Subtype::none);
    const auto signature = Sign(Subtype::none, "abc", pair.secret, {});
    auto out = std::string{};

    EXPECT_THAT(
        [&] {
            self.sign_legacy(
                Subtype::none, "abc", pair.secret, {}, HashType::Sha256,
                util::writer(out), alloc);
        },
        ThrowsMessage<std::runtime_error>(StrEq(
            "unsupported hash function: " +
            std::string{crypto::print(HashType::Sha256)})));
    EXPECT_THAT(
        [&] {
            self.verify_legacy(
                "abc", pair.pub, signature, HashType::Blake2b512, alloc);
        },
        ThrowsMessage<std::runtime_error>(StrEq(
            "unsupported hash function: " +
            std::string{crypto::print(HashType::Blake2b512)})));
    EXPECT_THAT(
        [&] {
            self.sign_legacy(
                Subtype::expanded, "abc", Expanded(pair.secret), "short",
                HashType::Sha512, util::writer(out), alloc);
        },
        ThrowsMessage<std::invalid_argument>(
            StrEq("incorrect public key size: 5 vs required size: 32")));
    EXPECT_THAT(
        [&] {
            self.sign_legacy(
                static_cast<Subtype>(7), "abc", pair.secret, {},
                HashType::Sha512, util::writer(out), alloc);
        },
        ThrowsMessage<std::invalid_argument>(StrEq(
            "unsupported subtype: " +
            std::string{crypto::asymmetric::print(static_cast<Subtype>(7))})));

    for (const auto size : {63u, 65u}) {
        const auto wrong = std::string(size, 'x');
        EXPECT_THAT(
            [&] {
                self.verify_legacy(
                    "abc", pair.pub, wrong, HashType::Sha512, alloc);
            },
            ThrowsMessage<std::invalid_argument>(StrEq(
                "incorrect signature size: " + std::to_string(size) +
                " vs required size: 64")));
        EXPECT_FALSE(Verify("abc", pair.pub, wrong));
    }

    EXPECT_FALSE(self.verify_legacy(
        "abc", pair.pub, std::string(64, 'x'), HashType::Sha512, alloc));
    EXPECT_FALSE(provider.Sign(
        Subtype::none, "abc", pair.secret, {}, HashType::Sha256,
        SignatureFormat::legacy, util::writer(out), alloc));
    EXPECT_FALSE(provider.Sign(
        Subtype::none, "abc", pair.secret, {}, HashType::Sha512,
        SignatureFormat::der, util::writer(out), alloc));

    // S + ℓ satisfies the group equation too; only the S below ℓ is valid.
    auto high = signature;
    const auto order = UnhexString(group_order_);
    auto carry = 0u;

    for (auto i = 0u; i < 32u; ++i) {
        const auto sum = static_cast<unsigned char>(high[32u + i]) +
                         static_cast<unsigned char>(order[i]) + carry;
        high[32u + i] = static_cast<char>(sum & 0xffu);
        carry = sum >> 8;
    }

    ASSERT_EQ(carry, 0u);
    EXPECT_TRUE(Verify("abc", pair.pub, signature));
    EXPECT_FALSE(Verify("abc", pair.pub, high));
}

TEST_F(TweetNaClProvider, SharedSecretsAgreeAcrossSubtypesAndStyles)
{
    const auto alice = Random(Subtype::none);
    const auto bob = Random(Subtype::expanded);
    const auto bobAsNone = Random(Subtype::none);
    const auto expected = Shared(Subtype::none, bob.pub, alice.secret);

    ASSERT_EQ(expected.size(), 32u);

    for (const auto style : {SecretStyle::Default, SecretStyle::X_only}) {
        EXPECT_EQ(
            Hex(Shared(Subtype::none, bob.pub, alice.secret, style)),
            Hex(expected));
        EXPECT_EQ(
            Hex(Shared(Subtype::expanded, alice.pub, bob.secret, style)),
            Hex(expected));
        // A subtype none key and its expanded form are the same key.
        EXPECT_EQ(
            Hex(Shared(
                Subtype::expanded, alice.pub, Expanded(bobAsNone.secret),
                style)),
            Hex(Shared(Subtype::none, alice.pub, bobAsNone.secret, style)));
    }

    // The same secret as libsodium's X25519 of the converted keys.
    auto curveSecret = std::array<unsigned char, 32>{};
    auto curvePublic = std::array<unsigned char, 32>{};
    auto libsodium = std::array<unsigned char, 32>{};
    ASSERT_EQ(
        ::crypto_sign_ed25519_sk_to_curve25519(
            curveSecret.data(), uchar(alice.secret)),
        0);
    ASSERT_EQ(
        ::crypto_sign_ed25519_pk_to_curve25519(
            curvePublic.data(), uchar(bob.pub)),
        0);
    ASSERT_EQ(
        ::crypto_scalarmult(
            libsodium.data(), curveSecret.data(), curvePublic.data()),
        0);
    EXPECT_EQ(Hex(libsodium), Hex(expected));

    auto out = factory::Secret(0);
    EXPECT_FALSE(provider.SharedSecret(
        Subtype::none, bob.pub, alice.secret, static_cast<SecretStyle>(9), out,
        alloc));
    EXPECT_FALSE(provider.SharedSecret(
        static_cast<Subtype>(7), bob.pub, alice.secret, SecretStyle::Default,
        out, alloc));
    EXPECT_FALSE(provider.SharedSecret(
        Subtype::none, bob.pub.substr(1), alice.secret, SecretStyle::Default,
        out, alloc));
    EXPECT_EQ(out.size(), 0u);
}

TEST_F(TweetNaClProvider, AllZeroSharedSecretIsRefused)
{
    const auto alice = Random(Subtype::none);
    auto out = factory::Secret(0);

    // The neutral element (y = 1) and the point of order 2 (y = −1) both
    // map to u = 0, whose multiples are all zero.
    for (const auto* lowOrder :
         {"0100000000000000000000000000000000000000000000000000000000000000",
          "ecffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7f"}) {
        EXPECT_FALSE(provider.SharedSecret(
            Subtype::none, UnhexString(lowOrder), alice.secret,
            SecretStyle::Default, out, alloc))
            << lowOrder;
        EXPECT_EQ(out.size(), 0u);
    }
}

TEST_F(TweetNaClProvider, SecretKeyToCurve25519GivesAMatchingX25519Pair)
{
    const auto pair = Random(Subtype::none);

    for (const auto& [subtype, secret] :
         {std::pair{Subtype::none, pair.secret},
          std::pair{Subtype::expanded, Expanded(pair.secret)}}) {
        auto curveSecret = std::string{};
        auto curvePublic = std::string{};
        ASSERT_TRUE(provider.SecretKeyToCurve25519(
            service, subtype, secret, pair.pub, util::writer(curveSecret),
            util::writer(curvePublic), alloc));
        ASSERT_EQ(curveSecret.size(), 32u);
        auto expected = std::array<unsigned char, 32>{};
        ASSERT_EQ(
            ::crypto_scalarmult_base(expected.data(), uchar(curveSecret)), 0);
        EXPECT_EQ(Hex(curvePublic), Hex(expected));
        ASSERT_EQ(
            ::crypto_sign_ed25519_sk_to_curve25519(
                expected.data(), uchar(pair.secret)),
            0);
        EXPECT_EQ(Hex(curveSecret), Hex(expected));
    }

    // The public key is converted without checking that it is a point.
    auto curveSecret = std::string{};
    auto curvePublic = std::string{};
    EXPECT_TRUE(provider.SecretKeyToCurve25519(
        service, Subtype::none, pair.secret,
        UnhexString(
            "0200000000000000000000000000000000000000000000000000000000000000"),
        util::writer(curveSecret), util::writer(curvePublic), alloc));
    EXPECT_FALSE(provider.SecretKeyToCurve25519(
        service, Subtype::none, pair.pub, pair.pub, util::writer(curveSecret),
        util::writer(curvePublic), alloc));
}

TEST_F(TweetNaClProvider, ChildKeysOfBip32Ed25519)
{
    const auto pair = Random(Subtype::none);
    const auto z = UnhexString(
        "7d9a4b29fa1a0fbc1e06bb2f6eea3d4e5f6071a2b3c4d5e6f708192a3b4c5d6e"
        "0f1e2d3c4b5a69788796a5b4c3d2e1f00112233445566778899aabbccddeeff0");

    auto subtype = Subtype::none;
    auto child = std::string{};
    ASSERT_TRUE(provider.SeckeyTweak(
        pair.secret, z, util::writer(child), subtype, alloc));
    EXPECT_EQ(subtype, Subtype::expanded);
    ASSERT_EQ(child.size(), 64u);

    subtype = Subtype::expanded;
    auto fromExpanded = std::string{};
    ASSERT_TRUE(provider.SeckeyTweak(
        Expanded(pair.secret), z, util::writer(fromExpanded), subtype, alloc));
    EXPECT_EQ(Hex(fromExpanded), Hex(child));

    auto publicChild = std::string{};
    ASSERT_TRUE(
        provider.PubkeyTweak(pair.pub, z, util::writer(publicChild), alloc));
    EXPECT_EQ(Hex(Public(Subtype::expanded, child)), Hex(publicChild));

    // The child signs, and its signature verifies under the public child.
    const auto signature = Sign(Subtype::expanded, "child", child, publicChild);
    EXPECT_TRUE(Verify("child", publicChild, signature));

    auto out = std::string{};
    EXPECT_FALSE(
        provider.PubkeyTweak(pair.pub, z.substr(32), util::writer(out), alloc));
    EXPECT_FALSE(provider.PubkeyTweak(
        pair.pub, std::string(64, '\0'), util::writer(out), alloc));
    subtype = static_cast<Subtype>(7);
    EXPECT_FALSE(provider.SeckeyTweak(
        pair.secret, z, util::writer(out), subtype, alloc));
    subtype = Subtype::none;
    EXPECT_FALSE(
        provider.SeckeyTweak(pair.pub, z, util::writer(out), subtype, alloc));
    EXPECT_EQ(subtype, Subtype::none);
}
}  // namespace
