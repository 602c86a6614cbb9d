// A started library's client sessions run the block-chain service with
// chains enabled; notary sessions keep the blank one.

#include <gtest/gtest.h>

#include <memory>

#include "lumvex/Instance.hpp"
#include "lumvex/api/Context.hpp"
#include "lumvex/api/session/Client.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/Notary.hpp"
#include "lumvex/api/session/crypto/Blockchain.hpp"
#include "lumvex/v2/api/session/crypto/Blockchain.internal.hpp"
#include "lumvex/v2/api/session/crypto/blockchain/Enabled.hpp"
#include "test/Home.hpp"

namespace lumvex
{
namespace
{
using Enabled = api::session::crypto::BlockchainPrivate::Enabled;

TEST(ClientSessionService, ClientSessionsRunTheEnabledService)
{
    const test::Home home{};
    const auto& context = start(home.Options());
    const auto& client = context.StartClientSession({}, 0);
    const auto service = client.Crypto().Blockchain().Internal();

    ASSERT_NE(dynamic_cast<const Enabled*>(service.get()), nullptr);
    EXPECT_FALSE(service->KeyEndpoint().empty());
    EXPECT_FALSE(service->BalanceOracleEndpoint().empty());
    // Started: every supported chain has its wallet, and nothing is owned.
    EXPECT_NO_THROW(static_cast<void>(
        service->Wallet(lumvex::blockchain::Type::Bitcoin)));
    EXPECT_TRUE(service->AccountList().empty());

    const auto& notary = context.StartNotarySession({}, 0);
    const auto blank = notary.Crypto().Blockchain().Internal();
    EXPECT_EQ(dynamic_cast<const Enabled*>(blank.get()), nullptr);
    EXPECT_TRUE(blank->KeyEndpoint().empty());

    shutdown();
}
}  // namespace
}  // namespace lumvex
