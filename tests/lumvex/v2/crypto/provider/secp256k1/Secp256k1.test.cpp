// The libsecp256k1 provider: known answers (public keys, RFC 6979 and
// SLIP-10), the four signature formats, public-key recovery, ECDH, the
// derivation tweaks and the refusals on the way.

#include <gtest/gtest.h>

#include <botan/hash.h>
#include <secp256k1.h>

#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "lumvex/base/Secret.hpp"
#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/crypto/provider/Factory.hpp"
#include "lumvex/v2/crypto/provider/secp256k1/Helpers.hpp"
#include "lumvex/v2/crypto/provider/secp256k1/Secp256k1.hpp"
#include "lumvex/v2/util/Logger.internal.hpp"
#include "test/Hex.hpp"
#include "test/Vectors.hpp"

namespace
{
using namespace lumvex;
using crypto::HashType;
using crypto::SecretStyle;
using crypto::SignatureFormat;
using crypto::asymmetric::Subtype;
using test::Hex;
using test::UnhexString;

struct Secp256k1Provider
    : public ::testing::Test
    , public test::Secp256k1Calls
{
    test::Secp256k1Crypto service{};
    factory::CryptoProvider owned{factory::Secp256k1Provider(
        service.crypto,
        service.Util(),
        service.alloc)};
    const crypto::provider::EllipticCurve& provider{
        *owned->GetEllipticCurve(crypto::asymmetric::Algorithm::Secp256k1)};
    util::alloc::Strategy& alloc{service.alloc};
    const std::string one{UnhexString(test::one_hex_)};
    const std::string g{UnhexString(test::g_hex_)};

    Secp256k1Provider() { Use(provider, alloc); }

    // A secret key of 32 bytes that is not 1.
    static auto Key(char seed) -> std::string
    {
        auto out = std::string(32, seed);
        out[0] = '\x01';
        return out;
    }
};

// The same 64 bytes with each 32-byte half in reverse byte order.
auto reverse_halves(std::string_view in) -> std::string
{
    auto out = std::string{in};
    std::reverse(out.begin(), out.begin() + 32);
    std::reverse(out.begin() + 32, out.end());
    return out;
}

// The DER form that libsecp256k1 itself writes for compact r || s.
auto der_of(std::string_view compact) -> std::string
{
    auto* context = secp256k1_context_create(SECP256K1_CONTEXT_NONE);
    auto sig = secp256k1_ecdsa_signature{};
    auto out = std::string(80, '\0');
    auto size = out.size();
    const auto parsed = secp256k1_ecdsa_signature_parse_compact(
        context, &sig, reinterpret_cast<const unsigned char*>(compact.data()));
    const auto written = secp256k1_ecdsa_signature_serialize_der(
        context, reinterpret_cast<unsigned char*>(out.data()), &size, &sig);
    secp256k1_context_destroy(context);
    EXPECT_EQ(parsed, 1);
    EXPECT_EQ(written, 1);
    out.resize(size);
    return out;
}

TEST_F(Secp256k1Provider, DeclaredCapabilities)
{
    EXPECT_EQ(owned->Name(), "libsecp256k1");
    EXPECT_EQ(owned->Priority(), 127);
    const auto curves = owned->SupportedEllipticCurve();
    EXPECT_EQ(
        std::vector(curves.begin(), curves.end()),
        std::vector{crypto::asymmetric::Algorithm::Secp256k1});
    const auto formats =
        provider.SupportedSignatures(crypto::asymmetric::Algorithm::Secp256k1);
    EXPECT_EQ(
        std::vector(formats.begin(), formats.end()),
        (std::vector{
            SignatureFormat::legacy, SignatureFormat::standard,
            SignatureFormat::der, SignatureFormat::recoverable}));
    EXPECT_EQ(
        owned->GetAsymmetric(crypto::asymmetric::Algorithm::Secp256k1),
        &provider);
    EXPECT_EQ(
        owned->GetEllipticCurve(crypto::asymmetric::Algorithm::ED25519),
        nullptr);
}

TEST_F(Secp256k1Provider, PublicKeysOfKnownSecretKeys)
{
    EXPECT_EQ(Hex(Public(one)), test::g_hex_);
    auto uncompressed = std::string{};
    ASSERT_TRUE(provider.Uncompress(g, util::writer(uncompressed)));
    EXPECT_EQ(Hex(uncompressed), test::g_uncompressed_hex_);

    // Every secp256k1 private key of the SLIP-10 vectors.
    const auto vectors = test::LoadVectors("slip10/slip10_vectors.json");
    auto checked = 0;
    for (const auto& set : test::Rows(vectors, "tests")) {
        if ("secp256k1" != set["curve"].get<std::string>()) { continue; }
        for (const auto& step : test::Rows(set, "chains")) {
            SCOPED_TRACE(
                set["name"].get<std::string>() + " " +
                step["path"].get<std::string>());
            const auto secret =
                UnhexString(step["private_hex"].get<std::string>());
            EXPECT_EQ(
                Hex(Public(secret)), step["public_hex"].get<std::string>());
            ++checked;
        }
    }
    EXPECT_EQ(checked, 12);
}

TEST_F(Secp256k1Provider, Rfc6979SignatureOfKeyOne)
{
    constexpr auto r =
        "934b1ea10a4b3c1757e2b0c017d0b6143ce3c9a7e6a4a49860d7a6ab210ee3d8";
    constexpr auto s =
        "2442ce9d2b916064108014783e923ec36b49743e2ffa1c4496f01a512aafd9e5";
    const auto message = std::string_view{"Satoshi Nakamoto"};
    const auto expected = UnhexString(std::string{r} + s);

    const auto standard = Sign(message, one, SignatureFormat::standard);
    EXPECT_EQ(Hex(standard), std::string{r} + s);
    // The same bytes from every format, every time.
    EXPECT_EQ(Sign(message, one, SignatureFormat::standard), standard);
    EXPECT_EQ(
        Sign(message, one, SignatureFormat::legacy), reverse_halves(expected));
    EXPECT_EQ(Sign(message, one, SignatureFormat::der), der_of(expected));
    const auto recoverable = Sign(message, one, SignatureFormat::recoverable);
    ASSERT_EQ(recoverable.size(), 65u);
    EXPECT_EQ(recoverable.substr(0, 64), expected);
    EXPECT_LT(static_cast<unsigned char>(recoverable[64]), 4u);

    for (const auto& [format, signature] :
         {std::pair{SignatureFormat::standard, standard},
          std::pair{SignatureFormat::legacy, reverse_halves(expected)},
          std::pair{SignatureFormat::der, der_of(expected)},
          std::pair{SignatureFormat::recoverable, recoverable}}) {
        SCOPED_TRACE(crypto::print(format));
        EXPECT_TRUE(Verify(message, g, signature, format));
        EXPECT_FALSE(Verify("Satoshi Nakamoto.", g, signature, format));
        EXPECT_FALSE(Verify(message, Public(Key('k')), signature, format));
    }
}

TEST_F(Secp256k1Provider, HighSIsRefusedInEveryFormat)
{
    const auto message = std::string_view{"Satoshi Nakamoto"};
    const auto standard = Sign(message, one, SignatureFormat::standard);
    const auto recoverable = Sign(message, one, SignatureFormat::recoverable);
    // (r, n - s) is the same signature with high s; its recovery id has the
    // other parity of R's y.
    const auto high =
        standard.substr(0, 32) + test::NegateModOrder(standard.substr(32));
    auto high_recoverable = high + recoverable.substr(64);
    high_recoverable[64] ^= 1;

    for (const auto& [format, signature] :
         {std::pair{SignatureFormat::standard, high},
          std::pair{SignatureFormat::legacy, reverse_halves(high)},
          std::pair{SignatureFormat::der, der_of(high)},
          std::pair{SignatureFormat::recoverable, high_recoverable}}) {
        SCOPED_TRACE(crypto::print(format));
        EXPECT_FALSE(Verify(message, g, signature, format));
    }
    auto key = std::string{};
    const auto [recovered, log] = test::Logged([&] {
        return provider.VerifyRecoverable(
            message, high_recoverable, HashType::Sha256, util::writer(key),
            alloc);
    });
    EXPECT_FALSE(recovered);
    EXPECT_NE(
        log.find("failed to verify recovered signature"), std::string::npos)
        << log;
}

TEST_F(Secp256k1Provider, DerSignaturesRoundTrip)
{
    auto* context = secp256k1_context_create(SECP256K1_CONTEXT_NONE);
    auto sizes = std::set<std::size_t>{};
    for (auto i = 0; i < 64; ++i) {
        const auto message = "message " + std::to_string(i);
        const auto der = Sign(message, one, SignatureFormat::der);
        const auto standard = Sign(message, one, SignatureFormat::standard);
        SCOPED_TRACE(message);
        sizes.insert(der.size());
        EXPECT_EQ(der, der_of(standard));
        EXPECT_TRUE(Verify(message, g, der, SignatureFormat::der));

        // Parsed and written again, the bytes are the same.
        auto sig = secp256k1_ecdsa_signature{};
        ASSERT_EQ(
            secp256k1_ecdsa_signature_parse_der(
                context, &sig,
                reinterpret_cast<const unsigned char*>(der.data()), der.size()),
            1);
        auto again = std::string(72, '\0');
        auto size = again.size();
        ASSERT_EQ(
            secp256k1_ecdsa_signature_serialize_der(
                context, reinterpret_cast<unsigned char*>(again.data()), &size,
                &sig),
            1);
        again.resize(size);
        EXPECT_EQ(again, der);
    }
    secp256k1_context_destroy(context);
    // r with its top bit set gains a zero byte: both lengths occur.
    EXPECT_TRUE(sizes.contains(70u));
    EXPECT_TRUE(sizes.contains(71u));
    EXPECT_LE(*sizes.rbegin(), 72u);

    // A writer that cannot shrink to the DER length is refused.
    auto fixed = std::array<char, 80>{};
    const auto [signed_, log] = test::Logged([&] {
        return provider.Sign(
            Subtype::none, "message", one, {}, HashType::Sha256,
            SignatureFormat::der,
            util::preallocated(fixed.size(), fixed.data()), alloc);
    });
    EXPECT_FALSE(signed_);
    EXPECT_NE(
        log.find("failed to truncate output buffer to final size"),
        std::string::npos)
        << log;
}

TEST_F(Secp256k1Provider, DigestsAreFittedToThirtyTwoBytes)
{
    // RIPEMD-160 is padded with zero bytes, SHA-512 cut to its front.
    auto* context = secp256k1_context_create(SECP256K1_CONTEXT_VERIFY);
    auto key = secp256k1_pubkey{};
    ASSERT_EQ(
        secp256k1_ec_pubkey_parse(
            context, &key, reinterpret_cast<const unsigned char*>(g.data()),
            g.size()),
        1);
    const auto message = std::string_view{"fitted"};
    for (const auto& [hash, name] :
         {std::pair{HashType::Ripemd160, "RIPEMD-160"},
          std::pair{HashType::Sha512, "SHA-512"},
          std::pair{HashType::Blake2b160, "BLAKE2b(160)"}}) {
        SCOPED_TRACE(name);
        const auto full = Botan::HashFunction::create_or_throw(name)->process(
            reinterpret_cast<const std::uint8_t*>(message.data()),
            message.size());
        auto digest = std::array<unsigned char, 32>{};
        std::copy_n(
            full.begin(), std::min<std::size_t>(32, full.size()),
            digest.begin());
        const auto signature =
            Sign(message, one, SignatureFormat::standard, hash);
        auto sig = secp256k1_ecdsa_signature{};
        ASSERT_EQ(
            secp256k1_ecdsa_signature_parse_compact(
                context, &sig,
                reinterpret_cast<const unsigned char*>(signature.data())),
            1);
        EXPECT_EQ(
            secp256k1_ecdsa_verify(context, &sig, digest.data(), &key), 1);
        EXPECT_TRUE(
            Verify(message, g, signature, SignatureFormat::standard, hash));
    }
    secp256k1_context_destroy(context);
}

TEST_F(Secp256k1Provider, SigningRefusals)
{
    struct Case
    {
        std::string key;
        std::string_view text;
    };
    for (const auto& [key, text] : {
             Case{"", "missing secret key"},
             Case{std::string(31, '\x01'), "invalid secret key"},
             Case{std::string(33, '\x01'), "invalid secret key"},
             Case{std::string(32, '\x33'), "blank secret key"},
             Case{std::string(32, '\0'), "failed to sign plaintext"},
             Case{UnhexString(test::order_hex_), "failed to sign plaintext"},
         }) {
        for (const auto format :
             {SignatureFormat::standard, SignatureFormat::legacy,
              SignatureFormat::der, SignatureFormat::recoverable}) {
            SCOPED_TRACE(
                std::string{text} + " " + std::string{crypto::print(format)});
            auto out = std::string{};
            const auto [signed_, log] = test::Logged([&] {
                return provider.Sign(
                    Subtype::none, "message", key, {}, HashType::Sha256, format,
                    util::writer(out), alloc);
            });
            EXPECT_FALSE(signed_);
            if (SignatureFormat::recoverable == format &&
                "failed to sign plaintext" == text) {
                EXPECT_NE(
                    log.find("failed to create recoverable signature"),
                    std::string::npos)
                    << log;
            } else {
                EXPECT_NE(log.find(text), std::string::npos) << log;
            }
        }
    }
}

TEST_F(Secp256k1Provider, VerificationRefusals)
{
    const auto message = std::string_view{"message"};
    const auto standard = Sign(message, one, SignatureFormat::standard);
    auto uncompressed = std::string{};
    ASSERT_TRUE(provider.Uncompress(g, util::writer(uncompressed)));
    // Any parseable key form verifies, except for the recoverable format,
    // which compares the compressed key byte for byte.
    EXPECT_TRUE(
        Verify(message, uncompressed, standard, SignatureFormat::standard));
    EXPECT_FALSE(Verify(
        message, uncompressed, Sign(message, one, SignatureFormat::recoverable),
        SignatureFormat::recoverable));

    // r = n cannot be parsed in either 64-byte form.
    const auto overflow = UnhexString(test::order_hex_) + standard.substr(32);
    struct Case
    {
        std::string key;
        std::string signature;
        SignatureFormat format;
        std::string_view text;
    };
    for (const auto& [key, signature, format, text] : {
             Case{
                 "", standard, SignatureFormat::standard, "Missing public key"},
             Case{
                 '\x05' + g.substr(1), standard, SignatureFormat::standard,
                 "Invalid public key"},
             Case{
                 g, standard.substr(0, 63), SignatureFormat::standard,
                 "incoming signature size of 63 does not match expected "
                 "value of 64"},
             Case{
                 g, standard + "x", SignatureFormat::legacy,
                 "incoming signature size of 65 does not match expected "
                 "value of 64"},
             Case{
                 g, overflow, SignatureFormat::standard,
                 "unable to parse standard signature"},
             Case{
                 g, reverse_halves(overflow), SignatureFormat::legacy,
                 "unable to parse legacy signature"},
             Case{
                 g, standard, SignatureFormat::der,
                 "unable to parse der signature"},
             Case{
                 g, standard, SignatureFormat::recoverable,
                 "invalid recoverable signature size"},
             Case{
                 g, standard, SignatureFormat::pem,
                 "unsupported signature format: pem"},
         }) {
        SCOPED_TRACE(text);
        const auto [verified, log] = test::Logged(
            [&] { return Verify(message, key, signature, format); });
        EXPECT_FALSE(verified);
        EXPECT_NE(log.find(text), std::string::npos) << log;
    }
}

TEST_F(Secp256k1Provider, RecoveryReturnsTheSignersKey)
{
    for (const auto& secret : {one, Key('a'), Key('b'), Key('c')}) {
        const auto key = Public(secret);
        auto r = std::string{};
        auto s = std::string{};
        auto v = std::string{};
        ASSERT_TRUE(provider.SignRecoverable(
            Subtype::none, "recover me", secret, HashType::Sha256,
            util::writer(r), util::writer(s), util::writer(v), alloc));
        ASSERT_EQ(r.size(), 32u);
        ASSERT_EQ(s.size(), 32u);
        ASSERT_EQ(v.size(), 1u);
        EXPECT_EQ(
            Sign("recover me", secret, SignatureFormat::recoverable),
            r + s + v);

        auto from_parts = std::string{};
        EXPECT_TRUE(provider.VerifyRecoverable(
            "recover me", r, s, v, HashType::Sha256, util::writer(from_parts),
            alloc));
        EXPECT_EQ(from_parts, key);
        auto from_one = std::string{};
        EXPECT_TRUE(provider.VerifyRecoverable(
            "recover me", r + s + v, HashType::Sha256, util::writer(from_one),
            alloc));
        EXPECT_EQ(from_one, key);
        // Another message recovers another key, or none.
        auto other = std::string{};
        ::testing::internal::CaptureStderr();
        const auto recovered = provider.VerifyRecoverable(
            "recover you", r + s + v, HashType::Sha256, util::writer(other),
            alloc);
        (void)::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(recovered && (other == key));
    }

    const auto signature = Sign("m", one, SignatureFormat::recoverable);
    struct Case
    {
        std::string signature;
        std::string_view text;
    };
    for (const auto& [bad, text] : {
             Case{
                 signature.substr(0, 64), "invalid recoverable signature size"},
             Case{signature + "x", "invalid recoverable signature size"},
             Case{signature.substr(0, 64) + '\x04', "invalid recovery id"},
             Case{
                 UnhexString(test::order_hex_) + signature.substr(32),
                 "invalid recoverable signature"},
         }) {
        SCOPED_TRACE(text);
        auto key = std::string{};
        const auto [recovered, log] = test::Logged([&] {
            return provider.VerifyRecoverable(
                "m", bad, HashType::Sha256, util::writer(key), alloc);
        });
        EXPECT_FALSE(recovered);
        EXPECT_NE(log.find(text), std::string::npos) << log;
        EXPECT_TRUE(key.empty());
    }
}

TEST_F(Secp256k1Provider, SharedSecrets)
{
    const auto secret = [&](std::string_view key, std::string_view pub,
                            SecretStyle style) {
        auto out = base::Secret::Blank(base::Secret::Mode::Bytes);
        EXPECT_TRUE(
            provider.SharedSecret(Subtype::none, pub, key, style, out, alloc));
        return std::string{out.Bytes()};
    };
    const auto a = Key('a');
    const auto b = Key('b');
    const auto pa = Public(a);
    const auto pb = Public(b);

    for (const auto style : {SecretStyle::Default, SecretStyle::X_only}) {
        const auto ab = secret(a, pb, style);
        EXPECT_EQ(ab.size(), 32u);
        EXPECT_EQ(ab, secret(b, pa, style));
    }
    // With secret key 1 the shared point is the peer's key itself: X_only is
    // its x coordinate, Default the SHA-256 of its compressed form.
    EXPECT_EQ(secret(one, pb, SecretStyle::X_only), pb.substr(1));
    const auto sha256 =
        Botan::HashFunction::create_or_throw("SHA-256")->process(
            reinterpret_cast<const std::uint8_t*>(pb.data()), pb.size());
    EXPECT_EQ(
        secret(one, pb, SecretStyle::Default),
        std::string(sha256.begin(), sha256.end()));

    struct Case
    {
        std::string key;
        std::string pub;
        std::string_view text;
    };
    for (const auto& [key, pub, text] : {
             Case{a.substr(0, 31), pb, "Invalid private key"},
             Case{a, "", "Invalid public key"},
             Case{a, pb.substr(0, 32), "Invalid public key"},
         }) {
        SCOPED_TRACE(text);
        auto out = base::Secret::Blank(base::Secret::Mode::Bytes);
        const auto [shared, log] = test::Logged([&] {
            return provider.SharedSecret(
                Subtype::none, pub, key, SecretStyle::Default, out, alloc);
        });
        EXPECT_FALSE(shared);
        EXPECT_NE(log.find(text), std::string::npos) << log;
    }
}

TEST_F(Secp256k1Provider, TweaksAddInTheGroup)
{
    const auto k = Key('k');
    const auto t = Key('t');
    auto sum = std::string{};
    auto subtype = Subtype::expanded;
    ASSERT_TRUE(provider.SeckeyTweak(k, t, util::writer(sum), subtype, alloc));
    EXPECT_EQ(subtype, Subtype::expanded);
    auto moved = std::string{};
    ASSERT_TRUE(provider.PubkeyTweak(Public(k), t, util::writer(moved), alloc));
    EXPECT_EQ(moved, Public(sum));
    // 1 + (n - 1) wraps to zero: no key.
    auto zero = std::string{};
    EXPECT_FALSE(provider.SeckeyTweak(
        one, UnhexString(test::order_minus_one_hex_), util::writer(zero),
        subtype, alloc));

    struct Seckey
    {
        std::string lhs;
        std::string rhs;
        std::string_view text;
    };
    for (const auto& [lhs, rhs, text] : {
             Seckey{k.substr(1), t, "Invalid lhs scalar"},
             Seckey{k, t + "x", "Invalid rhs scalar"},
         }) {
        auto out = std::string{};
        const auto [tweaked, log] = test::Logged([&] {
            return provider.SeckeyTweak(
                lhs, rhs, util::writer(out), subtype, alloc);
        });
        EXPECT_FALSE(tweaked);
        EXPECT_NE(log.find(text), std::string::npos) << log;
    }

    struct Pubkey
    {
        std::string key;
        std::string tweak;
        std::string_view text;
    };
    for (const auto& [key, tweak, text] : {
             Pubkey{"", t, "invalid public key"},
             Pubkey{g, "", "invalid scalar"},
             Pubkey{g, t.substr(1), "invalid scalar size: 31"},
             Pubkey{g.substr(1), t, "unable to parse public key"},
             // G + (n - 1)G is the point at infinity.
             Pubkey{
                 g, UnhexString(test::order_minus_one_hex_),
                 "unable to increment public key"},
         }) {
        SCOPED_TRACE(text);
        auto out = std::string{};
        const auto [tweaked, log] = test::Logged([&] {
            return provider.PubkeyTweak(key, tweak, util::writer(out), alloc);
        });
        EXPECT_FALSE(tweaked);
        EXPECT_NE(log.find(text), std::string::npos) << log;
    }
}

TEST_F(Secp256k1Provider, PublicKeyRefusals)
{
    struct Case
    {
        std::string key;
        std::string_view text;
    };
    for (const auto& [key, text] : {
             Case{"", "missing scalar"},
             Case{std::string(31, '\x01'), "invalid scalar size: 31"},
             Case{std::string(32, '\0'), "unable to instantiate public key"},
             Case{
                 UnhexString(test::order_hex_),
                 "unable to instantiate public key"},
         }) {
        SCOPED_TRACE(text);
        auto out = std::string{};
        const auto [made, log] = test::Logged([&] {
            return provider.PrivateToPublic(
                Subtype::none, key, util::writer(out), alloc);
        });
        EXPECT_FALSE(made);
        EXPECT_NE(log.find(text), std::string::npos) << log;
    }
    for (const auto& [key, text] : {
             Case{"", "empty pubkey"},
             Case{g.substr(0, 32), "invalid pubkey"},
         }) {
        auto out = std::string{};
        const auto [made, log] = test::Logged(
            [&] { return provider.Uncompress(key, util::writer(out)); });
        EXPECT_FALSE(made);
        EXPECT_NE(log.find(text), std::string::npos) << log;
    }
}

TEST(Secp256k1Functions, ValidateSecretKey)
{
    namespace secp256k1 = crypto::provider::secp256k1;
    struct Case
    {
        std::string_view hex;
        std::string_view error;
    };
    for (const auto& [hex, error] : {
             Case{test::one_hex_, ""},
             Case{test::order_minus_one_hex_, ""},
             Case{
                 "00000000000000000000000000000000000000000000000000000000"
                 "00000000",
                 "invalid value of zero for secret key"},
             Case{test::order_hex_, "secret key larger than curve order"},
             Case{
                 "ffffffffffffffffffffffffffffffffffffffffffffffffffffffff"
                 "ffffffff",
                 "secret key larger than curve order"},
         }) {
        SCOPED_TRACE(hex);
        const auto bytes = test::UnhexBytes(hex);
        const auto key = std::span<const std::byte, 32>{bytes.data(), 32};
        if (error.empty()) {
            EXPECT_NO_THROW(secp256k1::validate_seckey(key));
        } else {
            try {
                secp256k1::validate_seckey(key);
                ADD_FAILURE() << "accepted";
            } catch (const std::invalid_argument& e) {
                EXPECT_EQ(std::string_view{e.what()}, error);
            }
        }
    }

    const auto signature = std::string(64, 'r') + 'v';
    const auto [r, s, v] = secp256k1::split_recoverable_signature(signature);
    EXPECT_EQ(r, std::string(32, 'r'));
    EXPECT_EQ(s, std::string(32, 'r'));
    EXPECT_EQ(v, "v");
    EXPECT_THROW(
        (void)secp256k1::split_recoverable_signature(signature.substr(1)),
        std::invalid_argument);
}

// A second instance may not blind while the first is alive.
auto second_init() -> void
{
    util::log::internal::set_fatal_delay({});
    auto service = test::Secp256k1Crypto{};
    auto first = factory::Secp256k1Provider(
        service.crypto, service.Util(), service.alloc);
    auto second = factory::Secp256k1Provider(
        service.crypto, service.Util(), service.alloc);
    for (auto* p : first->SupportedAsymmetricProviders()) {
        const_cast<crypto::provider::Asymmetric*>(p)->Init();
    }
    for (auto* p : second->SupportedAsymmetricProviders()) {
        const_cast<crypto::provider::Asymmetric*>(p)->Init();
    }
}

TEST(Secp256k1ProviderDeath, OneInitialisedInstanceAtATime)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(second_init(), "assertion failure");

