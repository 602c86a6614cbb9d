// The Botan secp256k1 provider: what the Botan provider offers of it, low-s
// signatures in the standard and DER formats, the strict DER reader, ECDH,
// the derivation tweaks and their refusals.

#include <gtest/gtest.h>

#include <botan/hash.h>

#include <algorithm>
#include <array>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "lumvex/base/Secret.hpp"
#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/crypto/hd/Types.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/crypto/provider/Factory.hpp"
#include "lumvex/v2/crypto/provider/StreamCipher.hpp"
#include "lumvex/v2/crypto/provider/botan/Secp256k1.hpp"
#include "lumvex/v2/crypto/provider/secp256k1/Helpers.hpp"
#include "test/Hex.hpp"

namespace
{
using namespace lumvex;
using crypto::HashType;
using crypto::SecretStyle;
using crypto::SignatureFormat;
using crypto::asymmetric::Algorithm;
using crypto::asymmetric::Subtype;
using crypto::provider::botan::Secp256k1;
using test::Hex;
using test::UnhexString;

struct BotanSecp256k1
    : public ::testing::Test
    , public test::Secp256k1Calls
{
    util::alloc::Strategy alloc{};
    factory::CryptoProvider botan{factory::BotanProvider(alloc)};
    const crypto::provider::EllipticCurve& provider{
        *botan->GetEllipticCurve(Algorithm::Secp256k1)};
    const std::string one{UnhexString(test::one_hex_)};
    const std::string g{UnhexString(test::g_hex_)};

    BotanSecp256k1() { Use(provider, alloc); }
};

TEST_F(BotanSecp256k1, OfferedAsAnEllipticCurveOfTheBotanProvider)
{
    const auto* asymmetric = botan->GetAsymmetric(Algorithm::Secp256k1);
    ASSERT_NE(asymmetric, nullptr);
    EXPECT_EQ(
        asymmetric,
        static_cast<const crypto::provider::Asymmetric*>(&provider));
    EXPECT_EQ(botan->GetAsymmetric(Algorithm::ML_DSA), nullptr);
    EXPECT_EQ(botan->GetEllipticCurve(Algorithm::ML_KEM), nullptr);
    const auto curves = botan->SupportedEllipticCurve();
    EXPECT_TRUE(
        std::binary_search(curves.begin(), curves.end(), Algorithm::Secp256k1));
    EXPECT_TRUE(std::is_sorted(curves.begin(), curves.end()));
    // Key lookups for Botan's curves go through the elliptic-curve list.
    EXPECT_TRUE(botan->SupportedAsymmetric().empty());
    const auto owned = botan->SupportedAsymmetricProviders();
    EXPECT_NE(std::find(owned.begin(), owned.end(), asymmetric), owned.end());

    EXPECT_EQ(provider.Name(), "botan");
    EXPECT_EQ(provider.Priority(), 0);
    const auto formats = provider.SupportedSignatures(Algorithm::Secp256k1);
    EXPECT_EQ(
        std::vector(formats.begin(), formats.end()),
        (std::vector{SignatureFormat::standard, SignatureFormat::der}));
    EXPECT_EQ(provider.GetEllipticCurve(Algorithm::Secp256k1), &provider);
    EXPECT_EQ(provider.GetEllipticCurve(Algorithm::ED25519), nullptr);

    // One provider per table.
    auto table = crypto::provider::botan::EllipticTable{};
    auto strategy = util::alloc::Strategy{};
    Secp256k1::Init(table, strategy);
    EXPECT_EQ(table.size(), 1u);
    try {
        Secp256k1::Init(table, strategy);
        ADD_FAILURE() << "a second provider was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(
            std::string_view{e.what()},
            "secp256k1 provider already initialized");
    }
}

