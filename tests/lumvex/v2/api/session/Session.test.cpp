// The session seam: the handle, the session's factory (which answers the
// context factory's operations unchanged) and its crypto services (which
// answer the context's).

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <string_view>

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
#include "lumvex/base/Secret.hpp"
#include "lumvex/crypto/Types.hpp"

namespace
{
using namespace lumvex;
using test::FakeSession;
using Asymmetric = crypto::asymmetric::Algorithm;
using Subtype = crypto::asymmetric::Subtype;
using Symmetric = crypto::symmetric::Algorithm;

TEST(SessionFactory, IdentifiersAndValuesAreTheContextFactorys)
{
    const FakeSession session{};
    const auto& mine = session.Self().Factory();
    const auto& context = session.ContextFactory();
    constexpr auto preimage = std::string_view{"preimage"};

    EXPECT_EQ(
        mine.IdentifierFromPreimage(preimage),
        context.IdentifierFromPreimage(preimage));
    EXPECT_FALSE(mine.IdentifierFromPreimage(preimage).IsNull());
    EXPECT_EQ(
        mine.NymIDFromPreimage(preimage), context.NymIDFromPreimage(preimage));
    const auto id = context.IdentifierFromPreimage(preimage);
    EXPECT_EQ(mine.IdentifierFromBase58(id.AsBase58(session.Context())), id);
    EXPECT_EQ(mine.DataFromHex("0x00ff10"), context.DataFromHex("0x00ff10"));
    EXPECT_EQ(mine.SecretFromText("text"), context.SecretFromText("text"));
    EXPECT_EQ(mine.Data(std::uint32_t{7}), context.Data(std::uint32_t{7}));
}

TEST(SessionFactory, HandleReachesTheSessionsOwnFactory)
{
    const FakeSession session{};
    const auto& factory = session.SessionFactory();
    const auto& handle = session.Self().Factory();

    EXPECT_EQ(&handle, &factory.SessionPublic());
    EXPECT_EQ(&handle.Internal(), &factory.Self().Internal());
    EXPECT_EQ(&handle.Internal().Session(), &factory);
    EXPECT_EQ(&factory.Session(), &factory);
    EXPECT_EQ(&factory.Symmetric(), &session.Self().Crypto().Symmetric());
}

TEST(SessionFactory, PromptsCarryTheSessionAndTheTextOnly)
{
    const FakeSession session{};
    const auto& factory = session.Self().Factory();

    const auto prompt = factory.PasswordPrompt("Unlock your wallet");
    EXPECT_EQ(prompt.GetDisplayString(), "Unlock your wallet");
    EXPECT_EQ(&prompt.Internal().API(), &session.Self());
    EXPECT_TRUE(prompt.Internal().Password().empty());

    const auto withPassword = session.Prompt("Sign the message", "secret");
    ASSERT_FALSE(withPassword.Internal().Password().empty());
    const auto copy = factory.PasswordPrompt(withPassword);
    EXPECT_EQ(copy.GetDisplayString(), "Sign the message");
    EXPECT_EQ(&copy.Internal().API(), &session.Self());
    EXPECT_TRUE(copy.Internal().Password().empty());
}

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
    EXPECT_EQ(&one.Blockchain(), &two.Blockchain());
    EXPECT_NE(&one.Symmetric(), &two.Symmetric());
}

TEST(Session, HandleForwardsToTheSession)
{
    const FakeSession session{};
    const auto& handle = session.Self();

    EXPECT_EQ(&handle.Internal(), &session);
    EXPECT_EQ(
        static_cast<const api::session::Crypto*>(&handle.Crypto()),
        static_cast<const api::session::Crypto*>(&session.SessionCrypto()));
    EXPECT_EQ(handle.Instance(), std::numeric_limits<int>::min());
}
}  // namespace
