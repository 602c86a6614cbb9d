// The chain node over its shared state: what it forwards, what needs the
// client session, its own pointer and its shutdown.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#define LUMVEX_TEST_FAKE_CLIENT
#include "FakeSession.hpp"
#include "lumvex/blockchain/Block.hpp"
#include "lumvex/blockchain/Node.hpp"
#include "lumvex/blockchain/Transaction.hpp"
#include "lumvex/blockchain/block/Position.hpp"
#include "lumvex/blockchain/node/Config.hpp"
#include "lumvex/blockchain/node/Endpoints.hpp"
#include "lumvex/blockchain/node/Oracles.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/blockchain/node/manager/NodePrivate.hpp"
#include "lumvex/v2/blockchain/node/manager/Shared.hpp"
#include "lumvex/v2/blockchain/params/functions/Functions.hpp"

namespace lumvex::blockchain
{
namespace
{
// Oracles that count the jobs asked of them.
class Jobs final
    : public node::internal::HeaderOracle
    , public node::internal::FilterOracle
    , public node::internal::BlockOracle
{
public:
    std::vector<std::string>& calls_;

    auto GetJob(const util::Logger&) const noexcept -> node::job::Header final
    {
        calls_.emplace_back("header job");

        return {};
    }
    auto GetCfheaderWork(filter::gcs::Type, util::alloc::Strategy)
        const noexcept -> node::job::Cfheader final
    {
        calls_.emplace_back("filter header job");

        return {};
    }
    auto GetCfilterWork(filter::gcs::Type, util::alloc::Strategy) const noexcept
        -> node::job::Cfilter final
    {
        calls_.emplace_back("filter job");

        return {};
    }
    auto GetWork(const util::Logger&) const noexcept -> node::job::Block final
    {
        calls_.emplace_back("block job");

        return node::job::Block{};
    }

    explicit Jobs(std::vector<std::string>& calls)
        : calls_(calls)
    {
    }
};

// The shared state of a UnitTest node that records what reaches it and
// answers with values of its own.
class Recording final : public node::Shared
{
public:
    mutable std::vector<std::string> calls_{};
    mutable std::vector<const api::Session*> sessions_{};
    const node::Endpoints endpoints_{"inproc://a node's shutdown"};
    node::HeaderOracle header_{std::make_unique<Jobs>(calls_)};
    node::FilterOracle filter_{std::make_unique<Jobs>(calls_)};
    node::BlockOracle block_{std::make_unique<Jobs>(calls_)};
    // What Init was given; the state never keeps its node alive.
    std::weak_ptr<internal::Node> initialised_with_{};
    std::weak_ptr<node::Shared> itself_{};

    auto AddBlock(
        const api::Session& session,
        const blockchain::Block&,
        util::alloc::Strategy) const noexcept -> bool final
    {
        return record("AddBlock", session);
    }
    auto AddPeer(const network::blockchain::Address&) const noexcept
        -> bool final
    {
        return record("AddPeer");
    }
    auto BestChain() const noexcept -> block::Position final
    {
        return block::Position{7, block::Hash{}};
    }
    auto BlockOracle() const noexcept -> const node::BlockOracle& final
    {
        return block_;
    }
    auto BlockOracle() noexcept -> node::BlockOracle& final { return block_; }
    auto BroadcastLocalTransaction(
        const api::Session& session,
        const blockchain::Transaction&,
        bool) const noexcept -> bool final
    {
        return record("BroadcastLocalTransaction", session);
    }
    auto Endpoints() const noexcept -> const node::Endpoints& final
    {
        return endpoints_;
    }
    auto FeeRate() const noexcept -> base::Amount final
    {
        return base::Amount{1234};
    }
    auto FilterOracle() const noexcept -> const node::FilterOracle& final
    {
        return filter_;
    }
    auto FilterOracle() noexcept -> node::FilterOracle& final
    {
        return filter_;
    }
    auto GetTransactions() const noexcept -> Txids final { return Txids(2u); }
    auto GetTransactions(const base::identifier::Nym&) const noexcept
        -> Txids final
    {
        return Txids(3u);
    }
    auto HeaderOracle() const noexcept -> const node::HeaderOracle& final
    {
        return header_;
    }
    auto HeaderOracle() noexcept -> node::HeaderOracle& final
    {
        return header_;
    }
    auto Listen(const network::blockchain::Address&) const noexcept
        -> bool final
    {
        return record("Listen");
    }
    auto PropagateTransaction(
        const api::Session& session,
        const blockchain::Transaction&) const noexcept -> bool final
    {
        return record("PropagateTransaction", session);
    }
    auto ShuttingDown() const noexcept -> bool final { return true; }
    auto WaitForStartup() const noexcept -> void final
    {
        record("WaitForStartup");
    }

