// The endpoint names of a session: the table of fixed names, the names made
// per nym, thread and chain, the arbitrary ones, and the process-wide names.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "lumvex/api/session/Endpoints.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/display/Maps.hpp"
#include "lumvex/network/zeromq/Types.hpp"
#include "lumvex/v2/api/session/Endpoints.internal.hpp"
#include "tests/support/FakeSession.hpp"

namespace
{
using namespace lumvex;
using Endpoints = api::session::internal::Endpoints;
using Accessor = std::function<std::string_view(const Endpoints&)>;

struct Fixed
{
    std::string_view name_;
    Accessor get_;
    std::string_view path_;
};

// Every fixed name of a session, with the path it must carry.
auto fixed() -> std::vector<Fixed>
{
    using E = const Endpoints&;

    return {
        {"AccountUpdate", [](E e) { return e.AccountUpdate(); },
         "accountupdate"},
        {"BlockchainAccountCreated",
         [](E e) { return e.BlockchainAccountCreated(); },
         "blockchain/account/new"},
        {"BlockchainAccountSpendability",
         [](E e) { return e.BlockchainAccountSpendability(); },
         "blockchain/account/spendable"},
        {"BlockchainBalance", [](E e) { return e.BlockchainBalance(); },
         "blockchain/balance/interactive"},
        {"BlockchainBlockAvailable",
         [](E e) { return e.BlockchainBlockAvailable(); },
         "blockchain/block/available"},
        {"BlockchainBlockDownloadQueue",
         [](E e) { return e.BlockchainBlockDownloadQueue(); },
         "blockchain/block/queue"},
        {"BlockchainBlockOracleProgress",
         [](E e) { return e.BlockchainBlockOracleProgress(); },
         "blockchain/block/tip"},
        {"BlockchainMempool", [](E e) { return e.BlockchainMempool(); },
         "blockchain/mempool"},
        {"BlockchainNewCfheader", [](E e) { return e.BlockchainNewCfheader(); },
         "blockchain/cfheader"},
        {"BlockchainNewFilter", [](E e) { return e.BlockchainNewFilter(); },
         "blockchain/cfilter"},
        {"BlockchainPeer", [](E e) { return e.BlockchainPeer(); },
         "blockchain/peer/active"},
        {"BlockchainPeerConnection",
         [](E e) { return e.BlockchainPeerConnection(); },
         "blockchain/peer/connected"},
        {"BlockchainProposals", [](E e) { return e.BlockchainProposals(); },
         "blockchain/proposals"},
        {"BlockchainReorg", [](E e) { return e.BlockchainReorg(); },
         "blockchain/reorg"},
        {"BlockchainReportStatus",
         [](E e) { return e.BlockchainReportStatus(); },
         "blockchain/report_status"},
        {"BlockchainScanProgress",
         [](E e) { return e.BlockchainScanProgress(); }, "blockchain/scan"},
        {"BlockchainStartupPublish",
         [](E e) { return e.BlockchainStartupPublish(); },
         "blockchain/startup/publish"},
        {"BlockchainStartupPull", [](E e) { return e.BlockchainStartupPull(); },
         "blockchain/startup/pull"},
        {"BlockchainStateChange", [](E e) { return e.BlockchainStateChange(); },
         "blockchain/state"},
        {"BlockchainSyncProgress",
         [](E e) { return e.BlockchainSyncProgress(); }, "blockchain/sync"},
        {"BlockchainSyncServerUpdated",
         [](E e) { return e.BlockchainSyncServerUpdated(); },
         "blockchain/sync/db"},
        {"BlockchainTransactions",
         [](E e) { return e.BlockchainTransactions(); },
         "blockchain/transactions"},
        {"BlockchainWalletProgress",
         [](E e) { return e.BlockchainWalletProgress(); },
         "blockchain/wallet/progress"},
        {"BlockchainWalletUpdated",
         [](E e) { return e.BlockchainWalletUpdated(); }, "blockchain/balance"},
        {"ClaimQuery", [](E e) { return e.ClaimQuery(); }, "claim_query"},
        {"ConnectionStatus", [](E e) { return e.ConnectionStatus(); },
         "connectionstatus"},
        {"ContactUpdate", [](E e) { return e.ContactUpdate(); },
         "contactupdate"},
        {"DisplayModelUpdateManager",
         [](E e) { return e.DisplayModelUpdateManager(); },
         "display/model/updatemanager"},
        {"FindNym", [](E e) { return e.FindNym(); }, "lvx/search/nym"},
        {"FindServer", [](E e) { return e.FindServer(); }, "lvx/search/server"},
        {"FindUnitDefinition", [](E e) { return e.FindUnitDefinition(); },
         "lvx/search/unit"},
        {"IssuerUpdate", [](E e) { return e.IssuerUpdate(); }, "issuerupdate"},
        {"LVDHTNodePublish", [](E e) { return e.LVDHTNodePublish(); },
         "internal/lvdht/node/publish"},
        {"LVDHTNodePull", [](E e) { return e.LVDHTNodePull(); },
         "internal/lvdht/node/pull"},
        {"LVDHTNodeRouter", [](E e) { return e.LVDHTNodeRouter(); },
         "internal/lvdht/node/router"},
        {"LVDHTWallet", [](E e) { return e.LVDHTWallet(); },
         "internal/lvdht/wallet"},
        {"Messagability", [](E e) { return e.Messagability(); },
         "lvx/messagability"},
        {"MessageLoaded", [](E e) { return e.MessageLoaded(); },
         "lvx/message_loaded"},
        {"NymCreated", [](E e) { return e.NymCreated(); }, "nymcreated"},
        {"NymDownload", [](E e) { return e.NymDownload(); }, "nymupdate"},
        {"PairEvent", [](E e) { return e.PairEvent(); }, "pairevent"},
        {"PeerReply", [](E e) { return e.PeerReply(); }, "peer/reply"},
        {"PeerRequest", [](E e) { return e.PeerRequest(); }, "peer/request"},
        {"PendingBailment", [](E e) { return e.PendingBailment(); },
         "peerrequest/pendingbailment"},
        {"SeedUpdated", [](E e) { return e.SeedUpdated(); }, "crypto/seed"},
        {"ServerReplyReceived", [](E e) { return e.ServerReplyReceived(); },
         "reply/received"},
        {"ServerRequestSent", [](E e) { return e.ServerRequestSent(); },
         "request/sent"},
        {"ServerUpdate", [](E e) { return e.ServerUpdate(); }, "serverupdate"},
        {"Shutdown", [](E e) { return e.Shutdown(); }, "shutdown"},
        {"TaskComplete", [](E e) { return e.TaskComplete(); }, "taskcomplete"},
        {"UnitUpdate", [](E e) { return e.UnitUpdate(); }, "unitupdate"},
        {"WidgetUpdate", [](E e) { return e.WidgetUpdate(); },
         "ui/widgetupdate"},
        {"WorkflowAccountUpdate", [](E e) { return e.WorkflowAccountUpdate(); },
         "ui/workflowupdate/account"},
    };
}

auto arbitrary(const Endpoints& e) -> std::vector<std::string>
{
    return {
        std::string{e.BlockchainNetworkPull()},
        std::string{e.BlockchainNetworkRouter()},
        std::string{e.ProcessPushNotification()},
        std::string{e.PushNotification()}};
}

// The counter value of an arbitrary name: "inproc://lumvex/arbitrary/N".
auto number(std::string_view name) -> long
{
    constexpr auto prefix = std::string_view{"inproc://lumvex/arbitrary/"};
    EXPECT_EQ(name.substr(0, prefix.size()), prefix) << name;

    return std::stol(std::string{name.substr(prefix.size())});
}

class SessionEndpoints : public ::testing::Test
{
protected:
    test::FakeSession session_{};

