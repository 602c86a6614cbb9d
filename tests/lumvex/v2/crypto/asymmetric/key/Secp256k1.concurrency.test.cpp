// One secp256k1 key shared by threads: its uncompressed public key is
// computed once and every thread, and every copy made meanwhile, sees the
// same bytes; signing and recovery run alongside.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "lumvex/crypto/asymmetric/key/Secp256k1.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/crypto/asymmetric/Factory.hpp"
#include "lumvex/v2/crypto/asymmetric/key/Fixture.hpp"
#include "lumvex/v2/crypto/asymmetric/key/Secp256k1.internal.hpp"

namespace
{
using namespace lumvex;
namespace asymmetric = crypto::asymmetric;

class Secp256k1Threads : public test::KeyClasses
{
};

TEST_F(Secp256k1Threads, UncompressedKeyIsComputedOnceForAllThreads)
{
    constexpr auto threads = 4;
    auto alloc = util::alloc::Strategy{};
    const auto key = factory::Secp256k1Key(
        session_.Self(), ecdsa(asymmetric::Algorithm::Secp256k1),
        asymmetric::Subtype::none, asymmetric::Role::Sign, 2, reason_, alloc);
    ASSERT_TRUE(key.HasPrivate());
    auto prompts = std::vector<PasswordPrompt>{};
    prompts.reserve(threads);

    for (auto i = 0; i < threads; ++i) {
        prompts.emplace_back(session_.Prompt("threads", password_));
    }

    auto seen = std::vector<const char*>(threads, nullptr);
    auto copied = std::vector<std::string>(threads);
    auto recovered = std::vector<std::string>(threads);
    {
        auto workers = std::vector<std::jthread>{};

        for (auto i = 0; i < threads; ++i) {
            workers.emplace_back([&, i] {
                seen[i] = key.UncompressedPubkey().data();
                const auto copy = asymmetric::key::Secp256k1{key};
                copied[i] = std::string{copy.UncompressedPubkey()};
                auto r = std::string{};
                auto s = std::string{};
                auto v = std::string{};
                const auto& ec = key.Internal().AsEllipticCurve();

                if (ec.SignRecoverable(
                        crypto::HashType::Sha256, "message", prompts[i],
                        util::writer(r), util::writer(s), util::writer(v))) {
                    const auto found = ec.VerifyRecoverable(
                        crypto::HashType::Sha256, "message", r + s + v);

                    if (found) {
                        recovered[i] = std::string{found->PublicKey()};
                    }
                }
            });
        }
    }

    const auto expected = key.UncompressedPubkey();
    ASSERT_EQ(expected.size(), 65U);

    for (auto i = 0; i < threads; ++i) {
        EXPECT_EQ(seen[i], expected.data());
        EXPECT_EQ(copied[i], expected);
        EXPECT_EQ(recovered[i], key.PublicKey());
    }
}
}  // namespace
