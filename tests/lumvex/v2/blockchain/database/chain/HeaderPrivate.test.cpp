// A chain's header database: the genesis import, the header oracle's
// decisions applied to it, and what it answers afterwards, also after the
// environments were closed and opened again.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/blockchain/Block.hpp"
#include "lumvex/blockchain/node/Endpoints.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/blockchain/database/Common.hpp"
#include "lumvex/v2/blockchain/database/chain/Data.hpp"
#include "lumvex/v2/blockchain/params/ChainData.hpp"
#include "tests/lumvex/v2/blockchain/database/chain/Helpers.hpp"
#include "tests/lumvex/v2/blockchain/database/chain/Update.hpp"

namespace lumvex::blockchain::database
{
namespace
{
using Positions = std::vector<block::Position>;

class ChainHeaders : public ::testing::Test
{
protected:
    static constexpr auto chain_ = Type::UnitTest;

    test::FakeSession session_{};
    const api::Session& api_{session_.Self()};
    const api::session::internal::Factory& factory_{session_.SessionFactory()};
    test::ChainStorage storage_{session_};
    std::unique_ptr<Data> data_{};
    const block::Header genesis_{
        params::get(chain_).GenesisBlock(api_).Header()};

    auto headers() const -> const HeaderPrivate& { return data_->Headers(); }

    // Closes both environments, then opens them again.
    auto reopen() -> void
    {
        data_.reset();
        storage_.Reopen();
        open();
    }

    auto open() -> void
    {
        data_ = std::make_unique<Data>(
            api_, node::Endpoints::Blank(), storage_.Common(), chain_,
            filter::gcs::Type::Basic_BIP158, util::alloc::Default{});
        headers().Init(util::LogTrace(), "test", api_, {});
    }

    auto apply(const node::headeroracle::Update& update) const -> bool
    {
        return headers().Apply(util::LogTrace(), "test", update, {});
    }

    // n headers on parent, each the next one's parent.
    auto branch(const block::Header& parent, int n, char salt = 0) const
        -> std::vector<block::Header>
    {
        auto out = std::vector<block::Header>{};

        for (auto i = 0; i < n; ++i) {
            out.emplace_back(test::unit_test_header(
                factory_, out.empty() ? parent : out.back(), salt));
        }

        return out;
    }

    auto extend(const std::vector<block::Header>& chain) const -> bool
    {
        auto update = test::TestUpdate{};

        for (const auto& header : chain) { update.Extend(api_, header); }

        return apply(update);
    }

    auto best_chain() const -> Positions
    {
        const auto out = headers().BestChain({});

        return {out.begin(), out.end()};
    }

    void SetUp() override { open(); }
};

TEST_F(ChainHeaders, AFreshChainHoldsOnlyItsGenesisHeader)
{
    for (auto pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);

        EXPECT_EQ(best_chain(), Positions{genesis_.Position()});
        EXPECT_EQ(headers().CurrentBest({}).Hash(), genesis_.Hash());
        const auto recent = headers().RecentPositions({});
        EXPECT_EQ(
            Positions(recent.begin(), recent.end()),
            Positions{genesis_.Position()});
        EXPECT_EQ(headers().CurrentCheckpoint(), block::Position::Null());
        EXPECT_TRUE(headers().SiblingHashes({}).empty());
        EXPECT_TRUE(headers().DisconnectedHashes({}).empty());
        EXPECT_TRUE(headers().HeaderExists(genesis_.Hash()));

        // A second start finds the genesis header and writes nothing.
        headers().Init(util::LogTrace(), "test", api_, {});
    }
}

TEST_F(ChainHeaders, AppliedDecisionsSurviveClosingAndOpening)
{
    const auto main = branch(genesis_, 10);
    const auto side = branch(main[3], 2, 's');
    const auto orphans = branch(side[1], 3, 'o');
    auto update = test::TestUpdate{};

    for (const auto& header : main) { update.Extend(api_, header); }

    update.checkpoint_ = main[4].Position();
    update.headers_.Add(api_, side[0]);
    update.headers_.Add(api_, side[1]);
    update.new_siblings_ = {side[0].Hash(), side[1].Hash()};
    // Two children of one unknown parent are both kept.
    update.disconnected_ = {
        {orphans[0].Hash(), orphans[1].Hash()},
        {orphans[0].Hash(), orphans[2].Hash()}};
    ASSERT_TRUE(apply(update));

    const auto expected = [&] {
        auto out = Positions{genesis_.Position()};

        for (const auto& header : main) { out.emplace_back(header.Position()); }

        return out;
    }();

    for (auto pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);

        EXPECT_EQ(best_chain(), expected);
        EXPECT_EQ(headers().CurrentBest({}).Hash(), main.back().Hash());
        EXPECT_EQ(headers().CurrentCheckpoint(), main[4].Position());
        const auto siblings = headers().SiblingHashes({});
        EXPECT_EQ(
            std::set<block::Hash>(siblings.begin(), siblings.end()),
            (std::set<block::Hash>{side[0].Hash(), side[1].Hash()}));
        const auto disconnected = headers().DisconnectedHashes({});
        EXPECT_EQ(
            (std::multimap<block::Hash, block::Hash>(
                disconnected.begin(), disconnected.end())),
            (std::multimap<block::Hash, block::Hash>{
                {orphans[0].Hash(), orphans[1].Hash()},
                {orphans[0].Hash(), orphans[2].Hash()}}));

        for (const auto& header : main) {
            EXPECT_TRUE(headers().HeaderExists(header.Hash()));
            const auto loaded = headers().LoadHeader(header.Hash(), {});
            EXPECT_EQ(loaded.Hash(), header.Hash());
            EXPECT_EQ(loaded.Height(), header.Height());
            EXPECT_EQ(loaded.ParentHash(), header.ParentHash());
        }

        EXPECT_EQ(
            headers().LoadHeader(side[1].Hash(), {}).Height(),
            main[3].Height() + 2);
        reopen();
    }