    auto make(int instance) const
    {
        return lumvex::factory::EndpointsAPI(session_.Context(), instance);
    }
};

TEST_F(SessionEndpoints, EveryFixedNameIsInstancePathVersion)
{
    for (const auto instance : {0, 2, 7}) {
        const auto endpoints = make(instance);
        ASSERT_TRUE(endpoints);

        for (const auto& [name, get, path] : fixed()) {
            const auto expected = "inproc://lumvex/" +
                                  std::to_string(instance) + "/" +
                                  std::string{path} + "/1";
            EXPECT_EQ(get(*endpoints), expected) << name;
        }
    }

    EXPECT_EQ(make(0)->AccountUpdate(), "inproc://lumvex/0/accountupdate/1");
}

TEST_F(SessionEndpoints, TwoSessionsShareNoNameButTheProcessWideOnes)
{
    const auto zero = make(0);
    const auto two = make(2);
    auto names = std::set<std::string>{};

    for (const auto* endpoints : {zero.get(), two.get()}) {
        for (const auto& entry : fixed()) {
            EXPECT_TRUE(names.emplace(entry.get_(*endpoints)).second)
                << entry.name_;
        }

        for (const auto& name : arbitrary(*endpoints)) {
            EXPECT_TRUE(names.emplace(name).second) << name;
        }
    }

    EXPECT_EQ(names.size(), 2u * (fixed().size() + 4u));
}

TEST_F(SessionEndpoints, ProcessWideNamesCarryInstanceMinusOne)
{
    const auto cases = std::vector<std::pair<const std::string*, std::string>>{
        {&Endpoints::Asio(), "inproc://lumvex/-1/asio/1"},
        {&Endpoints::ContextShutdown(), "inproc://lumvex/-1/shutdown/1"},
        {&Endpoints::LogBackend(), "inproc://lumvex/-1/logsink/1"},
        {&Endpoints::RPCEventCollector(),
         "inproc://lumvex/-1/rpc/push/internal/1"},
        {&Endpoints::RPCPushNotifications(), "inproc://lumvex/-1/rpc/push/1"},
        {&Endpoints::SessionStarted(), "inproc://lumvex/-1/session_started/1"},
    };

    for (const auto& [got, expected] : cases) { EXPECT_EQ(*got, expected); }

    // Built once: every call gives the same text.
    EXPECT_EQ(&Endpoints::SessionStarted(), &Endpoints::SessionStarted());
}

TEST_F(SessionEndpoints, TwoObjectsDrawEightConsecutiveArbitraryNames)
{
    const auto before = number(lumvex::network::zeromq::MakeArbitraryInproc());
    const auto first = make(0);
    const auto second = make(2);
    auto drawn = std::vector<long>{};

    for (const auto* endpoints : {first.get(), second.get()}) {
        for (const auto& name : arbitrary(*endpoints)) {
            drawn.emplace_back(number(name));
        }
    }

    // Pull, router, process push notification, push notification.
    const auto expected =
        std::vector<long>{before + 1, before + 2, before + 3, before + 4,
                          before + 5, before + 6, before + 7, before + 8};
    EXPECT_EQ(drawn, expected);
}

TEST_F(SessionEndpoints, NymAndThreadNamesAreMadeOnceEach)
{
    const auto endpoints = make(0);
    const auto& factory = session_.ContextFactory();
    const auto alice = factory.NymIDFromPreimage(std::string_view{"alice"});
    const auto bob = factory.NymIDFromPreimage(std::string_view{"bob"});

    const auto a = endpoints->BlockchainTransactions(alice);
    EXPECT_EQ(
        a, "inproc://lumvex/0/blockchain/transactionsby_nym/" +
               alice.AsBase58(session_.Context()) + "/1");
    EXPECT_EQ(endpoints->BlockchainTransactions(alice).data(), a.data());
    EXPECT_NE(endpoints->BlockchainTransactions(bob), a);

    const auto t = endpoints->ThreadUpdate("thread one");
    EXPECT_EQ(t, "inproc://lumvex/0/threadupdate/1/thread one");
    EXPECT_EQ(endpoints->ThreadUpdate("thread one").data(), t.data());
    EXPECT_NE(endpoints->ThreadUpdate("thread two"), t);
}

TEST_F(SessionEndpoints, ChainNamesEndInThePrintedNameForDefinedChainsOnly)
{
    const auto endpoints = make(0);
    constexpr auto prefix =
        std::string_view{"inproc://lumvex/0/internal/lvdht/blockchain/1/"};
    auto names = std::set<std::string>{};

    for (const auto chain : blockchain::defined_chains()) {
        const auto printed =
            contract::print(blockchain::blockchain_to_unit(chain));
        const auto name = std::string{endpoints->LVDHTBlockchain(chain)};

        EXPECT_FALSE(printed.empty()) << static_cast<std::uint32_t>(chain);
        EXPECT_NE(printed, "unknown") << static_cast<std::uint32_t>(chain);
        EXPECT_EQ(name, std::string{prefix} + std::string{printed});
        EXPECT_TRUE(names.emplace(name).second) << name;
    }

    EXPECT_EQ(names.size(), blockchain::defined_chains().size());

    // Known answers: the names carry the chain's words, not its number.
    struct Known
    {
        blockchain::Type chain_;
        std::string_view name_;
    };

    for (const auto& [chain, printed] : {
             Known{blockchain::Type::Bitcoin, "Bitcoin"},
             Known{blockchain::Type::Bitcoin_testnet3, "Bitcoin (testnet3)"},
             Known{
                 blockchain::Type::BitcoinCash_testnet4,
                 "Bitcoin Cash (testnet4)"},
             Known{blockchain::Type::PKT, "PKT"},
             Known{blockchain::Type::PKT_testnet, "PKT (testnet)"},
             Known{blockchain::Type::eCash_testnet3, "eCash (testnet3)"},
         }) {
        EXPECT_EQ(
            endpoints->LVDHTBlockchain(chain),
            std::string{prefix} + std::string{printed});
    }

    EXPECT_THROW(
        (void)endpoints->LVDHTBlockchain(blockchain::Type::UnknownBlockchain),
        std::out_of_range);
}
}  // namespace
