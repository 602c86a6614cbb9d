// A session's crypto services: the context's answers to process-wide
// questions, and the services a session has not got.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "FakeSession.hpp"
#include "lumvex/api/crypto/Config.hpp"
#include "lumvex/api/crypto/Encode.hpp"
#include "lumvex/api/crypto/HD.hpp"
#include "lumvex/api/crypto/Hash.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/crypto/Asymmetric.hpp"
#include "lumvex/api/session/crypto/Blockchain.hpp"
#include "lumvex/api/session/crypto/Seed.hpp"
#include "lumvex/api/session/crypto/Symmetric.hpp"
#include "lumvex/crypto/Types.hpp"
#include "lumvex/v2/api/session/Crypto.internal.hpp"
#include "lumvex/v2/api/session/crypto/Blockchain.internal.hpp"
#include "lumvex/v2/api/session/crypto/Seed.internal.hpp"

namespace
{
using namespace lumvex;
using test::FakeSession;
using Asymmetric = crypto::asymmetric::Algorithm;
using Subtype = crypto::asymmetric::Subtype;
using Symmetric = crypto::symmetric::Algorithm;

TEST(SessionCrypto, ProcessWideQuestionsGetTheContextsAnswers)
{
    const FakeSession session{};
    const auto& mine = session.SessionCrypto();
    const auto& context = session.Context();

    EXPECT_EQ(&mine.Config(), &context.Config());
    EXPECT_EQ(&mine.Encode(), &context.Encode());
    EXPECT_EQ(&mine.Hash(), &context.Hash());
    EXPECT_EQ(&mine.HD(), &context.HD());
    EXPECT_EQ(&mine.Util(), &context.Util());
    EXPECT_EQ(&mine.Internal(), &mine);
    EXPECT_EQ(&mine.InternalSession(), &mine);
    for (const auto algorithm :
         {Symmetric::invalid_symmetric_algorithm, Symmetric::ChaCha20Poly1305,
          Symmetric::XChaCha20}) {
        EXPECT_EQ(
            &mine.SymmetricProvider(algorithm),
            &context.SymmetricProvider(algorithm));
        EXPECT_EQ(
            &mine.StreamCipherProvider(algorithm),
            &context.StreamCipherProvider(algorithm));
        EXPECT_EQ(
            mine.StreamCipherProviders(algorithm).size(),
            context.StreamCipherProviders(algorithm).size());
    }
    for (const auto algorithm :
         {Asymmetric::Secp256k1, Asymmetric::ED25519, Asymmetric::Curve25519}) {
        EXPECT_EQ(
            &mine.AsymmetricProvider(algorithm, Subtype::none),
            &context.AsymmetricProvider(algorithm, Subtype::none));
        EXPECT_EQ(
            &mine.EllipticProvider(algorithm, Subtype::none),
            &context.EllipticProvider(algorithm, Subtype::none));
        EXPECT_EQ(
            mine.AsymmetricProviders(algorithm, Subtype::none).size(),
            context.AsymmetricProviders(algorithm, Subtype::none).size());
        EXPECT_EQ(
            mine.EllipticProviders(algorithm, Subtype::none).size(),
            context.EllipticProviders(algorithm, Subtype::none).size());
    }
}

TEST(SessionCrypto, ServicesASessionHasNotGotAreSharedEmptyObjects)
{
    const FakeSession first{};
    const FakeSession second{};
    const auto& one = first.Self().Crypto();
    const auto& two = second.Self().Crypto();

    EXPECT_EQ(&one.Asymmetric(), &two.Asymmetric());
    EXPECT_EQ(&one.Seed(), &two.Seed());
    // Each session has its own block-chain handle, over the one blank
    // service until the session's own service is given to it.
    EXPECT_EQ(one.Blockchain().Internal(), two.Blockchain().Internal());
    EXPECT_EQ(
        one.Blockchain().Internal(),
        api::session::crypto::internal::Blockchain::Null());
    EXPECT_NE(&one.Symmetric(), &two.Symmetric());

    const auto [seed, count] = one.Seed().DefaultSeed();
    EXPECT_TRUE(seed.empty());
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(&one.Seed().Internal(), &one.Seed().Internal().Internal());
}

// A session's block-chain service that counts its shutdowns.
class CountingBlockchain final
    : public api::session::crypto::internal::Blockchain
{
public:
    std::atomic<int> shutdowns_{0};

    auto Shutdown() noexcept -> void final { ++shutdowns_; }
};

TEST(SessionCrypto, BlockchainIsTheBlankServiceUntilInitAndAgainAfterShutdown)
{
    FakeSession session{};
    auto& crypto =
        const_cast<api::session::internal::Crypto&>(session.SessionCrypto());
    const auto blank = api::session::crypto::internal::Blockchain::Null();
    auto service = std::make_shared<CountingBlockchain>();
    const auto handle = api::session::crypto::Blockchain{service};

    EXPECT_EQ(crypto.Blockchain().Internal(), blank);

    crypto.Init(handle);
    EXPECT_EQ(crypto.Blockchain().Internal(), service);

    crypto.PrepareShutdown();
    EXPECT_EQ(crypto.Blockchain().Internal(), blank);
    EXPECT_EQ(service->shutdowns_.load(), 1);

    crypto.PrepareShutdown();
    EXPECT_EQ(service->shutdowns_.load(), 1) << "shut down once";
}
}  // namespace