    auto Init(
        std::shared_ptr<const api::session::internal::Client> api,
        std::shared_ptr<internal::Node> node,
        std::shared_ptr<node::Shared> shared) noexcept -> void final
    {
        initialised_with_ = node;
        itself_ = shared;
        node::Shared::Init(std::move(api), std::move(node), std::move(shared));
        record("Init");
    }
    auto InitDB(util::alloc::Strategy) noexcept -> void final
    {
        record("InitDB");
    }
    auto Shutdown() noexcept -> void final { record("Shutdown"); }
    auto StartLVDHT() noexcept -> void final { record("StartLVDHT"); }
    auto StartMempool() noexcept -> void final { record("StartMempool"); }
    auto StartNode() noexcept -> void final { record("StartNode"); }
    auto StartPeerManager() noexcept -> void final
    {
        record("StartPeerManager");
    }
    auto StartWallet(util::alloc::Strategy) noexcept -> void final
    {
        record("StartWallet");
    }

    Recording()
        : node::Shared(Type::UnitTest, node::Config{Profile::server}, nullptr)
    {
    }

private:
    auto record(const char* call) const -> bool
    {
        calls_.emplace_back(call);

        return true;
    }
    auto record(const char* call, const api::Session& session) const -> bool
    {
        sessions_.emplace_back(&session);

        return record(call);
    }
};

class ChainNode : public ::testing::Test
{
protected:
    std::shared_ptr<test::FakeClient> client_{
        std::make_shared<test::FakeClient>()};
    std::shared_ptr<Recording> shared_{std::make_shared<Recording>()};
    std::shared_ptr<NodePrivate> node_{std::make_shared<NodePrivate>(
        client_,
        shared_,
        util::alloc::Default{})};
};

TEST_F(ChainNode, ForwardsToItsSharedState)
{
    const auto peer = network::blockchain::Address{};
    const auto& log = util::LogTrace();
    auto& node = *node_;
    const auto& constant = node;

    struct Case
    {
        const char* call_;
        std::function<void()> run_;
    };
    const auto cases = std::vector<Case>{
        {"AddBlock", [&] { EXPECT_TRUE(node.AddBlock(Block{}, {})); }},
        {"AddPeer", [&] { EXPECT_TRUE(node.AddPeer(peer)); }},
        {"BroadcastLocalTransaction",
         [&] { EXPECT_TRUE(node.BroadcastLocalTransaction(Transaction{}, true)); }},
        {"Listen", [&] { EXPECT_TRUE(node.Listen(peer)); }},
        {"PropagateTransaction",
         [&] { EXPECT_TRUE(node.PropagateTransaction(Transaction{})); }},
        {"WaitForStartup", [&] { node.WaitForStartup(); }},
        {"InitDB", [&] { node.InitDB({}); }},
        {"StartLVDHT", [&] { node.StartLVDHT(); }},
        {"StartMempool", [&] { node.StartMempool(); }},
        {"StartNode", [&] { node.StartNode(); }},
        {"StartPeerManager", [&] { node.StartPeerManager(); }},
        {"StartWallet", [&] { node.StartWallet({}); }},
        {"Shutdown", [&] { node.Shutdown(); }},
        {"header job", [&] { (void)node.GetBlockHeaderWork(log); }},
        {"block job", [&] { (void)constant.GetBlockWork(log); }},
        {"filter header job",
         [&] {
             (void)node.GetCfheaderWork(filter::gcs::Type::Basic_BIP158, {});
         }},
        {"filter job",
         [&] { (void)node.GetCfilterWork(filter::gcs::Type::ES, {}); }},
    };

    for (const auto& test : cases) {
        SCOPED_TRACE(test.call_);
        const auto before = shared_->calls_.size();
        test.run_();
        ASSERT_EQ(shared_->calls_.size(), before + 1u);
        EXPECT_EQ(shared_->calls_.back(), test.call_);
    }

    // What goes out on the session's behalf carries the client session.
    ASSERT_EQ(shared_->sessions_.size(), 3u);

    for (const auto* session : shared_->sessions_) {
        EXPECT_EQ(session, &client_->Self());
    }

    EXPECT_TRUE(node.IsValid());
    EXPECT_EQ(node.Chain(), Type::UnitTest);
    EXPECT_EQ(node.GetType(), Type::UnitTest);
    EXPECT_EQ(node.Profile(), Profile::server);
    EXPECT_EQ(node.GetConfig().profile_, Profile::server);
    EXPECT_EQ(node.BestChain().height_, 7);
    EXPECT_EQ(node.FeeRate(), base::Amount{1234});
    EXPECT_EQ(node.GetTransactions().size(), 2u);
    EXPECT_EQ(node.GetTransactions(base::identifier::Nym{}).size(), 3u);
    EXPECT_TRUE(node.ShuttingDown());
    EXPECT_EQ(&node.Endpoints(), &shared_->endpoints_);
    EXPECT_EQ(&constant.HeaderOracle(), &shared_->header_);
    EXPECT_EQ(&constant.FilterOracle(), &shared_->filter_);
    EXPECT_EQ(&constant.BlockOracle(), &shared_->block_);
    EXPECT_EQ(&node.HeaderOracle(), &shared_->header_);
    EXPECT_EQ(&node.FilterOracle(), &shared_->filter_);
    EXPECT_EQ(&node.BlockOracle(), &shared_->block_);
    EXPECT_EQ(&node.Mempool(), &node::Mempool::Blank());
    EXPECT_EQ(&node.Wallet(), &node::Wallet::Blank());
    EXPECT_EQ(node.Instance(), client_->Instance());
    EXPECT_EQ(node.Unit(), get_unit(client_->Self(), Type::UnitTest));
    EXPECT_FALSE(node.Unit().empty());
}

TEST_F(ChainNode, WithoutItsSessionItSendsNothing)
{
    auto built = 0;
    const auto builder = [&](const auto&, const auto&, auto&) {
        ++built;

        return std::shared_ptr<EventLoop>{};
    };
    node_->Init(client_, node_);
    const auto before = shared_->calls_.size();
    client_.reset();

    EXPECT_FALSE(node_->AddBlock(Block{}, {}));
    EXPECT_FALSE(node_->BroadcastLocalTransaction(Transaction{}, false));
    EXPECT_FALSE(node_->PropagateTransaction(Transaction{}));
    EXPECT_FALSE(node_->StartBlockchainEventLoop(builder, {}));
    EXPECT_EQ(built, 0);
    EXPECT_EQ(shared_->calls_.size(), before);
    // What needs no session still answers.
    EXPECT_EQ(node_->GetType(), Type::UnitTest);
    EXPECT_TRUE(node_->AddPeer(network::blockchain::Address{}));
}

TEST_F(ChainNode, InitGivesItsPointerToItselfAndToItsSharedState)
{
    testing::internal::CaptureStderr();
    EXPECT_EQ(node_->GetShared(), internal::Node::Null());
    const auto log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("initialization error"), std::string::npos) << log;

