// Blocks mined by the node of Bitcoin-family chains on a given header, and
// the node its maker builds.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#define LUMVEX_TEST_FAKE_CLIENT
#include "FakeSession.hpp"
#include "lumvex/blockchain/Block.hpp"
#include "lumvex/blockchain/Transaction.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/block/Header.hpp"
#include "lumvex/blockchain/node/Config.hpp"
#include "lumvex/blockchain/style/txo/Script.hpp"
#include "lumvex/blockchain/style/txo/Transaction.hpp"
#include "lumvex/blockchain/style/txo/block/Header.hpp"
#include "lumvex/blockchain/style/txo/transaction/Output.hpp"
#include "lumvex/v2/blockchain/block/Block.internal.hpp"
#include "lumvex/v2/blockchain/block/Transaction.internal.hpp"
#include "lumvex/v2/blockchain/node/manager/Shared.hpp"
#include "lumvex/v2/blockchain/params/functions/Functions.hpp"
#include "lumvex/v2/blockchain/style/txo/block/HeaderPrivate.hpp"
#include "lumvex/v2/blockchain/style/txo/node/NodePrivate.hpp"
#include "lumvex/v2/blockchain/style/txo/transaction/tx/TransactionPrivate.hpp"
#include "lumvex/v2/util/Singleton.internal.hpp"
#include "test/Hex.hpp"

namespace lumvex::blockchain::style::txo
{
namespace
{
using namespace std::literals;
using Output = blockchain::internal::Node::GenerationOutput;

// The shared state of a UnitTest node whose acceptance of blocks the test
// decides; it keeps every block it is offered.
class OwnChain final : public node::Shared
{
public:
    bool accept_{true};
    // The blocks offered, and the sessions they came with.
    mutable std::vector<blockchain::block::Hash> offered_{};
    mutable std::vector<const api::Session*> sessions_{};

    auto AddBlock(
        const api::Session& session,
        const blockchain::Block& block,
        util::alloc::Strategy) const noexcept -> bool final
    {
        offered_.emplace_back(block.ID());
        sessions_.emplace_back(&session);

        return accept_;
    }
    auto Chain() const noexcept -> Type final { return Type::UnitTest; }
};

// Bitcoin's first block header: its target is far beyond one nonce.
constexpr auto hard_header_ =
    "0100000000000000000000000000000000000000000000000000000000000000000000"
    "003ba3edfd7a7b12b27ac72c3e67768f617fc81bc3888a51323a9fb8aa4b1e5e4a29ab"
    "5f49ffff001d1dac2b7c"sv;

class GenerateBlock : public ::testing::Test
{
protected:
    std::shared_ptr<test::FakeClient> client_{
        std::make_shared<test::FakeClient>()};
    const api::Crypto& crypto_{client_->Session().Context()};
    std::shared_ptr<OwnChain> chain_{std::make_shared<OwnChain>()};
    std::shared_ptr<NodePrivate> node_{
        std::make_shared<NodePrivate>(client_, chain_, util::alloc::Default{})};

