#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <string>
#include <string_view>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/blockchain/Block.hpp"
#include "lumvex/blockchain/Transaction.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/block/Hash.hpp"
#include "lumvex/blockchain/block/Header.hpp"
#include "lumvex/blockchain/block/Position.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/network/blockchain/txo/CompactSize.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/blockchain/block/Block.internal.hpp"
#include "lumvex/v2/blockchain/block/Transaction.internal.hpp"
#include "lumvex/v2/blockchain/style/txo/block/bitcoin/Block.factory.hpp"
#include "lumvex/v2/blockchain/style/txo/block/bitcoin/BlockPrivate.hpp"
#include "lumvex/v2/blockchain/style/txo/block/bitcoin/pkt/Block.hpp"
#include "lumvex/blockchain/style/txo/Transaction.hpp"
#include "lumvex/blockchain/style/txo/block/Header.hpp"
#include "lumvex/v2/blockchain/style/txo/block/HeaderPrivate.hpp"
#include "lumvex/v2/blockchain/style/txo/transaction/tx/TransactionPrivate.hpp"
#include "test/Hex.hpp"
#include "test/Sha256D.hpp"
#include "test/Vectors.hpp"

namespace lumvex::blockchain::style::txo
{
namespace
{
using test::UnhexString;

struct Vector {
    int height_;
    blockchain::block::Hash hash_;
    std::string bytes_;
};

auto vectors() -> std::vector<Vector>
{
    const auto data = lumvex::test::LoadVectors("bip158/testnet-19.json");
    auto out = std::vector<Vector>{};

    for (const auto& row : lumvex::test::Rows(data)) {
        if (false == row.at(0).is_number()) { continue; }

        auto hash = UnhexString(row.at(1).get<std::string>());
        std::reverse(hash.begin(), hash.end());
        out.emplace_back(Vector{
            row.at(0).get<int>(),
            blockchain::block::Hash{hash},
            UnhexString(row.at(2).get<std::string>())});
    }

    return out;
}

auto serialize(const api::Session& api, const blockchain::Block& block)
    -> std::string
{
    auto out = std::string{};
    EXPECT_TRUE(block.Serialize(api, util::writer(out)));

    return out;
}

auto serialize_tx(const blockchain::Transaction& tx) -> std::string
{
    auto out = std::string{};
    const auto& imp = tx.Internal().AsTXO();
    out.resize(imp.CalculateSize());
    const auto wrote = imp.Serialize(util::preallocated(out.size(), out.data()));
    EXPECT_TRUE(wrote.has_value());

    return out;
}

// A transaction hash made of one repeated byte.
auto fake_hash(std::size_t i) -> blockchain::transaction::Hash
{
    auto bytes = std::string(32u, static_cast<char>(i & 0xffu));
    bytes[1] = static_cast<char>((i >> 8u) & 0xffu);
    bytes[2] = '\x7f';

    return blockchain::transaction::Hash{bytes};
}

class Blocks : public ::testing::Test
{
protected:
    lumvex::test::FakeSession session_{};
    const api::Session& api_{session_.Self()};
    const Type chain_{Type::Bitcoin_testnet3};

    auto parse(std::string_view bytes) -> blockchain::Block
    {
        return factory::BitcoinBlock(api_, chain_, bytes, {});
    }

