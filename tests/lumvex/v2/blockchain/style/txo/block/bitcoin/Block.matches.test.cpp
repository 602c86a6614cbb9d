// What the wallet asks of a Bitcoin-family block while it scans: the
// filter elements of every transaction, sorted; the matches of its
// patterns; their confirmation; the wallet data of another copy; the dump.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/api/session/crypto/Blockchain.hpp"
#include "lumvex/blockchain/Block.hpp"
#include "lumvex/blockchain/Transaction.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/block/Hash.hpp"
#include "lumvex/blockchain/block/Header.hpp"
#include "lumvex/blockchain/block/Position.hpp"
#include "lumvex/blockchain/filter/Types.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/blockchain/block/Block.internal.hpp"
#include "lumvex/v2/blockchain/block/Transaction.internal.hpp"
#include "lumvex/v2/blockchain/style/txo/Match.hpp"
#include "lumvex/v2/blockchain/style/txo/Pattern.hpp"
#include "lumvex/v2/blockchain/style/txo/block/bitcoin/Block.factory.hpp"
#include "lumvex/v2/blockchain/style/txo/block/bitcoin/BlockPrivate.hpp"
#include "test/Hex.hpp"
#include "test/Vectors.hpp"
#include "tests/lumvex/v2/blockchain/style/txo/transaction/WalletScan.hpp"

namespace lumvex::blockchain::style::txo
{
namespace
{
using FilterType = filter::gcs::Type;
using Match = blockchain::block::Match;
using Matches = blockchain::block::Matches;
using Elements = blockchain::block::Elements;
using Scan = test::WalletScan;

// The blocks of the BIP-158 test vectors, as bytes.
auto vector_blocks() -> std::vector<std::string>
{
    const auto data = lumvex::test::LoadVectors("bip158/testnet-19.json");
    auto out = std::vector<std::string>{};

    for (const auto& row : lumvex::test::Rows(data)) {
        if (false == row.at(0).is_number()) { continue; }

        out.emplace_back(lumvex::test::UnhexString(row.at(2).get<std::string>()));
    }

    return out;
}

auto sorted(Elements elements) -> Elements
{
    std::sort(elements.begin(), elements.end(), blockchain::block::ElementLess{});

    return elements;
}

class BlockScan : public ::testing::Test
{
protected:
    test::FakeSession session_{};
    const api::Session& api_{session_.Self()};
    const api::Crypto& crypto_{session_.Context()};
    const Type chain_{Type::Bitcoin_testnet3};
    const std::vector<std::string> vectors_{vector_blocks()};
    Scan wallet_{};
    const api::session::crypto::Blockchain blockchain_{wallet_.crypto_};
    const util::Logger& log_{util::LogTrace()};

    BlockScan() { wallet_.crypto_->api_ = &crypto_; }

