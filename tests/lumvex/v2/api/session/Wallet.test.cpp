// The wallet facade and its implementation: ownership on the implementation's
// own resource, and the refusal of a wallet without shared state.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "lumvex/api/session/Wallet.hpp"
#include "lumvex/protobuf/Credential.pb.h"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/v2/api/session/Wallet.internal.hpp"
#include "test/CountingResource.hpp"
#include "FakeSession.hpp"

namespace lumvex
{
namespace
{
TEST(SessionWallet, TheFacadeReturnsItsImplementationToItsResource)
{
    auto resource = test::CountingResource{};
    {
        auto imp = util::pmr::unique_ptr<api::session::internal::Wallet>{
            util::pmr::construct<api::session::internal::Wallet>(
                &resource, &resource)};
        auto* raw = imp.get();
        auto facade = api::session::Wallet{std::move(imp), &resource};
        EXPECT_EQ(&facade.Internal(), raw);
        // The blank wallet starts without effect.
        facade.Internal().Start();
        EXPECT_GT(resource.live(), 0u);
    }
    EXPECT_EQ(resource.live(), 0u);
}

TEST(SessionWallet, CredentialsGoStraightToTheSessionsStorage)
{
    auto session = test::FakeSession{};
    const auto shared = api::session::wallet::Shared{};
    const auto id = session.ContextFactory().IdentifierFromPreimage("cred");
    auto record = protobuf::Credential{};
    record.set_version(7);
    record.mutable_id()->set_hash(std::string{id.Bytes()});

    auto loaded = protobuf::Credential{};
    EXPECT_FALSE(shared.LoadCredential(session.Self(), id, loaded));
    EXPECT_TRUE(shared.SaveCredential(session.Self(), record));
    EXPECT_EQ(session.Store().Stored(), 1);
    EXPECT_TRUE(shared.LoadCredential(session.Self(), id, loaded));
    EXPECT_EQ(loaded.SerializeAsString(), record.SerializeAsString());

    const auto other = session.ContextFactory().IdentifierFromPreimage("x");
    EXPECT_FALSE(shared.LoadCredential(session.Self(), other, loaded));

    session.Store().Refuse(true);
    EXPECT_FALSE(shared.SaveCredential(session.Self(), record));
}

TEST(SessionWalletDeathTest, RefusesAMissingImplementationOrSharedState)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const test::FakeSession session{};
    EXPECT_DEATH(
        (api::session::Wallet{{}, util::alloc::System()}), "assertion failure");
    EXPECT_DEATH(
        (api::session::WalletPrivate{
            session.Self(), nullptr, nullptr, util::alloc::System()}),
        "assertion failure");
}
}  // namespace
}  // namespace lumvex