TEST_F(BotanSecp256k1, SignaturesAreLowSAndVerify)
{
    const auto half = UnhexString(
        "7fffffffffffffffffffffffffffffff5d576e7357a4501ddfe92f46681b20a0");
    for (const auto& secret : {one, std::string(32, '\x2a')}) {
        const auto key = Public(secret);
        for (auto i = 0; i < 8; ++i) {
            const auto message = "message " + std::to_string(i);
            const auto standard =
                Sign(message, secret, SignatureFormat::standard);
            ASSERT_EQ(standard.size(), 64u);
            EXPECT_LE(standard.substr(32), half);
            EXPECT_TRUE(
                Verify(message, key, standard, SignatureFormat::standard));
            EXPECT_FALSE(Verify(
                message + ".", key, standard, SignatureFormat::standard));

            const auto der = Sign(message, secret, SignatureFormat::der);
            EXPECT_LE(der.size(), 72u);
            EXPECT_TRUE(Verify(message, key, der, SignatureFormat::der));
            const auto compact = Secp256k1::parse_der_signature(der);
            EXPECT_LE(
                std::string(
                    reinterpret_cast<const char*>(compact.data()) + 32, 32),
                half);
        }
    }

    // A high s is Botan's to judge: its ECDSA accepts both forms.
    const auto standard = Sign("high", one, SignatureFormat::standard);
    const auto high =
        standard.substr(0, 32) + test::NegateModOrder(standard.substr(32));
    EXPECT_TRUE(Verify("high", g, high, SignatureFormat::standard));
    // A signature of another length does not verify.
    EXPECT_FALSE(Verify("high", g, standard + "x", SignatureFormat::standard));
}

TEST_F(BotanSecp256k1, NormalizeLowS)
{
    const auto n = UnhexString(test::order_hex_);
    const auto r = std::string(32, '\x11');
    const auto as_bytes = [](const std::string& in) {
        return std::vector<std::uint8_t>(in.begin(), in.end());
    };
    struct Case
    {
        std::string s;
        std::string expected;
    };
    const auto half = UnhexString(
        "7fffffffffffffffffffffffffffffff5d576e7357a4501ddfe92f46681b20a0");
    const auto above = UnhexString(
        "7fffffffffffffffffffffffffffffff5d576e7357a4501ddfe92f46681b20a1");
    for (const auto& [s, expected] : {
             Case{half, half},
             Case{above, test::NegateModOrder(above)},
             Case{
                 UnhexString(test::order_minus_one_hex_),
                 UnhexString(test::one_hex_)},
             Case{UnhexString(test::one_hex_), UnhexString(test::one_hex_)},
         }) {
        auto signature = as_bytes(r + s);
        Secp256k1::normalize_low_s(signature);
        EXPECT_EQ(signature, as_bytes(r + expected)) << Hex(s);
    }
    auto short_signature = as_bytes(r + r.substr(1));
    EXPECT_THROW(
        Secp256k1::normalize_low_s(short_signature), std::invalid_argument);
}

TEST_F(BotanSecp256k1, StrictDerReader)
{
    // r = 0x80 needs a zero byte in front; s = 1.
    struct Case
    {
        std::string_view hex;
        std::string_view error;
    };
    for (const auto& [hex, error] : {
             Case{"300702020080020101", ""},
             Case{"30060201010201", "invalid DER signature size"},
             Case{"30810702020080020101", "invalid DER signature sequence"},
             Case{"310702020080020101", "invalid DER signature sequence"},
             Case{"30080202008002010100", "trailing DER signature data"},
             Case{"300703020080020101", "invalid DER integer"},
             Case{"3006020002020101", "invalid DER integer length"},
             Case{"3006020100020101", "zero DER integer"},
             Case{"3006020180020101", "negative DER integer"},
             Case{"30070202007f020101", "non-minimal DER integer"},
             Case{"300702020080020201", "invalid DER integer length"},
         }) {
        SCOPED_TRACE(hex);
        const auto der = UnhexString(hex);
        if (error.empty()) {
            const auto compact = Secp256k1::parse_der_signature(der);
            EXPECT_EQ(
                Hex(std::string(
                    reinterpret_cast<const char*>(compact.data()), 64)),
                std::string(62, '0') + "80" + std::string(62, '0') + "01");
            continue;
        }
        try {
            (void)Secp256k1::parse_der_signature(der);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string_view{e.what()}, error);
        }
    }

    // Integers on their own, including one too large for 32 bytes and
    // 73 bytes in all.
    struct Integer
    {
        std::string hex;
        std::string_view error;
    };
    for (const auto& [hex, error] : {
             Integer{"0200", "invalid DER integer length"},
             Integer{"020100", "zero DER integer"},
             Integer{"020180", "negative DER integer"},
             Integer{"0202007f", "non-minimal DER integer"},
             Integer{"02020080", ""},
             Integer{"0203000000", "non-minimal DER integer"},
             Integer{"0221" + std::string(66, '1'), "DER integer is too large"},
             Integer{"0302", "invalid DER integer"},
             Integer{"02", "invalid DER integer"},
             Integer{"020501", "invalid DER integer length"},
         }) {
        SCOPED_TRACE(hex);
        const auto in = test::Unhex(hex);
        auto out = std::array<std::uint8_t, 32>{};
        auto position = std::size_t{0};
        if (error.empty()) {
            Secp256k1::parse_der_integer(in, position, out);
            EXPECT_EQ(position, in.size());
            EXPECT_EQ(out[31], 0x80);
            continue;
        }
        try {
            Secp256k1::parse_der_integer(in, position, out);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string_view{e.what()}, error);
        }
    }
    auto long_der = std::string("\x30\x47", 2) + std::string(71, '\x02');
    EXPECT_THROW(
        (void)Secp256k1::parse_der_signature(long_der), std::invalid_argument);
}

