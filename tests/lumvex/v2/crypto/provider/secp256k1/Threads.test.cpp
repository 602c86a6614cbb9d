// Both secp256k1 providers shared by several threads at once: key
// generation, signing, verifying and ECDH from every thread, each thread
// checking its own results.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "lumvex/base/Secret.hpp"
#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/crypto/provider/Factory.hpp"
#include "lumvex/v2/crypto/provider/secp256k1/Helpers.hpp"

namespace
{
using namespace lumvex;
using crypto::HashType;
using crypto::SecretStyle;
using crypto::SignatureFormat;
using crypto::asymmetric::Algorithm;
using crypto::asymmetric::Role;
using crypto::asymmetric::Subtype;

TEST(Secp256k1Threads, SharedProviders)
{
    auto service = test::Secp256k1Crypto{};
    auto secp_owned = factory::Secp256k1Provider(
        service.crypto, service.Util(), service.alloc);
    for (auto* provider : secp_owned->SupportedAsymmetricProviders()) {
        const_cast<crypto::provider::Asymmetric*>(provider)->Init();
    }
    auto botan_owned = factory::BotanProvider(service.alloc);
    const auto& secp = *secp_owned->GetEllipticCurve(Algorithm::Secp256k1);
    const auto& botan = *botan_owned->GetEllipticCurve(Algorithm::Secp256k1);
    const auto parameters = crypto::Parameters{};
    auto failures = std::atomic<int>{0};

    const auto work = [&](int id) {
        auto alloc = util::alloc::Strategy{};
        const auto check = [&](bool ok) {
            if (!ok) { ++failures; }
        };
        for (auto round = 0; round < 8; ++round) {
            const auto& maker = (0 == (id + round) % 2) ? secp : botan;
            const auto& other = (&maker == &secp) ? botan : secp;
            auto secret = std::string{};
            auto pub = std::string{};
            check(maker.RandomKeypair(
                Subtype::none, util::writer(secret), util::writer(pub),
                Role::Sign, parameters, alloc, {}));
            const auto message = "thread " + std::to_string(id) + " round " +
                                 std::to_string(round);
            for (const auto format :
                 {SignatureFormat::standard, SignatureFormat::der}) {
                auto signature = std::string{};
                check(maker.Sign(
                    Subtype::none, message, secret, pub, HashType::Sha256,
                    format, util::writer(signature), alloc));
                check(other.Verify(
                    message, pub, signature, HashType::Sha256, format, alloc));
            }
            auto recovered = std::string{};
            auto r = std::string{};
            auto s = std::string{};
            auto v = std::string{};
            check(secp.SignRecoverable(
                Subtype::none, message, secret, HashType::Sha256,
                util::writer(r), util::writer(s), util::writer(v), alloc));
            check(secp.VerifyRecoverable(
                message, r + s + v, HashType::Sha256, util::writer(recovered),
                alloc));
            check(recovered == pub);

            auto ours = base::Secret::Blank(base::Secret::Mode::Bytes);
            auto theirs = base::Secret::Blank(base::Secret::Mode::Bytes);
            const auto peer = std::string(32, static_cast<char>(id + 1));
            auto peer_pub = std::string{};
            check(other.PrivateToPublic(
                Subtype::none, peer, util::writer(peer_pub), alloc));
            check(maker.SharedSecret(
                Subtype::none, peer_pub, secret, SecretStyle::Default, ours,
                alloc));
            check(other.SharedSecret(
                Subtype::none, pub, peer, SecretStyle::Default, theirs, alloc));
            check(ours.Bytes() == theirs.Bytes());
        }
    };

    auto threads = std::vector<std::thread>{};
    for (auto id = 0; id < 4; ++id) { threads.emplace_back(work, id); }
    for (auto& thread : threads) { thread.join(); }
    EXPECT_EQ(failures.load(), 0);
}
}  // namespace
