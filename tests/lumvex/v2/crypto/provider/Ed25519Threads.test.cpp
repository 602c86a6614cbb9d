// The Ed25519 and Curve25519 providers of libsodium and Botan are shared by
// every thread of a library context: the same answers from several threads
// at once, with nothing for ThreadSanitizer to report.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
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

TEST(Ed25519Threads, ProvidersAnswerAlikeFromManyThreads)
{
    auto alloc = util::alloc::Strategy{};
    auto crypto = test::NoCrypto{};
    const auto sodium = factory::SodiumProvider(crypto, alloc);
    const auto botan = factory::BotanProvider(alloc);
    const auto curves = std::vector<const Curve*>{
        sodium->GetEllipticCurve(Algorithm::ED25519),
        botan->GetEllipticCurve(Algorithm::ED25519)};
    const auto& x25519 = *sodium->GetAsymmetric(Algorithm::Curve25519);
    const auto parameters = crypto::Parameters{};
    const auto [secret, pub] = libsodium_keypair("threads");
    const auto [peer, peerPub] = libsodium_keypair("peer");
    const auto message = std::string{"shared by every thread"};
    const auto signature =
        sign(*curves.front(), Subtype::none, message, secret);
    const auto agreed = shared(*curves.front(), Subtype::none, peerPub, secret);
    ASSERT_TRUE(signature.has_value());
    ASSERT_TRUE(agreed.has_value());

    auto failures = std::atomic<int>{0};
    const auto work = [&] {
        auto local = util::alloc::Strategy{};
        for (auto i = 0; i < 10; ++i) {
            for (const auto* curve : curves) {
                auto ok =
                    sign(*curve, Subtype::none, message, secret) == signature &&
                    verify(*curve, message, pub, *signature) &&
                    shared(*curve, Subtype::none, peerPub, secret) == agreed;
                auto s = std::string{};
                auto p = std::string{};
                ok = ok && curve->RandomKeypair(
                               Subtype::none, util::writer(s), util::writer(p),
                               crypto::asymmetric::Role::Sign, parameters,
                               local, Writer{});
                ok = ok && public_of(*curve, Subtype::none, s) == p;
                if (!ok) { ++failures; }
            }
            auto s = std::string{};
            auto p = std::string{};
            if (!x25519.RandomKeypair(
                    Subtype::none, util::writer(s), util::writer(p),
                    crypto::asymmetric::Role::Encrypt, parameters, local,
                    Writer{})) {
                ++failures;
            }
        }
    };
    auto threads = std::vector<std::thread>{};
    for (auto i = 0; i < 4; ++i) { threads.emplace_back(work); }
    for (auto& thread : threads) { thread.join(); }
    EXPECT_EQ(failures.load(), 0);
}
}  // namespace