    auto parse(std::string_view bytes) -> blockchain::Block
    {
        return factory::BitcoinBlock(api_, chain_, bytes, {});
    }
    // A block of the given transactions under the header of a vector block.
    auto make(std::vector<blockchain::Transaction> txs) -> blockchain::Block
    {
        const auto parsed = parse(vectors_.front());
        EXPECT_TRUE(parsed.IsValid());
        auto ids = blockchain::BlockPrivate::TxidIndex{};
        auto hashes = blockchain::BlockPrivate::WtxidIndex{};
        auto list = blockchain::BlockPrivate::Transactions{};

        for (auto& tx : txs) {
            ids.emplace(tx.ID(), list.size());
            hashes.emplace(tx.Hash(), list.size());
            list.emplace_back(std::move(tx));
        }

        return blockchain::Block{
            factory::BitcoinBlock(
                chain_,
                parsed.Header(),
                std::move(ids),
                std::move(hashes),
                std::move(list),
                std::nullopt,
                {}),
            {}};
    }
    static auto imp(const blockchain::Block& block) -> const BlockPrivate&
    {
        return dynamic_cast<const BlockPrivate&>(block.Internal());
    }
    static auto imp(blockchain::Block& block) -> BlockPrivate&
    {
        return dynamic_cast<BlockPrivate&>(block.Internal());
    }
};

TEST_F(BlockScan, ElementsOfEveryTransactionComeBackSortedWithRepeats)
{
    ASSERT_FALSE(vectors_.empty());
    auto blocks = std::vector<blockchain::Block>{};

    for (const auto& bytes : vectors_) { blocks.emplace_back(parse(bytes)); }

    // The payment comes first, though its elements do not all sort first.
    blocks.emplace_back(make({wallet_.Payment(crypto_), wallet_.Foreign(crypto_)}));

    for (const auto type :
         {FilterType::ES, FilterType::Basic_BIP158, FilterType::Basic_BCHVariant}) {
        for (const auto& block : blocks) {
            SCOPED_TRACE(block.ID().AsHex());
            ASSERT_TRUE(block.IsValid());
            const auto out = imp(block).ExtractElements(type, {});
            auto each = blockchain::block::IndexedElements{};

            for (const auto& tx : block.Internal().get()) {
                tx.Internal().AsTXO().ExtractElements(type, each);
            }

            ASSERT_FALSE(out.elements_.empty());
            EXPECT_EQ(out.elements_, sorted(each.elements_));
            EXPECT_EQ(out.index_.size(), each.index_.size());

            if (FilterType::ES == type) {
                for (const auto& tx : block.Internal().get()) {
                    EXPECT_TRUE(out.index_.contains(
                        Scan::element(tx.ID().Bytes())));
                }
            }
        }
    }

    // Each payment output's whole script is an element of the basic filter.
    const auto basic =
        imp(blocks.back()).ExtractElements(FilterType::Basic_BIP158, {});
    const auto bob = Scan::element(Scan::p2pkh(wallet_.bob_hash_));
    EXPECT_EQ(std::count(basic.elements_.begin(), basic.elements_.end(), bob), 1);
}

TEST_F(BlockScan, MatchesOfEveryTransactionSortedWithoutRepeats)
{
    auto block = make({wallet_.Foreign(crypto_), wallet_.Payment(crypto_)});
    const auto& payment = block.Internal().get()[1];
    const auto txid = payment.ID();
    auto txos = wallet_.txos_;
    txos.emplace_back(txos.front());

    const auto found =
        imp(block).FindMatches(api_, FilterType::ES, txos, wallet_.elements_, log_, {});

    const auto spend = Match{
        txid,
        Outpoint{std::string_view{wallet_.spent_outpoint_}},
        Scan::index(wallet_.spent_)};
    EXPECT_EQ(found.inputs_, std::pmr::vector<Match>{spend});
    auto expected = std::pmr::vector<Match>{};

    for (const auto& [index, key] : {
             std::pair{0u, wallet_.bob_},
             std::pair{1u, wallet_.change_},
             std::pair{2u, wallet_.alice_p2pk_},
             std::pair{3u, wallet_.watched_}}) {
        expected.emplace_back(txid, Outpoint{txid, index}, Scan::index(key));
    }

    EXPECT_EQ(found.outputs_, expected);

    struct Case {
        const char* name_;
        blockchain::block::Patterns txos_;
        blockchain::block::Patterns elements_;
        std::size_t inputs_;
        std::size_t outputs_;
    };

    for (const auto& test : {
             Case{"no patterns", {}, {}, 0u, 0u},
             Case{"outpoints only", wallet_.txos_, {}, 1u, 0u},
             Case{"elements only", {}, wallet_.elements_, 0u, 4u},
         }) {
        const auto out = imp(block).FindMatches(
            api_, FilterType::ES, test.txos_, test.elements_, log_, {});
        EXPECT_EQ(out.inputs_.size(), test.inputs_) << test.name_;
        EXPECT_EQ(out.outputs_.size(), test.outputs_) << test.name_;
    }

    const auto foreign = make({wallet_.Foreign(crypto_)});
    const auto none = imp(foreign).FindMatches(
        api_, FilterType::ES, wallet_.txos_, wallet_.elements_, log_, {});
    EXPECT_TRUE(none.inputs_.empty());
    EXPECT_TRUE(none.outputs_.empty());
}

TEST_F(BlockScan, ConfirmedMatchesNameOnlyTheWalletsTransactions)
{
    auto block = make({wallet_.Foreign(crypto_), wallet_.Payment(crypto_)});
    const auto candidates = imp(block).FindMatches(
        api_, FilterType::ES, wallet_.txos_, wallet_.elements_, log_, {});

    const auto map = imp(block).ConfirmMatches(log_, blockchain_, candidates, {});

    const auto& payment = block.Internal().get()[1];
    ASSERT_EQ(map.size(), 1u);
    ASSERT_TRUE(map.contains(payment.ID()));
    const auto& [inputs, outputs, copy] = map.at(payment.ID());
    EXPECT_EQ(inputs, (std::pmr::set<std::uint32_t>{0u}));
    EXPECT_EQ(outputs, (std::pmr::set<std::uint32_t>{0u, 1u, 2u}));
    EXPECT_EQ(copy.ID(), payment.ID());

    // The interface fills a map given to it.
    auto again = blockchain::block::ConfirmedMatches{};
    auto other = make({wallet_.Payment(crypto_)});
    other.Internal().ConfirmMatches(log_, blockchain_, candidates, again, {});
    EXPECT_EQ(again.size(), 1u);
    auto blank = blockchain::block::ConfirmedMatches{};
    const_cast<internal::Block&>(internal::Block::Blank())
        .ConfirmMatches(log_, blockchain_, candidates, blank, {});
    EXPECT_TRUE(blank.empty());
}

TEST_F(BlockScan, MergeTakesWhatTheOtherCopyKnowsOfTheSameTransactions)
{
    auto ours = make({wallet_.Payment(crypto_), wallet_.Foreign(crypto_)});
    auto theirs = make({wallet_.Payment(crypto_)});
    const auto mined = blockchain::block::Position{
        812, blockchain::block::Hash{std::string(32u, '\x0e')}};
    auto& known = theirs.Internal().FindByID(ours.Internal().get()[0].ID());
    ASSERT_TRUE(known.IsValid());
    known.Internal().AsTXO().SetMemo("rent");
    known.Internal().SetMinedPosition(mined);
    auto& foreign = ours.Internal().FindByID(ours.Internal().get()[1].ID());
    foreign.Internal().AsTXO().SetMemo("mine");

    ours.Internal().MergeMetadata(blockchain_, chain_, theirs.Internal(), log_);

    const auto& payment = ours.Internal().get()[0].Internal().AsTXO();
    EXPECT_EQ(payment.Memo(blockchain_), "rent");
    EXPECT_EQ(payment.MinedPosition(), mined);
    // Missing from the other copy: left alone.
    EXPECT_EQ(foreign.Internal().Memo(blockchain_), "mine");
    EXPECT_EQ(foreign.Internal().AsTXO().MinedPosition().height_, -1);

    // A blank other block changes nothing.
    auto fresh = make({wallet_.Payment(crypto_)});
    fresh.Internal().MergeMetadata(
        blockchain_, chain_, internal::Block::Blank(), log_);
    EXPECT_EQ(fresh.Internal().get()[0].Internal().Memo(blockchain_), "");
}

TEST_F(BlockScan, DumpIsTheHeaderThenEveryTransactionCounted)
{
    const auto block = make({wallet_.Payment(crypto_), wallet_.Foreign(crypto_)});
    const auto& data = block.Internal();
    const auto txs = data.get();

    const auto text = data.Print(crypto_);

    EXPECT_EQ(
        text,
        "header\n" + block.Header().Print() + "transaction 1 of 2\n" +
            txs[0].Internal().Print(crypto_) + "transaction 2 of 2\n" +
            txs[1].Internal().Print(crypto_));
    EXPECT_EQ(std::string{data.Print(crypto_, {})}, text);
    EXPECT_NE(txs[0].Internal().Print(crypto_), "");
    EXPECT_EQ(internal::Block::Blank().Print(crypto_), "");
}
}  // namespace
}  // namespace lumvex::blockchain::style::txo
