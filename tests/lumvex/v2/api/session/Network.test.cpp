// The null session network and the blank one: null services everywhere,
// and starts and stops that do nothing.

#include <gtest/gtest.h>

#include <memory>

#include "lumvex/api/Network.hpp"
#include "lumvex/api/Options.hpp"
#include "lumvex/api/network/Asio.hpp"
#include "lumvex/api/network/Blockchain.hpp"
#include "lumvex/api/network/LVDHT.hpp"
#include "lumvex/api/network/ZeroMQ.hpp"
#include "lumvex/api/session/Network.hpp"
#include "lumvex/v2/api/session/Network.internal.hpp"
#include "test/CountingResource.hpp"

namespace lumvex
{
namespace
{
TEST(SessionNetwork, TheNullNetworkHandsOutNullServices)
{
    const auto& null = api::session::Network::Null();
    EXPECT_EQ(&null, &api::session::Network::Null());
    EXPECT_EQ(&null.Blockchain(), &api::network::Blockchain::Null());
    EXPECT_EQ(&null.LVDHT(), &api::network::LVDHT::Null());
    EXPECT_EQ(&null.Asio(), &api::network::Asio::Null());
    EXPECT_EQ(&null.ZeroMQ(), &api::network::ZeroMQ::Null());
    // The process network's null asks the session library for its session
    // network.
    EXPECT_EQ(
        &api::Network::Null().Internal().Session(),
        &api::session::internal::Network::Null());
    EXPECT_EQ(
        &api::session::internal::Network::Null().Session(),
        &api::session::internal::Network::Null());
}

TEST(SessionNetwork, ABlankNetworkStartsAndStopsWithoutEffect)
{
    auto& null = api::session::internal::Network::Null();
    const auto options = api::Options{};
    null.Start(std::shared_ptr<const api::session::internal::Notary>{});
    null.StopSession({});
    null.Init({});
    null.Shutdown();
    null.Stop();
    EXPECT_EQ(&null.Blockchain(), &api::network::Blockchain::Null());
    EXPECT_EQ(&null.LVDHT(), &api::network::LVDHT::Null());
}

TEST(SessionNetwork, BlanksAndClonesLiveOnTheirOwnResource)
{
    auto resource = test::CountingResource{};
    {
        auto blank = api::session::internal::Network::Blank(&resource);
        EXPECT_EQ(blank->get_allocator().resource(), &resource);
        const auto clone = blank->clone(util::alloc::System());
        EXPECT_EQ(clone->get_allocator().resource(), util::alloc::System());
        EXPECT_EQ(
            &clone->Session().Blockchain(), &api::network::Blockchain::Null());
        // A handle on another resource takes a clone.
        const auto handle =
            api::session::Network{std::move(blank), util::alloc::System()};
        EXPECT_EQ(&handle.LVDHT(), &api::network::LVDHT::Null());
    }
    EXPECT_EQ(resource.live(), 0u);
}
}  // namespace
}  // namespace lumvex