    // Connecting one orphan forgets only that pair; removing a sibling
    // forgets only that one.
    auto next = test::TestUpdate{};
    next.connected_ = {{orphans[0].Hash(), orphans[1].Hash()}};
    next.removed_siblings_ = {side[0].Hash()};
    next.tip_.emplace(main.back());
    ASSERT_TRUE(apply(next));
    const auto disconnected = headers().DisconnectedHashes({});
    ASSERT_EQ(disconnected.size(), 1u);
    EXPECT_EQ(disconnected.begin()->second, orphans[2].Hash());
    const auto siblings = headers().SiblingHashes({});
    EXPECT_EQ(
        std::vector<block::Hash>(siblings.begin(), siblings.end()),
        std::vector<block::Hash>{side[1].Hash()});
    // An update without a checkpoint leaves it alone.
    EXPECT_EQ(headers().CurrentCheckpoint(), main[4].Position());
}

TEST_F(ChainHeaders, AReorganisationReplacesTheBranchAboveTheFork)
{
    const auto old = branch(genesis_, 6);
    ASSERT_TRUE(extend(old));
    // Fork at height 2: the new branch is shorter than the old one.
    const auto fresh = branch(old[1], 3, 'n');
    auto update = test::TestUpdate{};

    for (auto i = std::size_t{2}; i < old.size(); ++i) {
        update.rewind_.emplace_back(old[i].Position());
    }

    for (const auto& header : fresh) { update.Extend(api_, header); }

    update.new_siblings_ = {old[2].Hash()};
    ASSERT_TRUE(apply(update));

    auto expected =
        Positions{genesis_.Position(), old[0].Position(), old[1].Position()};

    for (const auto& header : fresh) {
        expected.emplace_back(header.Position());
    }

    EXPECT_EQ(best_chain(), expected);
    EXPECT_EQ(headers().CurrentBest({}).Hash(), fresh.back().Hash());
    EXPECT_EQ(headers().BestBlock(5), fresh.back().Hash());
    EXPECT_THROW(headers().BestBlock(6), std::runtime_error);
}

TEST_F(ChainHeaders, ARefusedDecisionChangesNothingInTheChainsTables)
{
    const auto main = branch(genesis_, 3);
    ASSERT_TRUE(extend(main));
    const auto more = branch(main.back(), 2);
    const auto stranger = branch(genesis_, 1, 'x');
    const auto side = branch(genesis_, 1, 'y');
    using Change = std::function<void(test::TestUpdate&)>;
    const auto cases = std::map<std::string, Change>{
        {"rewinds a height without a row",
         [&](auto& u) {
             u.rewind_ = {block::Position{9, main[0].Hash()}};
         }},
        {"connects a pair not stored",
         [&](auto& u) {
             u.connected_ = {{main[0].Hash(), stranger[0].Hash()}};
         }},
        {"removes a sibling not stored",
         [&](auto& u) { u.removed_siblings_ = {stranger[0].Hash()}; }},
        {"has no tip", [&](auto& u) { u.tip_.reset(); }},
    };
    const auto before = best_chain();

    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        auto update = test::TestUpdate{};

        for (const auto& header : more) { update.Extend(api_, header); }

        update.checkpoint_ = more[0].Position();
        update.new_siblings_ = {side[0].Hash()};
        change(update);

        EXPECT_FALSE(apply(update));
        EXPECT_EQ(best_chain(), before);
        EXPECT_EQ(headers().CurrentBest({}).Hash(), main.back().Hash());
        EXPECT_EQ(headers().CurrentCheckpoint(), block::Position::Null());
        EXPECT_TRUE(headers().SiblingHashes({}).empty());
        // The shared records committed first stay; this chain's metadata
        // does not, so the header is not this chain's.
        EXPECT_TRUE(storage_.Common().BlockHeaderExists(more[0].Hash()));
        EXPECT_FALSE(headers().HeaderExists(more[0].Hash()));
    }
}