TEST_F(BotanSecp256k1, SigningRefusals)
{
    struct Case
    {
        std::string key;
        SignatureFormat format;
        HashType hash;
        std::string_view text;
    };
    for (const auto& [key, format, hash, text] : {
             Case{
                 one, SignatureFormat::legacy, HashType::Sha256,
                 "legacy signature format not supported for Secp256k1"},
             Case{
                 one, SignatureFormat::recoverable, HashType::Sha256,
                 "unsupported signature format: recoverable"},
             Case{
                 one, SignatureFormat::standard, HashType::Sha1,
                 "hash type Sha1 is not valid for key type Secp256k1"},
             Case{
                 std::string(32, '\0'), SignatureFormat::standard,
                 HashType::Sha256, "unable to decode secret key to scalar"},
             Case{
                 UnhexString(test::order_hex_), SignatureFormat::der,
                 HashType::Sha256, "unable to decode secret key to scalar"},
             Case{
                 one.substr(1), SignatureFormat::der, HashType::Sha256,
                 "unable to decode secret key to scalar"},
         }) {
        SCOPED_TRACE(text);
        auto out = std::string{};
        const auto [signed_, log] = test::Logged([&] {
            return provider.Sign(
                Subtype::none, "message", key, {}, hash, format,
                util::writer(out), alloc);
        });
        EXPECT_FALSE(signed_);
        EXPECT_NE(log.find(text), std::string::npos) << log;
    }
    // Key errors come before hash errors.
    auto out = std::string{};
    const auto [signed_, log] = test::Logged([&] {
        return provider.Sign(
            Subtype::none, "message", "", {}, HashType::Sha1,
            SignatureFormat::standard, util::writer(out), alloc);
    });
    EXPECT_FALSE(signed_);
    EXPECT_NE(log.find("unable to decode secret key"), std::string::npos)
        << log;

    const auto [verified, verify_log] = test::Logged([&] {
        return Verify(
            "message", g.substr(1), std::string(64, '\x01'),
            SignatureFormat::standard);
    });
    EXPECT_FALSE(verified);
    EXPECT_NE(
        verify_log.find("unable to decode public key to point"),
        std::string::npos)
        << verify_log;
}