    // The parts of a parsed block: a copy of its header and of every one of
    // its transactions, count times over, with txid index entries made up
    // for the copies.
    auto from_parts(
        const blockchain::Block& parsed,
        std::size_t count,
        std::size_t indexed) -> blockchain::Block
    {
        auto ids = blockchain::BlockPrivate::TxidIndex{};
        auto hashes = blockchain::BlockPrivate::WtxidIndex{};
        auto txs = blockchain::BlockPrivate::Transactions{};

        for (auto i = std::size_t{0}; i < count; ++i) {
            const auto& tx = parsed.Internal().get()[i % parsed.Internal().size()];
            txs.emplace_back(tx);

            if (i < indexed) {
                ids.emplace(fake_hash(i), i);
                hashes.emplace(fake_hash(i), i);
            }
        }

        return blockchain::Block{
            factory::BitcoinBlock(
                chain_,
                parsed.Header(),
                std::move(ids),
                std::move(hashes),
                std::move(txs),
                std::nullopt,
                {}),
            {}};
    }
};

TEST_F(Blocks, EveryTestnetVectorBlockRoundTripsWithItsLookups)
{
    const auto all = vectors();
    ASSERT_FALSE(all.empty());

    for (const auto& vector : all) {
        SCOPED_TRACE(vector.height_);
        const auto block = parse(vector.bytes_);
        const auto& imp = block.Internal();

        ASSERT_TRUE(block.IsValid());
        EXPECT_EQ(block.ID(), vector.hash_);
        EXPECT_EQ(imp.CalculateSize(), vector.bytes_.size());
        EXPECT_EQ(serialize(api_, block), vector.bytes_);
        ASSERT_FALSE(imp.get().empty());
        EXPECT_EQ(imp.size(), imp.get().size());

        for (const auto& tx : imp.get()) {
            EXPECT_TRUE(imp.ContainsID(tx.ID()));
            EXPECT_TRUE(imp.ContainsHash(tx.Hash()));
            EXPECT_EQ(&imp.FindByID(tx.ID()), &tx);
            EXPECT_EQ(&imp.FindByHash(tx.Hash()), &tx);
            EXPECT_EQ(&block.FindByID(tx.ID()), &tx);
        }

        const auto absent = fake_hash(0xab);
        EXPECT_FALSE(imp.ContainsID(absent));
        EXPECT_FALSE(imp.ContainsHash(absent));
        EXPECT_FALSE(imp.FindByID(absent).IsValid());
        EXPECT_FALSE(imp.FindByHash(absent).IsValid());

        // A copy on another memory resource is the same block.
        auto arena = std::pmr::monotonic_buffer_resource{};
        const auto copy = blockchain::Block{block, &arena};
        EXPECT_TRUE(copy.IsValid());
        EXPECT_EQ(copy.ID(), vector.hash_);
        EXPECT_EQ(serialize(api_, copy), vector.bytes_);
    }
}

TEST_F(Blocks, RefusedBytesAndOtherStylesGiveBlankBlocks)
{
    const auto all = vectors();
    ASSERT_FALSE(all.empty());
    auto truncated = all.back().bytes_;
    truncated.pop_back();

    struct Case {
        const char* name_;
        Type chain_;
        std::string bytes_;
    };
    const auto cases = std::vector<Case>{
        {"empty", chain_, {}},
        {"header only", chain_, all.back().bytes_.substr(0, 80)},
        {"truncated", chain_, truncated},
        {"chain of another style", Type::Ethereum, all.back().bytes_},
        {"chain without parameters", Type::UnknownBlockchain, all.back().bytes_},
    };

    for (const auto& test : cases) {
        SCOPED_TRACE(test.name_);
        const auto block =
            factory::BlockchainBlock(api_, test.chain_, test.bytes_, {});

        EXPECT_FALSE(block.IsValid());
        EXPECT_EQ(block.Internal().size(), 0u);
        auto out = std::string{};
        EXPECT_FALSE(block.Serialize(api_, util::writer(out)));
        EXPECT_TRUE(out.empty());
    }

    EXPECT_TRUE(
        factory::BlockchainBlock(api_, chain_, all.back().bytes_, {}).IsValid());
}

TEST_F(Blocks, BlocksFromPartsCountTheirSizeAndRefuseBadIndexes)
{
    const auto all = vectors();
    ASSERT_FALSE(all.empty());
    // The smallest block with one transaction.
    auto best = all.front();

    for (const auto& vector : all) {
        const auto parsed = parse(vector.bytes_);

        if ((1u == parsed.Internal().size()) &&
            (vector.bytes_.size() < best.bytes_.size() ||
             1u != parse(best.bytes_).Internal().size())) {
            best = vector;
        }
    }

    const auto parsed = parse(best.bytes_);
    ASSERT_EQ(parsed.Internal().size(), 1u);
    const auto txSize = parsed.Internal().get()[0].Internal().CalculateSize();
    ASSERT_EQ(best.bytes_.size(), 80u + 1u + txSize);

    {
        // One transaction: 80 header bytes, a one-byte count, the
        // transaction; the same bytes as the parsed block.
        const auto block = from_parts(parsed, 1u, 1u);
        ASSERT_TRUE(block.IsValid());
        EXPECT_EQ(block.Internal().CalculateSize(), best.bytes_.size());
        EXPECT_EQ(serialize(api_, block), best.bytes_);
    }
    {
        // 253 transactions take a three-byte count: fd fd 00.
        const auto block = from_parts(parsed, 253u, 253u);
        ASSERT_TRUE(block.IsValid());
        EXPECT_EQ(block.Internal().CalculateSize(), 80u + 3u + 253u * txSize);
        const auto bytes = serialize(api_, block);
        ASSERT_EQ(bytes.size(), 80u + 3u + 253u * txSize);
        EXPECT_EQ(bytes.substr(0, 80), best.bytes_.substr(0, 80));
        EXPECT_EQ(bytes.substr(80, 3), std::string("\xfd\xfd\x00", 3));
    }
    {
        // An index with one entry fewer than the transactions.
        const auto block = from_parts(parsed, 3u, 2u);
        EXPECT_FALSE(block.IsValid());
    }
    {
        // A blank header.
        auto ids = blockchain::BlockPrivate::TxidIndex{};
        ids.emplace(parsed.Internal().get()[0].ID(), 0u);
        auto txs = blockchain::BlockPrivate::Transactions{};
        txs.emplace_back(parsed.Internal().get()[0]);
        const auto block = blockchain::Block{
            factory::BitcoinBlock(
                chain_,
                blockchain::block::Header{},
                std::move(ids),
                {},
                std::move(txs),
                std::nullopt,
                {}),
            {}};
        EXPECT_FALSE(block.IsValid());
    }
    {
        // A blank transaction.
        auto ids = blockchain::BlockPrivate::TxidIndex{};
        ids.emplace(fake_hash(1), 0u);
        auto txs = blockchain::BlockPrivate::Transactions{};
        txs.emplace_back();
        const auto block = blockchain::Block{
            factory::BitcoinBlock(
                chain_,
                parsed.Header(),
                std::move(ids),
                {},
                std::move(txs),
                std::nullopt,
                {}),
            {}};
        EXPECT_FALSE(block.IsValid());
    }
}

TEST_F(Blocks, SerializeNeedsRoomForTheWholeBlock)
{
    const auto vector = vectors().back();
    const auto block = parse(vector.bytes_);
    ASSERT_TRUE(block.IsValid());

    for (const auto room : {std::size_t{0}, std::size_t{80}, vector.bytes_.size() - 1u}) {
        SCOPED_TRACE(room);
        auto buffer = std::string(vector.bytes_.size(), '\x55');
        EXPECT_FALSE(block.Serialize(api_, util::preallocated(room, buffer.data())));
        EXPECT_EQ(buffer, std::string(vector.bytes_.size(), '\x55'));
    }

    auto buffer = std::string(vector.bytes_.size(), '\x55');
    EXPECT_TRUE(block.Serialize(
        api_, util::preallocated(buffer.size(), buffer.data())));
    EXPECT_EQ(buffer, vector.bytes_);
}

TEST_F(Blocks, MinedPositionReachesTheHeaderAndEveryTransaction)
{
    for (const auto& vector : vectors()) {
        auto block = parse(vector.bytes_);

        if (block.Internal().size() < 2u) { continue; }

        block.Internal().SetMinedPosition(120);
        EXPECT_EQ(block.Header().Height(), 120);
        EXPECT_EQ(block.ID(), vector.hash_);
        const auto expected = blockchain::block::Position{120, vector.hash_};

        for (const auto& tx : block.Internal().get()) {
            EXPECT_EQ(tx.Internal().AsTXO().MinedPosition(), expected);
        }

        return;
    }

    FAIL() << "no block with two transactions";
}
class Assembly : public Blocks
{
protected:
    const api::Crypto& crypto_{session_.Context()};
    const blockchain::block::Header parent_{
        factory::BitcoinBlockHeader(
            crypto_, Type::UnitTest, merkle::Hash{}, {}, 0, {}),
        {}};