    // A pay-to-public-key-hash script of the key hash made of byte.
    auto script(char byte) const -> Script
    {
        const auto bytes =
            "\x76\xa9\x14"s + std::string(20u, byte) + "\x88\xac";

        return factory::BitcoinScript(
            Type::UnitTest, bytes, script::Position::Output, false, false, {});
    }
    // A header at the chain's least difficulty.
    auto easy(blockchain::block::Height height) const
        -> blockchain::block::Header
    {
        return blockchain::block::Header{
            factory::BitcoinBlockHeader(
                crypto_, Type::UnitTest, merkle::Hash{},
                blockchain::block::Hash{}, height, {}),
            {}};
    }
    static auto serialized(const Script& script) -> std::string
    {
        auto out = std::string{};
        EXPECT_TRUE(script.Serialize(util::writer(out)));

        return out;
    }
};

TEST_F(GenerateBlock, MinesOnThePreviousHeaderWithItsTargetAndVersion)
{
    const auto parent = easy(0);
    ASSERT_TRUE(parent.IsValid());
    const auto versioned = blockchain::block::Header{
        factory::BitcoinBlockHeader(
            crypto_, parent, 0x207fffffu, 0x20000000, merkle::Hash{}, {}, {}),
        {}};
    ASSERT_TRUE(versioned.IsValid());
    const auto further = blockchain::Transaction{
        factory::BitcoinTransaction(
            crypto_, Type::UnitTest, 1, {}, "another block's", 1, {}),
        {}};
    ASSERT_TRUE(further.IsValid());

    struct Case
    {
        const char* name_;
        blockchain::block::Header previous_;
        std::vector<blockchain::Transaction> others_;
        std::chrono::seconds limit_;
    };
    const auto cases = std::vector<Case>{
        {"first block", parent, {}, 60s},
        {"deep in the chain", easy(41), {}, 60s},
        {"own block version", versioned, {}, 60s},
        {"with a further transaction", parent, {further}, 60s},
        {"no limit the clock can count",
         parent,
         {},
         std::chrono::seconds::max()},
    };
    const auto outputs = std::vector<Output>{
        {base::Amount{5000000000L}, script('\x11'), {}},
        {base::Amount{7}, script('\x22'), {}},
    };

    for (const auto& test : cases) {
        SCOPED_TRACE(test.name_);
        const auto& previous = test.previous_;
        const auto offered = chain_->offered_.size();
        const auto block = node_->GenerateBlock(
            previous, 2, outputs, "mined by a test", test.others_, test.limit_,
            {});
        ASSERT_TRUE(block.has_value());
        ASSERT_TRUE(block->IsValid());

        const auto& header = block->Header();
        EXPECT_EQ(header.Height(), previous.Height() + 1);
        EXPECT_EQ(header.ParentHash(), previous.Hash());
        EXPECT_EQ(header.AsTXO().NBits(), previous.AsTXO().NBits());
        EXPECT_EQ(header.AsTXO().Version(), previous.AsTXO().Version());
        EXPECT_TRUE(header.Valid(crypto_));

        const auto txs = block->Internal().get();
        ASSERT_EQ(txs.size(), 1u + test.others_.size());
        const auto& generation = txs[0].Internal().AsTXO();
        EXPECT_TRUE(generation.IsGeneration());
        EXPECT_EQ(generation.Version(), 2);
        ASSERT_EQ(generation.Outputs().size(), outputs.size());

        for (auto i = 0u; i < outputs.size(); ++i) {
            const auto& out = generation.Outputs()[i];
            EXPECT_EQ(out.Value(), std::get<0>(outputs[i]));
            EXPECT_EQ(
                serialized(out.Script()), serialized(std::get<1>(outputs[i])));
        }

        for (auto i = 0u; i < test.others_.size(); ++i) {
            EXPECT_EQ(txs[i + 1u].ID(), test.others_[i].ID());
        }

        // The node's own chain got exactly this block, with the session.
        ASSERT_EQ(chain_->offered_.size(), offered + 1u);
        EXPECT_EQ(chain_->offered_.back(), block->ID());
        EXPECT_EQ(chain_->sessions_.back(), &client_->Self());
    }
}

TEST_F(GenerateBlock, FailuresGiveNothingAndSayWhy)
{
    const auto hard = blockchain::block::Header{
        factory::BitcoinBlockHeader(
            crypto_, Type::UnitTest, test::UnhexString(hard_header_), {}),
        {}};
    ASSERT_TRUE(hard.IsValid());
    ASSERT_EQ(hard.AsTXO().NBits(), 0x1d00ffffu);
    const auto pays =
        std::vector<Output>{{base::Amount{50}, script('\x11'), {}}};
    const auto blank_script =
        std::vector<Output>{{base::Amount{50}, Script{}, {}}};

    struct Case
    {
        const char* name_;
        blockchain::block::Header previous_;
        std::vector<Output> outputs_;
        bool accept_;
        std::chrono::seconds limit_;
        std::string_view line_;
        std::size_t offered_;
    };
    const auto cases = std::vector<Case>{
        {"no time to search", hard, pays, true, 0s,
         "failed to generate block proof of work", 0u},
        {"blank ancestor", blockchain::block::Header{}, pays, true, 60s,
         "invalid ancestor transaction", 0u},
        {"output script not valid", easy(0), blank_script, true, 60s,
         "failed to construct generation transaction", 0u},
        {"refused by the node's chain", easy(0), pays, false, 60s,
         "failed to add generated block", 1u},
    };

    for (const auto& test : cases) {
        SCOPED_TRACE(test.name_);
        chain_->accept_ = test.accept_;
        chain_->offered_.clear();
        testing::internal::CaptureStderr();
        const auto block = node_->GenerateBlock(
            test.previous_, 1, test.outputs_, "memo", {}, test.limit_, {});
        const auto log = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(block.has_value());
        EXPECT_NE(log.find(test.line_), std::string::npos) << log;
        EXPECT_EQ(chain_->offered_.size(), test.offered_);
    }
}

TEST_F(GenerateBlock, NothingOnceTheSessionIsGone)
{
    const auto outputs =
        std::vector<Output>{{base::Amount{50}, script('\x11'), {}}};
    const auto previous = easy(0);
    client_.reset();
    testing::internal::CaptureStderr();
    const auto block =
        node_->GenerateBlock(previous, 1, outputs, "memo", {}, 60s, {});
    const auto log = testing::internal::GetCapturedStderr();

    EXPECT_FALSE(block.has_value());
    EXPECT_NE(log.find("shutting down"), std::string::npos) << log;
    EXPECT_TRUE(chain_->offered_.empty());
}

TEST(BlockchainNodeStyleTXO, BuildsTheNodeOfTheChainForTheSession)
{
    auto client = std::make_shared<test::FakeClient>();
    const auto config = node::Config{Profile::server};
    const auto singleton = util::Singleton::Factory();

    {
        auto node = factory::BlockchainNodeStyleTXO(
            client, Type::UnitTest, config, singleton, {});
        ASSERT_TRUE(node);
        EXPECT_TRUE(node->IsValid());
        EXPECT_EQ(node->GetType(), Type::UnitTest);
        EXPECT_EQ(node->Profile(), Profile::server);
        EXPECT_EQ(node->Instance(), client->Instance());
        EXPECT_EQ(node->Unit(), get_unit(client->Self(), Type::UnitTest));
        EXPECT_NE(dynamic_cast<NodePrivate*>(node.get()), nullptr);

        // Self() needs Init with the owning pointer.
        node->Init(client, node);
        EXPECT_EQ(node->Self().GetType(), Type::UnitTest);
        EXPECT_EQ(node->GetShared(), node);
    }

    testing::internal::CaptureStderr();
    const auto none = factory::BlockchainNodeStyleTXO(
        nullptr, Type::UnitTest, config, singleton, {});
    const auto log = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(none);
    EXPECT_NE(log.find("missing client session"), std::string::npos) << log;
}
}  // namespace
}  // namespace lumvex::blockchain::style::txo