TEST_F(BotanSecp256k1, CurveOperations)
{
    EXPECT_EQ(Hex(Public(one)), test::g_hex_);
    auto uncompressed = std::string{};
    ASSERT_TRUE(provider.Uncompress(g, util::writer(uncompressed)));
    EXPECT_EQ(Hex(uncompressed), test::g_uncompressed_hex_);

    const auto k = std::string(32, '\x2a');
    const auto t = std::string(32, '\x07');
    auto sum = std::string{};
    auto subtype = Subtype::expanded;
    ASSERT_TRUE(provider.SeckeyTweak(k, t, util::writer(sum), subtype, alloc));
    EXPECT_EQ(sum, std::string(32, '\x31'));
    auto moved = std::string{};
    ASSERT_TRUE(provider.PubkeyTweak(Public(k), t, util::writer(moved), alloc));
    EXPECT_EQ(moved, Public(sum));

    const auto negated = test::NegateModOrder(k);
    struct Case
    {
        std::function<bool()> call;
        std::string_view text;
    };
    auto out = std::string{};
    for (const auto& [call, text] : std::vector<Case>{
             {[&] {
                  return provider.PrivateToPublic(
                      Subtype::none, std::string(32, '\0'), util::writer(out),
                      alloc);
              },
              "zero scalar"},
             {[&] {
                  return provider.PrivateToPublic(
                      Subtype::none, k.substr(1), util::writer(out), alloc);
              },
              "invalid scalar size: 31"},
             {[&] {
                  return provider.PrivateToPublic(
                      Subtype::none, UnhexString(test::order_hex_),
                      util::writer(out), alloc);
              },
              "unable to decode scalar"},
             {[&] {
                  return provider.PrivateToPublic(
                      Subtype::none, "", util::writer(out), alloc);
              },
              "missing scalar"},
             {[&] {
                  return provider.PubkeyTweak(
                      Public(k), negated, util::writer(out), alloc);
              },
              "tweaked key is point at infinity"},
             {[&] {
                  return provider.PubkeyTweak(
                      g.substr(1), t, util::writer(out), alloc);
              },
              "unable to decode public key"},
             {[&] {
                  return provider.PubkeyTweak(
                      g, UnhexString(test::order_hex_), util::writer(out),
                      alloc);
              },
              "unable to decode scalar"},
             {[&] {
                  return provider.PubkeyTweak(
                      g, t.substr(2), util::writer(out), alloc);
              },
              "invalid scalar size: 30"},
             {[&] {
                  return provider.PubkeyTweak("", t, util::writer(out), alloc);
              },
              "invalid public key"},
             {[&] {
                  return provider.PubkeyTweak(g, "", util::writer(out), alloc);
              },
              "invalid scalar"},
             {[&] {
                  return provider.SeckeyTweak(
                      k, negated, util::writer(out), subtype, alloc);
              },
              "tweaked key is zero"},
             {[&] {
                  return provider.SeckeyTweak(
                      k.substr(1), t, util::writer(out), subtype, alloc);
              },
              "invalid lhs scalar"},
             {[&] {
                  return provider.SeckeyTweak(
                      UnhexString(test::order_hex_), t, util::writer(out),
                      subtype, alloc);
              },
              "unable to decode lhs scalar"},
             {[&] { return provider.Uncompress("", util::writer(out)); },
              "empty pubkey"},
             {[&] {
                  return provider.Uncompress(g.substr(1), util::writer(out));
              },
              "invalid pubkey"},
         }) {
        SCOPED_TRACE(text);
        const auto [done, log] = test::Logged(call);
        EXPECT_FALSE(done);
        EXPECT_NE(log.find(text), std::string::npos) << log;
    }
    EXPECT_EQ(subtype, Subtype::expanded);
}

TEST_F(BotanSecp256k1, SharedSecrets)
{
    const auto secret = [&](std::string_view key, std::string_view pub,
                            SecretStyle style) {
        auto out = base::Secret::Blank(base::Secret::Mode::Bytes);
        EXPECT_TRUE(
            provider.SharedSecret(Subtype::none, pub, key, style, out, alloc));
        return std::string{out.Bytes()};
    };
    const auto a = std::string(32, '\x0a');
    const auto b = std::string(32, '\x0b');
    const auto pa = Public(a);
    const auto pb = Public(b);
    for (const auto style : {SecretStyle::Default, SecretStyle::X_only}) {
        EXPECT_EQ(secret(a, pb, style), secret(b, pa, style));
    }
    EXPECT_EQ(secret(one, pb, SecretStyle::X_only), pb.substr(1));
    const auto sha256 =
        Botan::HashFunction::create_or_throw("SHA-256")->process(
            reinterpret_cast<const std::uint8_t*>(pb.data()), pb.size());
    EXPECT_EQ(
        secret(one, pb, SecretStyle::Default),
        std::string(sha256.begin(), sha256.end()));

    for (const auto& [key, pub, text] :
         {std::tuple{a, pb.substr(1), "unable to decode public key to point"},
          std::tuple{a.substr(1), pb, "invalid private key scalar"}}) {
        auto out = base::Secret::Blank(base::Secret::Mode::Bytes);
        const auto [shared, log] = test::Logged([&] {
            return provider.SharedSecret(
                Subtype::none, pub, key, SecretStyle::Default, out, alloc);
        });
        EXPECT_FALSE(shared);
        EXPECT_NE(log.find(text), std::string::npos) << log;
    }
}
}  // namespace