    node_->Init(client_, node_);
    EXPECT_EQ(shared_->initialised_with_.lock(), node_);
    EXPECT_EQ(shared_->itself_.lock(), shared_);
    EXPECT_EQ(node_->GetShared(), node_);
    EXPECT_EQ(node_->Self().GetType(), Type::UnitTest);
    EXPECT_TRUE(node_->Self().IsValid());

    // Nothing but its owner keeps it; going away it shuts its state down.
    const auto handle = node_->Self();
    const auto before = shared_->calls_.size();
    node_.reset();
    EXPECT_FALSE(handle.IsValid());
    EXPECT_EQ(handle.GetType(), Type::UnknownBlockchain);
    ASSERT_EQ(shared_->calls_.size(), before + 1u);
    EXPECT_EQ(shared_->calls_.back(), "Shutdown");
}

TEST_F(ChainNode, EventLoopsNeedAStartedNodeABuilderAndTheSessionsNetwork)
{
    auto built = 0;
    const auto builder = [&](const auto&, const auto&, auto&) {
        ++built;

        return std::shared_ptr<EventLoop>{};
    };

    struct Case
    {
        const char* name_;
        bool init_;
        EventLoopBuilder builder_;
        std::string_view line_;
    };
    const auto cases = std::vector<Case>{
        {"before Init", false, builder, "node not initialized"},
        {"no builder", true, {}, "invalid builder"},
        // The client's network is the null one.
        {"no asynchronous I/O", true, builder,
         "asynchronous I/O service is not running"},
    };

    for (const auto& test : cases) {
        SCOPED_TRACE(test.name_);

        if (test.init_) { node_->Init(client_, node_); }

        testing::internal::CaptureStderr();
        EXPECT_FALSE(node_->StartBlockchainEventLoop(test.builder_, {}));
        const auto log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find(test.line_), std::string::npos) << log;
    }

    EXPECT_EQ(built, 0);
}
}  // namespace
}  // namespace lumvex::blockchain