    // Once the first is gone, another may be initialised, and signs as
    // before.
    auto service = test::Secp256k1Crypto{};
    for (auto round = 0; round < 2; ++round) {
        auto owned = factory::Secp256k1Provider(
            service.crypto, service.Util(), service.alloc);
        for (auto* p : owned->SupportedAsymmetricProviders()) {
            const_cast<crypto::provider::Asymmetric*>(p)->Init();
        }
        auto out = std::string{};
        EXPECT_TRUE(
            owned->GetEllipticCurve(crypto::asymmetric::Algorithm::Secp256k1)
                ->Sign(
                    Subtype::none, "Satoshi Nakamoto",
                    UnhexString(test::one_hex_), {}, HashType::Sha256,
                    SignatureFormat::standard, util::writer(out),
                    service.alloc));
        EXPECT_EQ(
            Hex(out),
            "934b1ea10a4b3c1757e2b0c017d0b6143ce3c9a7e6a4a49860d7a6ab210ee3d8"
            "2442ce9d2b916064108014783e923ec36b49743e2ffa1c4496f01a512aafd9e5");
    }
}
}  // namespace

namespace
{
TEST_F(Secp256k1Provider, RandomKeypairs)
{
    const auto parameters = crypto::Parameters{};
    auto seen = std::set<std::string>{};
    for (auto i = 0; i < 4; ++i) {
        auto secret = std::string{};
        auto pub = std::string{};
        auto params = std::string{};
        ASSERT_TRUE(provider.RandomKeypair(
            Subtype::none, util::writer(secret), util::writer(pub),
            crypto::asymmetric::Role::Sign, parameters, alloc,
            util::writer(params)));
        ASSERT_EQ(secret.size(), 32u);
        EXPECT_EQ(pub, Public(secret));
        EXPECT_TRUE(params.empty());
        EXPECT_TRUE(seen.insert(secret).second);
        EXPECT_NO_THROW(crypto::provider::secp256k1::validate_seckey(
            std::span<const std::byte, 32>{
                reinterpret_cast<const std::byte*>(secret.data()), 32}));
    }
    // The short forms take the library's default parameters.
    auto secret = std::string{};
    auto pub = std::string{};
    ASSERT_TRUE(provider.RandomKeypair(
        Subtype::none, util::writer(secret), util::writer(pub),
        crypto::asymmetric::Role::Auth, alloc, {}));
    EXPECT_EQ(pub, Public(secret));

    // A writer that cannot take the key.
    auto fixed = std::array<char, 16>{};
    const auto [made, log] = test::Logged([&] {
        return provider.RandomKeypair(
            Subtype::none, util::preallocated(fixed.size(), fixed.data()),
            util::writer(pub), alloc, {});
    });
    EXPECT_FALSE(made);
    EXPECT_NE(
        log.find("Failed to allocate space for private key"), std::string::npos)
        << log;
}
}  // namespace
