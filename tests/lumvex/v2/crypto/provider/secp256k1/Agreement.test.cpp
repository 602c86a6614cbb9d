// The libsecp256k1 and Botan secp256k1 providers agree on public keys, ECDH
// secrets, the derivation tweaks, and each other's standard and DER
// signatures.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "lumvex/base/Secret.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/crypto/provider/Factory.hpp"
#include "lumvex/v2/crypto/provider/secp256k1/Helpers.hpp"
#include "test/Hex.hpp"
#include "test/Vectors.hpp"

namespace
{
using namespace lumvex;
using crypto::HashType;
using crypto::SecretStyle;
using crypto::SignatureFormat;
using crypto::asymmetric::Algorithm;
using crypto::asymmetric::Subtype;
using test::UnhexString;

struct Secp256k1Agreement : public ::testing::Test
{
    test::Secp256k1Crypto service{};
    factory::CryptoProvider owned{factory::Secp256k1Provider(
        service.crypto,
        service.Util(),
        service.alloc)};
    factory::CryptoProvider botan_owned{factory::BotanProvider(service.alloc)};
    const crypto::provider::EllipticCurve& secp{
        *owned->GetEllipticCurve(Algorithm::Secp256k1)};
    const crypto::provider::EllipticCurve& botan{
        *botan_owned->GetEllipticCurve(Algorithm::Secp256k1)};
    util::alloc::Strategy& alloc{service.alloc};

    // Secret keys: the SLIP-10 ones, 1, n - 1 and a few patterns.
    auto Keys() const -> std::vector<std::string>
    {
        auto out = std::vector<std::string>{
            UnhexString(test::one_hex_),
            UnhexString(test::order_minus_one_hex_), std::string(32, '\x01'),
            std::string(32, '\x7f'), std::string(31, '\0') + '\x02'};
        const auto vectors = test::LoadVectors("slip10/slip10_vectors.json");
        for (const auto& set : test::Rows(vectors, "tests")) {
            if ("secp256k1" != set["curve"].get<std::string>()) { continue; }
            for (const auto& step : test::Rows(set, "chains")) {
                out.emplace_back(
                    UnhexString(step["private_hex"].get<std::string>()));
            }
        }
        return out;
    }

    auto Public(
        const crypto::provider::EllipticCurve& provider,
        std::string_view secret) const -> std::string
    {
        auto out = std::string{};
        EXPECT_TRUE(provider.PrivateToPublic(
            Subtype::none, secret, util::writer(out), alloc))
            << provider.Name();
        return out;
    }
    auto Shared(
        const crypto::provider::EllipticCurve& provider,
        std::string_view secret,
        std::string_view pub,
        SecretStyle style) const -> std::string
    {
        auto out = base::Secret::Blank(base::Secret::Mode::Bytes);
        EXPECT_TRUE(provider.SharedSecret(
            Subtype::none, pub, secret, style, out, alloc))
            << provider.Name();
        return std::string{out.Bytes()};
    }
};

TEST_F(Secp256k1Agreement, PublicKeysAndSharedSecrets)
{
    const auto keys = Keys();
    ASSERT_EQ(keys.size(), 17u);
    for (auto i = std::size_t{0}; i < keys.size(); ++i) {
        SCOPED_TRACE(test::Hex(keys[i]));
        const auto pub = Public(secp, keys[i]);
        ASSERT_EQ(pub.size(), 33u);
        EXPECT_EQ(Public(botan, keys[i]), pub);
        auto a = std::string{};
        auto b = std::string{};
        EXPECT_TRUE(secp.Uncompress(pub, util::writer(a)));
        EXPECT_TRUE(botan.Uncompress(pub, util::writer(b)));
        EXPECT_EQ(a, b);
        EXPECT_EQ(a.size(), 65u);

        // With the next key as the peer, from both sides.
        const auto& peer = keys[(i + 1) % keys.size()];
        const auto peer_pub = Public(secp, peer);
        for (const auto style : {SecretStyle::Default, SecretStyle::X_only}) {
            const auto ours = Shared(secp, keys[i], peer_pub, style);
            EXPECT_EQ(ours.size(), 32u);
            EXPECT_EQ(Shared(botan, keys[i], peer_pub, style), ours);
            EXPECT_EQ(Shared(botan, peer, pub, style), ours);
            EXPECT_EQ(Shared(secp, peer, pub, style), ours);
        }
    }
}

TEST_F(Secp256k1Agreement, EachVerifiesTheOthersSignatures)
{
    const auto keys = Keys();
    for (const auto& secret : keys) {
        const auto pub = Public(secp, secret);
        for (const auto format :
             {SignatureFormat::standard, SignatureFormat::der}) {
            for (const auto hash :
                 {HashType::Sha256, HashType::Sha256D, HashType::Ripemd160,
                  HashType::Sha512, HashType::Blake2b256}) {
                SCOPED_TRACE(
                    test::Hex(secret) + " " +
                    std::string{crypto::print(format)} + " " +
                    std::string{crypto::print(hash)});
                for (const auto* signer : {&secp, &botan}) {
                    auto signature = std::string{};
                    ASSERT_TRUE(signer->Sign(
                        Subtype::none, "agree", secret, pub, hash, format,
                        util::writer(signature), alloc));
                    for (const auto* verifier : {&secp, &botan}) {
                        EXPECT_TRUE(verifier->Verify(
                            "agree", pub, signature, hash, format, alloc))
                            << signer->Name() << " -> " << verifier->Name();
                        EXPECT_FALSE(verifier->Verify(
                            "disagree", pub, signature, hash, format, alloc));
                    }
                }
            }
        }
    }
}

TEST_F(Secp256k1Agreement, Tweaks)
{
    const auto keys = Keys();
    for (auto i = std::size_t{0}; i < keys.size(); ++i) {
        const auto& key = keys[i];
        const auto& tweak = keys[(i + 3) % keys.size()];
        SCOPED_TRACE(test::Hex(key) + " + " + test::Hex(tweak));
        auto subtype = Subtype::none;
        auto ours = std::string{};
        auto theirs = std::string{};
        const auto summed =
            secp.SeckeyTweak(key, tweak, util::writer(ours), subtype, alloc);
        ::testing::internal::CaptureStderr();
        const auto botan_summed =
            botan.SeckeyTweak(key, tweak, util::writer(theirs), subtype, alloc);
        (void)::testing::internal::GetCapturedStderr();
        ASSERT_EQ(summed, botan_summed);
        if (false == summed) { continue; }
        EXPECT_EQ(theirs, ours);

        const auto pub = Public(secp, key);
        auto moved = std::string{};
        auto botan_moved = std::string{};
        EXPECT_TRUE(secp.PubkeyTweak(pub, tweak, util::writer(moved), alloc));
        EXPECT_TRUE(
            botan.PubkeyTweak(pub, tweak, util::writer(botan_moved), alloc));
        EXPECT_EQ(moved, botan_moved);
        EXPECT_EQ(moved, Public(secp, ours));
    }
}
}  // namespace