namespace
{
TEST_F(BotanSecp256k1, KeyGeneration)
{
    const auto parameters = crypto::Parameters{};
    auto seen = std::set<std::string>{};
    for (auto i = 0; i < 4; ++i) {
        auto secret = std::string{};
        auto pub = std::string{};
        ASSERT_TRUE(provider.RandomKeypair(
            Subtype::none, util::writer(secret), util::writer(pub),
            crypto::asymmetric::Role::Sign, parameters, alloc, {}));
        ASSERT_EQ(secret.size(), 32u);
        EXPECT_EQ(pub, Public(secret));
        EXPECT_TRUE(seen.insert(secret).second);
    }
    // The short form, with the library's default parameters.
    auto secret = std::string{};
    auto pub = std::string{};
    ASSERT_TRUE(provider.RandomKeypair(
        Subtype::none, util::writer(secret), util::writer(pub), alloc, {}));
    EXPECT_EQ(pub, Public(secret));

    struct Case
    {
        crypto::asymmetric::Role role;
        Subtype subtype;
        std::string_view text;
    };
    for (const auto& [role, subtype, text] : {
             Case{
                 crypto::asymmetric::Role::Error, Subtype::none,
                 "key role error is not valid for key type Secp256k1"},
             Case{
                 crypto::asymmetric::Role::Sign, Subtype::expanded,
                 "key subtype expanded is not valid for key type Secp256k1"},
         }) {
        auto a = std::string{};
        auto b = std::string{};
        const auto [made, log] = test::Logged([&] {
            return provider.RandomKeypair(
                subtype, util::writer(a), util::writer(b), role, parameters,
                alloc, {});
        });
        EXPECT_FALSE(made);
        EXPECT_NE(log.find(text), std::string::npos) << log;
    }
}

TEST_F(BotanSecp256k1, DeterministicKeypairsFollowTheStream)
{
    const auto parameters = crypto::Parameters{};
    const auto* cipher =
        botan->GetStreamCipher(crypto::symmetric::Algorithm::XChaCha20);
    ASSERT_NE(cipher, nullptr);
    const auto key = std::string(32, '\x05');
    auto random = cipher->DeterministicRandom(key, std::string(24, 'a'), alloc);
    auto other = cipher->DeterministicRandom(key, std::string(24, 'b'), alloc);
    const auto pair = [&](crypto::DeterministicRandom& from) {
        auto secret = std::string{};
        auto pub = std::string{};
        provider.DeterministicKeypair(
            Subtype::none, parameters, util::writer(secret), util::writer(pub),
            from, alloc);
        EXPECT_EQ(pub, Public(secret));
        return secret + pub;
    };

    // The caller's generator is not advanced: the same pair twice.
    const auto first = pair(random);
    EXPECT_EQ(first.size(), 65u);
    EXPECT_EQ(pair(random), first);
    EXPECT_NE(pair(other), first);
    EXPECT_THROW(
        provider.DeterministicKeypair(
            Subtype::expanded, parameters, {}, {}, random, alloc),
        std::invalid_argument);
}

TEST_F(BotanSecp256k1, FormatPubkeyServesQbip32Only)
{
    auto out = std::string{};
    provider.FormatPubkey(
        crypto::hd::Algorithm::qbip32, g, util::writer(out), alloc);
    EXPECT_EQ(test::Hex(out), test::g_uncompressed_hex_);

    struct Case
    {
        std::string key;
        crypto::hd::Algorithm algorithm;
        std::string_view text;
    };
    for (const auto& [key, algorithm, text] : {
             Case{
                 g, crypto::hd::Algorithm::bip32, "unsupported hd algorithm:1"},
             Case{
                 g, crypto::hd::Algorithm::invalid_algorithm,
                 "unsupported hd algorithm:0"},
             // The key is read before the algorithm is looked at.
             Case{
                 g.substr(1), crypto::hd::Algorithm::bip32,
                 "unable to decode public key to point"},
         }) {
        auto ignored = std::string{};
        try {
            provider.FormatPubkey(algorithm, key, util::writer(ignored), alloc);
            ADD_FAILURE() << "accepted " << text;
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string_view{e.what()}, text);
        }
    }
}
}  // namespace
