#pragma once

// What every Ed25519 provider must answer alike: the RFC 8032 known
// answers (also for the expanded form of each key), the refusal of
// signatures whose S is not below the group order, key agreement, and
// BIP32-Ed25519 child keys. Expected values come from the RFC or from
// libsodium called directly, never from the provider under test.

#include <gtest/gtest.h>
#include <sodium.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lumvex/base/Secret.hpp"
#include "lumvex/crypto/Types.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/crypto/provider/Asymmetric.hpp"
#include "test/Hex.hpp"
#include "test/Vectors.hpp"

namespace lumvex::test::ed25519
{
using crypto::HashType;
using crypto::SecretStyle;
using crypto::SignatureFormat;
using crypto::asymmetric::Subtype;
using Curve = crypto::provider::EllipticCurve;

// What a call wrote to the log (both streams).
template <typename F>
auto logged(F&& call) -> std::string
{
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    std::forward<F>(call)();
    return ::testing::internal::GetCapturedStdout() +
           ::testing::internal::GetCapturedStderr();
}

// Failing calls: false and the expected text in the log (or, with an empty
// text, nothing logged).
struct Refusal
{
    const char* name;
    std::function<bool()> call;
    const char* error;
};

inline auto check(const std::vector<Refusal>& cases) -> void
{
    for (const auto& c : cases) {
        auto failed = false;
        const auto log = logged([&] { failed = !c.call(); });
        EXPECT_TRUE(failed) << c.name;
        if (std::string_view{c.error}.empty()) {
            EXPECT_TRUE(log.empty()) << c.name << ": " << log;
        } else {
            EXPECT_NE(log.find(c.error), std::string::npos)
                << c.name << ": " << log;
        }
    }
}

struct Vector
{
    std::string name;
    std::string seed;
    std::string pub;
    std::string message;
    std::string signature;
};

inline auto rfc8032() -> std::vector<Vector>
{
    const auto set = LoadVectors("rfc8032/ed25519_vectors.json");
    auto out = std::vector<Vector>{};
    for (const auto& row : Rows(set, "tests")) {
        out.push_back(
            {row["name"].get<std::string>(),
             UnhexString(row["secret_key_hex"].get<std::string>()),
             UnhexString(row["public_key_hex"].get<std::string>()),
             UnhexString(row["message_hex"].get<std::string>()),
             UnhexString(row["signature_hex"].get<std::string>())});
    }
    return out;
}

// RFC 8032 5.1.5 by libsodium's SHA-512: the clamped scalar and the prefix.
inline auto expand(std::string_view seed) -> std::string
{
    auto out = std::string(64, '\0');
    auto* h = reinterpret_cast<unsigned char*>(out.data());
    crypto_hash_sha512(
        h, reinterpret_cast<const unsigned char*>(seed.data()), seed.size());
    h[0] &= 248;
    h[31] &= 63;
    h[31] |= 64;
    return out;
}

// 64 bytes that stand for a hash output: SHA-512 of the text.
inline auto sha512(std::string_view text) -> std::string
{
    auto out = std::string(64, '\0');
    crypto_hash_sha512(
        reinterpret_cast<unsigned char*>(out.data()),
        reinterpret_cast<const unsigned char*>(text.data()), text.size());
    return out;
}

// The key pair of subtype none that libsodium itself makes from the first
// 32 bytes of SHA-512 of the name.
inline auto libsodium_keypair(std::string_view name)
    -> std::pair<std::string, std::string>
{
    const auto seed = sha512(name);
    auto secret = std::string(64, '\0');
    auto pub = std::string(32, '\0');
    crypto_sign_seed_keypair(
        reinterpret_cast<unsigned char*>(pub.data()),
        reinterpret_cast<unsigned char*>(secret.data()),
        reinterpret_cast<const unsigned char*>(seed.data()));
    return {secret, pub};
}

// The same signature with the group order added to S: still a solution of
// the verification equation, so only the S < L rule refuses it.
inline auto with_s_plus_order(std::string signature) -> std::string
{
    static constexpr auto order = std::array<unsigned, 32>{
        0xed, 0xd3, 0xf5, 0x5c, 0x1a, 0x63, 0x12, 0x58, 0xd6, 0x9c, 0xf7,
        0xa2, 0xde, 0xf9, 0xde, 0x14, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10};
    auto carry = 0U;
    for (auto i = 0U; i < 32U; ++i) {
        auto& byte = signature[32U + i];
        carry += static_cast<unsigned char>(byte) + order[i];
        byte = static_cast<char>(carry & 0xffU);
        carry >>= 8U;
    }
    return signature;
}

inline auto sign(
    const Curve& curve,
    Subtype subtype,
    std::string_view message,
    std::string_view secret,
    HashType hash = HashType::Sha512) -> std::optional<std::string>
{
    auto alloc = util::alloc::Strategy{};
    auto out = std::string{};
    if (!curve.Sign(
            subtype, message, secret, {}, hash, SignatureFormat::legacy,
            util::writer(out), alloc)) {
        return std::nullopt;
    }
    return out;
}

inline auto verify(
    const Curve& curve,
    std::string_view message,
    std::string_view pub,
    std::string_view signature,
    HashType hash = HashType::Sha512) -> bool
{
    auto alloc = util::alloc::Strategy{};
    return curve.Verify(
        message, pub, signature, hash, SignatureFormat::legacy, alloc);
}

inline auto public_of(
    const Curve& curve,
    Subtype subtype,
    std::string_view secret) -> std::optional<std::string>
{
    auto alloc = util::alloc::Strategy{};
    auto out = std::string{};
    if (!curve.PrivateToPublic(subtype, secret, util::writer(out), alloc)) {
        return std::nullopt;
    }
    return out;
}

inline auto shared(
    const Curve& curve,
    Subtype subtype,
    std::string_view peer,
    std::string_view secret,
    SecretStyle style = SecretStyle::Default) -> std::optional<std::string>
{
    auto alloc = util::alloc::Strategy{};
    auto out = factory::Secret(0);
    if (!curve.SharedSecret(subtype, peer, secret, style, out, alloc)) {
        return std::nullopt;
    }
    return std::string{out.Bytes()};
}

// The child secret key and the subtype the provider reports for it.
inline auto child_secret(
    const Curve& curve,
    Subtype subtype,
    std::string_view parent,
    std::string_view z) -> std::optional<std::pair<std::string, Subtype>>
{
    auto alloc = util::alloc::Strategy{};
    auto out = std::string{};
    if (!curve.SeckeyTweak(parent, z, util::writer(out), subtype, alloc)) {
        return std::nullopt;
    }
    return std::pair{out, subtype};
}

inline auto child_public(
    const Curve& curve,
    std::string_view parent,
    std::string_view z) -> std::optional<std::string>
{
    auto alloc = util::alloc::Strategy{};
    auto out = std::string{};
    if (!curve.PubkeyTweak(parent, z, util::writer(out), alloc)) {
        return std::nullopt;
    }
    return out;
}

// RFC 8032 7.1 through the provider: public keys of both secret-key forms,
// the deterministic signatures, their verification, and the refusal of the
// same signatures with a bit flipped or with S + L.
inline auto check_rfc8032(const Curve& curve) -> void
{
    for (const auto& v : rfc8032()) {
        const auto secret = v.seed + v.pub;
        EXPECT_EQ(public_of(curve, Subtype::none, secret), v.pub) << v.name;
        EXPECT_EQ(public_of(curve, Subtype::expanded, expand(v.seed)), v.pub)
            << v.name;
        EXPECT_EQ(sign(curve, Subtype::none, v.message, secret), v.signature)
            << v.name;
        EXPECT_TRUE(verify(curve, v.message, v.pub, v.signature)) << v.name;
        for (auto byte : {0U, 31U, 32U, 63U}) {
            auto spoiled = v.signature;
            spoiled[byte] ^= 0x01;
            EXPECT_FALSE(verify(curve, v.message, v.pub, spoiled))
                << v.name << " byte " << byte;
        }
        const auto malleated = with_s_plus_order(v.signature);
        ASSERT_LT(static_cast<unsigned char>(malleated[63]), 0x20U) << v.name;
        auto refused = false;
        const auto log = logged(
            [&] { refused = !verify(curve, v.message, v.pub, malleated); });
        EXPECT_TRUE(refused) << v.name;
        EXPECT_TRUE(log.empty()) << v.name << ": " << log;
    }
}

// X25519 agreement between two libsodium key pairs in every form: both
// sides agree, both styles give the same bytes, a subtype none key and its
// expanded form agree alike, and the result equals libsodium's own
// conversion and X25519.
inline auto check_agreement(const Curve& curve) -> void
{
    const auto [a, aPub] = libsodium_keypair("alice");
    const auto [b, bPub] = libsodium_keypair("bob");
    auto x25519 = std::string(32, '\0');
    {
        unsigned char aX[32]{};
        unsigned char bX[32]{};
        crypto_sign_ed25519_sk_to_curve25519(
            aX, reinterpret_cast<const unsigned char*>(a.data()));
        ASSERT_EQ(
            0, crypto_sign_ed25519_pk_to_curve25519(
                   bX, reinterpret_cast<const unsigned char*>(bPub.data())));
        ASSERT_EQ(
            crypto_scalarmult(
                reinterpret_cast<unsigned char*>(x25519.data()), aX, bX),
            0);
    }
    for (const auto style : {SecretStyle::Default, SecretStyle::X_only}) {
        EXPECT_EQ(shared(curve, Subtype::none, bPub, a, style), x25519);
        EXPECT_EQ(shared(curve, Subtype::none, aPub, b, style), x25519);
        EXPECT_EQ(
            shared(
                curve, Subtype::expanded, bPub, expand(a.substr(0, 32)), style),
            x25519);
    }
}

// The X25519 keys of a key pair in both secret-key forms are libsodium's
// conversion of it.
inline auto check_x25519_keys(const Curve& curve, const api::Crypto& crypto)
    -> void
{
    const auto [secret, pub] = libsodium_keypair("x25519");
    auto expectedSecret = std::string(32, '\0');
    auto expectedPub = std::string(32, '\0');
    crypto_sign_ed25519_sk_to_curve25519(
        reinterpret_cast<unsigned char*>(expectedSecret.data()),
        reinterpret_cast<const unsigned char*>(secret.data()));
    ASSERT_EQ(
        0, crypto_sign_ed25519_pk_to_curve25519(
               reinterpret_cast<unsigned char*>(expectedPub.data()),
               reinterpret_cast<const unsigned char*>(pub.data())));
    for (const auto& [subtype, key] :
         {std::pair{Subtype::none, secret},
          {Subtype::expanded, expand(secret.substr(0, 32))}}) {
        auto alloc = util::alloc::Strategy{};
        auto outSecret = std::string{};
        auto outPub = std::string{};
        ASSERT_TRUE(curve.SecretKeyToCurve25519(
            crypto, subtype, key, pub, util::writer(outSecret),
            util::writer(outPub), alloc));
        EXPECT_EQ(outSecret, expectedSecret);
        EXPECT_EQ(outPub, expectedPub);
    }
}

// BIP32-Ed25519 children: a subtype none parent and its expanded form give
// the same child, reported as expanded, whose public key is the child of
// the parent's public key.
inline auto check_children(const Curve& curve) -> void
{
    const auto [parent, pub] = libsodium_keypair("parent");
    const auto z = sha512("child 0");
    const auto fromNone = child_secret(curve, Subtype::none, parent, z);
    const auto fromExpanded =
        child_secret(curve, Subtype::expanded, expand(parent.substr(0, 32)), z);
    ASSERT_TRUE(fromNone.has_value());
    ASSERT_TRUE(fromExpanded.has_value());
    EXPECT_EQ(fromNone, fromExpanded);
    EXPECT_EQ(fromNone->second, Subtype::expanded);
    EXPECT_EQ(
        child_public(curve, pub, z),
        public_of(curve, Subtype::expanded, fromNone->first));
}
}  // namespace lumvex::test::ed25519
