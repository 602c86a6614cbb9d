#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <memory>
#include <memory_resource>
#include <string>
#include <utility>

#include "lumvex/blockchain/Block.hpp"
#include "lumvex/blockchain/Node.hpp"
#include "lumvex/blockchain/Transaction.hpp"
#include "lumvex/blockchain/block/Hash.hpp"
#include "lumvex/blockchain/block/Header.hpp"
#include "lumvex/blockchain/style/txo/Block.hpp"
#include "lumvex/blockchain/style/txo/Transaction.hpp"
#include "lumvex/blockchain/node/Oracles.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/blockchain/block/Block.internal.hpp"
#include "lumvex/v2/blockchain/block/Node.internal.hpp"
#include "lumvex/v2/blockchain/block/Transaction.internal.hpp"
#include "test/CountingResource.hpp"

namespace lumvex::blockchain
{
namespace
{
auto id_of(char first) -> transaction::Hash
{
    auto bytes = std::string(32u, '\0');
    bytes[0] = first;

    return transaction::Hash{bytes};
}

auto tx(char id, char hash, util::alloc::Default alloc = {}) -> Transaction
{
    return Transaction{
        util::pmr::construct<TransactionPrivate>(
            alloc, id_of(id), id_of(hash), alloc),
        alloc};
}

TEST(BlockchainHandles, DefaultTransactionIsBlank)
{
    const auto blank = Transaction{};

    EXPECT_FALSE(blank.IsValid());
    EXPECT_TRUE(blank.ID().IsNull());
    EXPECT_TRUE(blank.Hash().IsNull());
    EXPECT_EQ(&blank.AsTXO(), &style::txo::Transaction::Blank());
    EXPECT_FALSE(blank.AsTXO().IsGeneration());
    EXPECT_EQ(blank.AsTXO().Timestamp(), Time{});
    EXPECT_EQ(&Transaction::Null(), &Transaction::Blank());
    EXPECT_FALSE(blank.Internal().BlockPosition().has_value());
}

TEST(BlockchainHandles, DefaultBlockIsBlank)
{
    auto blank = Block{};

    EXPECT_FALSE(blank.IsValid());
    EXPECT_EQ(blank.Internal().size(), 0u);
    EXPECT_TRUE(blank.ID().IsNull());
    EXPECT_FALSE(blank.Header().IsValid());
    EXPECT_EQ(&blank.FindByID(id_of('a')), &Transaction::Null());
    EXPECT_EQ(&std::as_const(blank).FindByID(id_of('a')), &Transaction::Null());
    EXPECT_EQ(&blank.AsTXO(), &style::txo::Block::Blank());
    EXPECT_TRUE(blank.Internal().get().empty());
    EXPECT_EQ(
        &style::txo::internal::Block::Blank().AsTXOPublic().Internal(),
        &style::txo::internal::Block::Blank());

    auto moved = Block{std::move(blank)};
    EXPECT_FALSE(blank.IsValid());
    EXPECT_EQ(blank.Internal().size(), 0u);
}

TEST(BlockchainHandles, TransactionsCompareByTxidOnly)
{
    EXPECT_EQ(tx('a', 'b'), tx('a', 'c'));
    EXPECT_LT(tx('a', 'z'), tx('b', 'a'));
    EXPECT_EQ(tx('a', 'b').ID(), id_of('a'));
    EXPECT_EQ(tx('a', 'b').Hash(), id_of('b'));
}

TEST(BlockchainHandles, MovingATransactionOutAsTXOLeavesItBlank)
{
    auto source = tx('a', 'b');
    const auto* imp = &source.Internal();
    auto txo = std::move(source).AsTXO();

    EXPECT_EQ(&txo.Internal(), imp);
    EXPECT_EQ(txo.ID(), id_of('a'));
    EXPECT_TRUE(source.ID().IsNull());
    EXPECT_FALSE(source.IsValid());
    // Not a Bitcoin-family implementation: its txo answers are blank.
    EXPECT_FALSE(txo.IsGeneration());
}

TEST(BlockchainHandles, MoveAssignmentExchangesOnEqualResources)
{
    auto lhs = tx('a', 'a');
    auto rhs = tx('b', 'b');
    const auto* left = &lhs.Internal();
    const auto* right = &rhs.Internal();
    lhs = std::move(rhs);

    EXPECT_EQ(&lhs.Internal(), right);
    EXPECT_EQ(&rhs.Internal(), left);
}

TEST(BlockchainHandles, CopiesAcrossResourcesLiveOnTheTargetResource)
{
    auto resource = test::CountingResource{};

    {
        const auto original = tx('a', 'b');
        auto copy = Transaction{original, &resource};

        EXPECT_EQ(copy.get_allocator().resource(), &resource);
        EXPECT_EQ(copy.Internal().get_allocator().resource(), &resource);
        EXPECT_EQ(copy.ID(), id_of('a'));

        auto target = tx('c', 'c');
        target = std::move(copy);  // other resource: a copy
        EXPECT_EQ(target.ID(), id_of('a'));
        EXPECT_EQ(
            target.Internal().get_allocator().resource(),
            target.get_allocator().resource());

        auto block = Block{&resource};
        auto other = Block{};
        block.swap(other);
        EXPECT_EQ(block.Internal().get_allocator().resource(), &resource);
    }

    EXPECT_EQ(resource.live(), 0u);
    EXPECT_EQ(resource.mismatched_, 0u);
}

TEST(BlockchainHandles, ExpiredNodesAnswerAsTheNullNode)
{
    auto node = std::shared_ptr<internal::Node>{
        util::pmr::construct<internal::Node>(
            util::alloc::Default{}, util::alloc::Default{}),
        util::pmr::Deleter{}};
    const auto handle = Node{node};

    EXPECT_EQ(handle.Internal().get(), node.get());
    node.reset();

    EXPECT_FALSE(handle.IsValid());
    EXPECT_EQ(handle.GetType(), Type::UnknownBlockchain);
    EXPECT_EQ(handle.Internal(), internal::Node::Null());
    EXPECT_EQ(
        internal::Node::Null()->Instance(),
        std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(internal::Node::Null()->BestChain(), block::Position::Null());
    EXPECT_FALSE(Node::Blank().IsValid());
}

TEST(BlockchainHandles, TheNullNodeAnswersBlank)
{
    const auto& null = *internal::Node::Null();
    const auto peer = network::blockchain::Address{};

    EXPECT_FALSE(null.AddBlock(Block{}, {}));
    EXPECT_FALSE(null.AddPeer(peer));
    EXPECT_FALSE(null.Listen(peer));
    EXPECT_FALSE(null.BroadcastLocalTransaction(Transaction{}, true));
    EXPECT_FALSE(null.PropagateTransaction(Transaction{}));
    EXPECT_EQ(&null.GetConfig(), &node::Config::Blank());
    EXPECT_EQ(&null.Endpoints(), &node::Endpoints::Blank());
    EXPECT_EQ(&null.Mempool(), &node::Mempool::Blank());
    EXPECT_EQ(&null.Wallet(), &node::Wallet::Blank());
    EXPECT_EQ(null.Profile(), node::Config::Blank().profile_);
    EXPECT_EQ(null.FeeRate(), base::Amount{});
    EXPECT_TRUE(null.GetTransactions().empty());
    EXPECT_TRUE(null.GetTransactions(base::identifier::Nym{}).empty());
    EXPECT_EQ(null.GetShared(), internal::Node::Null());
}

TEST(BlockchainHandles, TheNullNodeHandsOutBlankOraclesAndJobs)
{
    auto& null = *internal::Node::Null();
    const auto& constant = null;
    auto resource = std::pmr::monotonic_buffer_resource{};
    const auto& log = util::LogTrace();

    EXPECT_EQ(&constant.HeaderOracle(), &node::HeaderOracle::Blank());
    EXPECT_EQ(&constant.FilterOracle(), &node::FilterOracle::Blank());
    EXPECT_EQ(&constant.BlockOracle(), &node::BlockOracle::Blank());
    EXPECT_EQ(&null.HeaderOracle(), &node::HeaderOracle::Blank());
    EXPECT_EQ(&null.FilterOracle(), &node::FilterOracle::Blank());
    EXPECT_EQ(&null.BlockOracle(), &node::BlockOracle::Blank());
    EXPECT_EQ(&null.Unit(), &base::identifier::UnitDefinition::Null());
    // Download jobs: default ones; the block job on the node's allocator.
    (void)null.GetBlockHeaderWork(log);
    (void)null.GetCfheaderWork(filter::gcs::Type::Basic_BIP158, {});
    (void)null.GetCfilterWork(filter::gcs::Type::ES, {});
    EXPECT_EQ(null.GetBlockWork(log).get_allocator(), null.get_allocator());
    EXPECT_EQ(
        node::BlockOracle::Blank().Internal().GetWork(log).get_allocator(),
        util::alloc::Default{});
    // Nothing is mined, started or run.
    EXPECT_FALSE(null.GenerateBlock(
                         block::Header{}, 1, {}, "memo", {},
                         std::chrono::seconds{60}, {&resource, &resource})
                     .has_value());
    auto built = 0;
    EXPECT_FALSE(null.StartBlockchainEventLoop(
        [&](const auto&, const auto&, auto&) {
            ++built;

            return std::shared_ptr<EventLoop>{};
        },
        {}));
    EXPECT_EQ(built, 0);
    null.InitDB({});
    null.StartLVDHT();
    null.StartMempool();
    null.StartNode();
    null.StartPeerManager();
    null.StartWallet({});
    null.Shutdown();
    EXPECT_FALSE(null.ShuttingDown());
}

// A node with oracles and a wallet of its own.
class OwnOracles final : public internal::Node
{
public:
    node::HeaderOracle header_{};
    node::Wallet wallet_{};

    auto HeaderOracle() noexcept -> node::HeaderOracle& final
    {
        return header_;
    }
    auto IsValid() const noexcept -> bool final { return true; }
    auto Wallet() const noexcept -> const node::Wallet& final
    {
        return wallet_;
    }

    OwnOracles()
        : util::pmr::Allocated(util::alloc::Default{})
        , internal::Node(util::alloc::Default{})
    {
    }
};

TEST(BlockchainHandles, WhatTheNodeHandleHandsOutKeepsTheNodeAlive)
{
    auto node = std::make_shared<OwnOracles>();
    const auto weak = std::weak_ptr<OwnOracles>{node};
    const auto handle = Node{node};
    auto oracle = handle.HeaderOracle();
    auto wallet = handle.Wallet();
    EXPECT_EQ(oracle.get(), &node->header_);
    EXPECT_EQ(wallet.get(), &node->wallet_);

    node.reset();
    // The handle itself does not keep it, but the two results do.
    EXPECT_FALSE(weak.expired());
    EXPECT_TRUE(handle.IsValid());
    oracle.reset();
    EXPECT_FALSE(weak.expired());
    wallet.reset();
    EXPECT_TRUE(weak.expired());

    // Once it is gone the handle hands out the null node's.
    EXPECT_FALSE(handle.IsValid());
    EXPECT_EQ(handle.HeaderOracle().get(), &node::HeaderOracle::Blank());
    EXPECT_EQ(handle.Wallet().get(), &node::Wallet::Blank());
}
}  // namespace
}  // namespace lumvex::blockchain