TEST_F(ChainHeaders, RecentPositionsThinOutDownwardsFromTheTip)
{
    const auto main = branch(genesis_, 10);
    const auto cases = std::vector<std::pair<int, std::vector<block::Height>>>{
        {1, {1, 0}},
        {2, {2, 1}},
        {10, {10, 9, 7, 3}},
    };

    for (const auto& [tip, heights] : cases) {
        SCOPED_TRACE(tip);
        auto update = test::TestUpdate{};
        const auto current = headers().CurrentBest({}).Height();

        for (auto h = current + 1; h <= tip; ++h) {
            update.Extend(api_, main[static_cast<std::size_t>(h - 1)]);
        }

        ASSERT_TRUE(apply(update));
        auto expected = Positions{};

        for (const auto h : heights) {
            expected.emplace_back(
                0 == h ? genesis_.Position()
                       : main[static_cast<std::size_t>(h - 1)].Position());
        }

        const auto recent = headers().RecentPositions({});
        EXPECT_EQ(Positions(recent.begin(), recent.end()), expected);
    }
}

TEST_F(ChainHeaders, QueriesOutsideTheChainFailWithTheirReason)
{
    const auto main = branch(genesis_, 2);
    ASSERT_TRUE(extend(main));
    const auto stranger = branch(genesis_, 1, 'x');
    const auto hex = stranger[0].Hash().AsHex();

    const auto message = [](const std::function<void()>& call) {
        try {
            call();
        } catch (const std::exception& e) {
            return std::string{e.what()};
        }

        return std::string{"no error"};
    };

    EXPECT_EQ(
        message([&] { (void)headers().BestBlock(-1); }), "invalid height: -1");
    EXPECT_EQ(
        message([&] { (void)headers().BestBlock(3); }),
        "best block hash for height 3 not recorded in database");
    EXPECT_EQ(
        message([&] { (void)headers().LoadHeader(stranger[0].Hash(), {}); }),
        "failed to load serialized block header " + hex);
    EXPECT_FALSE(headers().TryLoadHeader(stranger[0].Hash(), {}).IsValid());

    // A header another chain stored is not this chain's.
    auto other = test::Headers{};
    other.Add(api_, stranger[0]);
    const auto newer = other.New();
    storage_.Common().StoreBlockHeaders(
        util::LogTrace(), newer.hashes_, newer.records_, newer.network_, {});
    EXPECT_TRUE(storage_.Common().BlockHeaderExists(stranger[0].Hash()));
    EXPECT_FALSE(headers().HeaderExists(stranger[0].Hash()));
}

TEST_F(ChainHeaders, ABestChainWithAGapOrWithoutGenesisIsRefused)
{
    const auto main = branch(genesis_, 3);
    ASSERT_TRUE(extend(main));
    const auto cases = std::vector<std::pair<block::Position, std::string>>{
        {main[1].Position(), "best chain is not contiguous"},
        {genesis_.Position(),
         "best chain does not begin with genesis position"},
    };

    for (const auto& [rewound, text] : cases) {
        SCOPED_TRACE(text);
        auto update = test::TestUpdate{};
        update.rewind_ = {rewound};
        update.tip_.emplace(main.back());
        ASSERT_TRUE(apply(update));

        try {
            (void)headers().BestChain({});
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string{e.what()}, text);
        }
    }
}

TEST_F(ChainHeaders, CheckpointRunsAppendToTheBestChain)
{
    const auto main = branch(genesis_, 4);
    auto run = test::TestCheckpoints{};

    for (const auto& header : main) { run.Extend(api_, header); }

    ASSERT_TRUE(headers().Apply(util::LogTrace(), "test", run, {}));
    EXPECT_EQ(best_chain().size(), 5u);
    EXPECT_EQ(headers().CurrentBest({}).Hash(), main.back().Hash());
    EXPECT_EQ(headers().CurrentCheckpoint(), block::Position::Null());

    // A run with nothing new only rewrites the best height.
    auto empty = test::TestCheckpoints{};
    empty.tip_ = main[1];
    ASSERT_TRUE(headers().Apply(util::LogTrace(), "test", empty, {}));
    EXPECT_EQ(headers().CurrentBest({}).Hash(), main[1].Hash());
}
}  // namespace
}  // namespace lumvex::blockchain::database