    // A generation transaction at height 1 whose coinbase script carries
    // data, so each data gives another txid.
    auto generation(std::string_view data) -> Transaction
    {
        return Transaction{
            factory::BitcoinTransaction(
                crypto_, Type::UnitTest, 1, {}, data, 1, {}),
            {}};
    }

    auto assemble(
        Transaction gen,
        std::vector<Transaction> others,
        std::function<bool()> abort = {}) -> blockchain::Block
    {
        return factory::BitcoinBlock(
            crypto_,
            parent_,
            std::move(gen),
            0x207fffffu,
            others,
            4,
            std::move(abort),
            {});
    }
};

auto node(std::string_view lhs, std::string_view rhs) -> std::string
{
    return test::Sha256D(std::string{lhs} + std::string{rhs});
}

auto bytes_of(const blockchain::Hash& hash) -> std::string
{
    return std::string{hash.Bytes()};
}

TEST_F(Assembly, BlocksAreMinedOnTheirParentOverTheirTransactions)
{
    ASSERT_TRUE(parent_.IsValid());
    const auto a = generation("block a");
    const auto b = generation("block b");
    const auto c = generation("block c");
    ASSERT_TRUE(a.IsValid());
    ASSERT_NE(a.ID(), b.ID());

    {
        // One transaction: its txid is the root.
        const auto block = assemble(a, {});
        ASSERT_TRUE(block.IsValid());
        const auto& header = block.Header();
        EXPECT_EQ(header.Height(), 1);
        EXPECT_EQ(header.ParentHash(), parent_.Hash());
        EXPECT_EQ(header.AsTXO().NBits(), 0x207fffffu);
        EXPECT_EQ(header.AsTXO().Version(), 4);
        EXPECT_TRUE(header.Valid(crypto_));
        EXPECT_EQ(bytes_of(header.AsTXO().MerkleRoot()), bytes_of(a.ID()));
        ASSERT_EQ(block.Internal().size(), 1u);
        EXPECT_EQ(block.Internal().get()[0].ID(), a.ID());
    }
    {
        // Three: H(H(a, b), H(c, c)), in the given order.
        const auto block = assemble(a, {b, c});
        ASSERT_TRUE(block.IsValid());
        const auto expected = node(
            node(bytes_of(a.ID()), bytes_of(b.ID())),
            node(bytes_of(c.ID()), bytes_of(c.ID())));
        EXPECT_EQ(bytes_of(block.Header().AsTXO().MerkleRoot()), expected);
        ASSERT_EQ(block.Internal().size(), 3u);
        EXPECT_EQ(block.Internal().get()[1].ID(), b.ID());
        EXPECT_EQ(block.Internal().get()[2].ID(), c.ID());
        EXPECT_EQ(&block.FindByID(c.ID()), &block.Internal().get()[2]);

        // The assembled block reads back from its own bytes.
        const auto bytes = serialize(api_, block);
        ASSERT_EQ(bytes.size(), block.Internal().CalculateSize());
        const auto parsed =
            factory::BitcoinBlock(api_, Type::UnitTest, bytes, {});
        ASSERT_TRUE(parsed.IsValid());
        EXPECT_EQ(parsed.ID(), block.ID());
        EXPECT_EQ(serialize(api_, parsed), bytes);
    }
}

TEST_F(Assembly, RefusedPartsGiveBlankBlocks)
{
    const auto a = generation("block a");
    const auto b = generation("block b");
    // A transaction with witness data, from the testnet vectors (the wtxid
    // of a generation transaction is zero whatever it holds).
    auto witness = Transaction{};

    for (const auto& vector : vectors()) {
        const auto block = parse(vector.bytes_);

        for (const auto& tx : block.Internal().get().subspan(1)) {
            if (tx.ID() != tx.Hash()) {
                witness = Transaction{tx.Internal().clone({}), {}};
                break;
            }
        }

        if (witness.IsValid()) { break; }
    }

    ASSERT_TRUE(witness.IsValid());
    auto attempts = 0;

    struct Case {
        const char* name_;
        Transaction generation_;
        std::vector<Transaction> others_;
        std::function<bool()> abort_;
    };
    const auto cases = std::vector<Case>{
        {"invalid generation", Transaction{}, {b}, {}},
        {"invalid transaction", a, {b, Transaction{}}, {}},
        {"same txid twice", a, {b, b}, {}},
        {"witness data without a commitment", a, {witness}, {}},
        {"aborted", a, {b}, [&] { ++attempts; return true; }},
    };

    for (const auto& test : cases) {
        SCOPED_TRACE(test.name_);
        const auto block = assemble(test.generation_, test.others_, test.abort_);
        EXPECT_FALSE(block.IsValid());
        EXPECT_EQ(block.Internal().size(), 0u);
    }

    EXPECT_EQ(attempts, 1);
}
TEST_F(Blocks, PktBlocksWriteTheirProofsBetweenHeaderAndCount)
{
    const auto vector = vectors().back();
    const auto parsed = parse(vector.bytes_);
    ASSERT_TRUE(parsed.IsValid());
    const auto& tx = parsed.Internal().get()[0];
    const auto large = std::string(300u, 'p');

    struct Case {
        const char* name_;
        std::vector<std::pair<int, std::string>> proofs_;
        std::string section_;
    };
    const auto cases = std::vector<Case>{
        {"end entry only", {{0, ""}}, std::string("\x00\x00", 2)},
        {"one proof",
         {{1, "abc"}, {0, ""}},
         std::string("\x01\x03" "abc" "\x00\x00", 7)},
        {"three-byte length and data in the end entry",
         {{7, large}, {0, "z"}},
         std::string("\x07\xfd\x2c\x01", 4) + large +
             std::string("\x00\x01z", 3)},
    };

    for (const auto& test : cases) {
        SCOPED_TRACE(test.name_);
        auto proofs = variation::pkt::Block::ProofList{};

        for (const auto& [type, data] : test.proofs_) {
            proofs.emplace_back(static_cast<std::byte>(type), data);
        }

        EXPECT_EQ(variation::pkt::Block::SectionSize(proofs), test.section_.size());
        auto ids = blockchain::BlockPrivate::TxidIndex{};
        ids.emplace(tx.ID(), 0u);
        auto hashes = blockchain::BlockPrivate::WtxidIndex{};
        hashes.emplace(tx.Hash(), 0u);
        auto txs = blockchain::BlockPrivate::Transactions{};
        txs.emplace_back(tx);
        const auto block = blockchain::Block{
            factory::PktBlock(
                Type::PKT,
                parsed.Header(),
                variation::pkt::Block::Section{
                    variation::pkt::Block::Framing::entries, std::move(proofs), {}},
                std::move(ids),
                std::move(hashes),
                std::move(txs),
                std::nullopt,
                std::nullopt,
                {}),
            {}};
        ASSERT_TRUE(block.IsValid());
        const auto expected = vector.bytes_.substr(0u, 80u) + test.section_ +
                              std::string("\x01", 1) +
                              serialize_tx(tx);
        EXPECT_EQ(block.Internal().CalculateSize(), expected.size());
        EXPECT_EQ(serialize(api_, block), expected);

        auto arena = std::pmr::monotonic_buffer_resource{};
        const auto copy = blockchain::Block{block, &arena};
        EXPECT_EQ(serialize(api_, copy), expected);
    }

    // Parts that do not agree give the blank block.
    auto txs = blockchain::BlockPrivate::Transactions{};
    txs.emplace_back(tx);
    const auto blank = blockchain::Block{
        factory::PktBlock(
            Type::PKT,
            parsed.Header(),
            {},
            {},
            {},
            std::move(txs),
            std::nullopt,
            std::nullopt,
            {}),
        {}};
    EXPECT_FALSE(blank.IsValid());
}
}  // namespace
}  // namespace lumvex::blockchain::style::txo
