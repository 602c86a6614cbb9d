// A session's object factory: the context factory's answers, unchanged,
// and the prompts it builds.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "FakeSession.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/crypto/Symmetric.hpp"
#include "lumvex/base/Secret.hpp"

namespace
{
using namespace lumvex;
using test::FakeSession;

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
}  // namespace
