// Every Ed25519 provider of the library answers alike: the same public
// keys, signature bytes, X25519 keys, shared secrets and child keys for the
// same keys, whichever provider made the key pair, so each verifies the
// others' signatures.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/crypto/Library.hpp"
#include "lumvex/v2/crypto/provider/Ed25519Checks.hpp"

namespace
{
using namespace lumvex;
using namespace lumvex::test::ed25519;
using crypto::asymmetric::Algorithm;

struct Ed25519Providers : public ::testing::Test
{
    util::alloc::Strategy alloc{};
    test::NoCrypto crypto{};
    factory::CryptoProvider sodium{factory::SodiumProvider(crypto, alloc)};
    factory::CryptoProvider tweetnacl{
        factory::TweetNaClProvider(crypto, alloc)};
    factory::CryptoProvider botan{factory::BotanProvider(alloc)};
    std::vector<const Curve*> curves{
        sodium->GetEllipticCurve(Algorithm::ED25519),
        tweetnacl->GetEllipticCurve(Algorithm::ED25519),
        botan->GetEllipticCurve(Algorithm::ED25519),
    };

    auto SetUp() -> void override
    {
        for (const auto* curve : curves) { ASSERT_NE(curve, nullptr); }
    }

    // Key pairs of subtype none: those of RFC 8032 and one made by each
    // provider.
    auto keys() -> std::vector<std::pair<std::string, std::string>>
    {
        auto out = std::vector<std::pair<std::string, std::string>>{};
        for (const auto& v : rfc8032()) {
            out.emplace_back(v.seed + v.pub, v.pub);
        }
        const auto parameters = crypto::Parameters{};
        for (const auto* curve : curves) {
            auto secret = std::string{};
            auto pub = std::string{};
            EXPECT_TRUE(curve->RandomKeypair(
                Subtype::none, util::writer(secret), util::writer(pub),
                crypto::asymmetric::Role::Sign, parameters, alloc, Writer{}))
                << curve->Name();
            out.emplace_back(secret, pub);
        }
        return out;
    }
};

TEST_F(Ed25519Providers, AgreeOnKeysAndSignatures)
{
    const auto messages =
        std::vector<std::string>{"", "\x72", std::string(200, '\xaa')};
    for (const auto& [secret, pub] : keys()) {
        const auto expanded = expand(secret.substr(0, 32));
        for (const auto* curve : curves) {
            EXPECT_EQ(public_of(*curve, Subtype::none, secret), pub)
                << curve->Name();
            EXPECT_EQ(public_of(*curve, Subtype::expanded, expanded), pub)
                << curve->Name();
        }
        for (const auto& message : messages) {
            const auto reference =
                sign(*curves.front(), Subtype::none, message, secret);
            ASSERT_TRUE(reference.has_value());
            for (const auto* curve : curves) {
                EXPECT_EQ(
                    sign(*curve, Subtype::none, message, secret), reference)
                    << curve->Name();
                EXPECT_TRUE(verify(*curve, message, pub, *reference))
                    << curve->Name();
                EXPECT_FALSE(verify(*curve, message + "x", pub, *reference))
                    << curve->Name();
            }
        }
    }
}

TEST_F(Ed25519Providers, AgreeOnX25519KeysSecretsAndChildren)
{
    const auto all = keys();
    const auto z = sha512("agreement");
    for (auto i = 0U; i < all.size(); ++i) {
        const auto& [secret, pub] = all[i];
        const auto& peer = all[(i + 1U) % all.size()].second;
        const auto expanded = expand(secret.substr(0, 32));
        auto reference = std::vector<std::optional<std::string>>{};
        for (const auto* curve : curves) {
            auto x = std::string{};
            auto xPub = std::string{};
            EXPECT_TRUE(curve->SecretKeyToCurve25519(
                crypto, Subtype::none, secret, pub, util::writer(x),
                util::writer(xPub), alloc))
                << curve->Name();
            const auto child = child_secret(*curve, Subtype::none, secret, z);
            const auto answers = std::vector<std::optional<std::string>>{
                x,
                xPub,
                shared(*curve, Subtype::none, peer, secret),
                shared(*curve, Subtype::expanded, peer, expanded),
                child ? std::optional{child->first} : std::nullopt,
                child_public(*curve, pub, z),
            };
            for (const auto& answer : answers) {
                EXPECT_TRUE(answer.has_value()) << curve->Name();
            }
            if (reference.empty()) {
                reference = answers;
            } else {
                EXPECT_EQ(answers, reference) << curve->Name();
            }
        }
    }
}
}  // namespace
