// The wallet facade and its implementation: ownership on the implementation's
// own resource, and the refusal of a wallet without shared state.

#include <gtest/gtest.h>

#include <memory>

#include "lumvex/api/session/Wallet.hpp"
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

TEST(SessionWalletDeathTest, RefusesAMissingImplementationOrSharedState)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const test::FakeSession session{};
    EXPECT_DEATH(
        (api::session::Wallet{{}, util::alloc::System()}),
        "assertion failure");
    EXPECT_DEATH(
        (api::session::WalletPrivate{
            session.Self(), nullptr, nullptr, util::alloc::System()}),
        "assertion failure");
}
}  // namespace
}  // namespace lumvex
