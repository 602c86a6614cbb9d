#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory_resource>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/base/ByteArray.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/block/Hash.hpp"
#include "lumvex/blockchain/block/Header.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/network/blockchain/txo/CompactSize.hpp"
#include "lumvex/network/zeromq/message/Message.hpp"
#include "lumvex/blockchain/Block.hpp"
#include "lumvex/blockchain/Transaction.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/blockchain/block/Block.internal.hpp"
#include "lumvex/v2/blockchain/block/Transaction.internal.hpp"
#include "lumvex/v2/blockchain/style/txo/EncodedTransaction.hpp"
#include "lumvex/v2/blockchain/style/txo/block/Parser.hpp"
#include "lumvex/v2/blockchain/params/ChainData.hpp"
#include "lumvex/v2/blockchain/params/checkpoint/Checkpoint.hpp"
#include "lumvex/v2/blockchain/style/txo/block/Makers.hpp"
#include "test/Hex.hpp"
#include "test/Sha256D.hpp"
#include "test/Vectors.hpp"

namespace lumvex::blockchain::style::txo::block
{
namespace
{
using test::Hex;
using test::UnhexString;

auto sha256d(std::string_view in) -> std::string { return test::Sha256D(in); }

auto compact(std::uint64_t value) -> std::string
{
    auto out = std::string{};
    const auto size = network::blockchain::txo::CompactSize{value};
    out.resize(size.Size());
    EXPECT_TRUE(size.Encode(Writer{WriteBuffer{out.data(), out.size()}}));

    return out;
}

// The block hash a vector file prints, in stored order.
auto stored(std::string_view display) -> blockchain::block::Hash
{
    auto bytes = UnhexString(display);
    std::reverse(bytes.begin(), bytes.end());

    return blockchain::block::Hash{bytes};
}

class Wire : public ::testing::Test
{
protected:
    lumvex::test::FakeSession session_{};
    const api::Crypto& crypto_{session_.Context()};

    // Decodes one transaction into a record; no value when it does not
    // decode. left receives what follows it.
    auto decode(
        std::string_view bytes,
        Type chain = Type::Bitcoin,
        bool generation = false,
        std::string_view* left = nullptr) -> std::optional<EncodedTransaction>
    {
        auto view = ReadView{bytes};
        auto scratch = ParseScratch{};
        auto record = EncodedTransaction{};
        const auto cashtokens = (Type::BitcoinCash == chain);

        if (false == Parser::parse_transaction(
                         crypto_,
                         generation,
                         cashtokens,
                         chain,
                         view,
                         scratch,
                         &record)) {
            return std::nullopt;
        }

        EXPECT_EQ(scratch.txids_.size(), 1u);
        EXPECT_EQ(scratch.wtxids_.size(), 1u);
        EXPECT_EQ(scratch.txids_.front(), record.txid_);
        EXPECT_EQ(scratch.wtxids_.front(), record.wtxid_);

        if (nullptr != left) { *left = view; }

        return record;
    }

    auto encoded(const EncodedTransaction& record) -> std::string
    {
        return std::string{record.Bytes({}).Bytes()};
    }
};

// A version 1 transaction: one input spending txid 0x11.. index 0 with the
// given script, one output of the given script field, lock time 0.
auto plain(std::string_view version, std::string_view outputField)
    -> std::string
{
    auto out = std::string{version};
    out.append(compact(1u));
    out.append(std::string(32u, '\x11'));
    out.append(std::string(4u, '\0'));
    out.append(compact(1u)).append("\x51", 1u);
    out.append(std::string(4u, '\xff'));
    out.append(compact(1u));
    out.append(std::string(8u, '\x01'));
    out.append(compact(outputField.size())).append(outputField);
    out.append(std::string(4u, '\0'));

    return out;
}

TEST_F(Wire, EveryWellFormedTransactionOfTheConsensusVectorsReencodes)
{
    auto decoded = 0;
    auto witnessed = 0;

    for (const auto* file :
         {"bitcoin-script-tx/tx_valid.json",
          "bitcoin-script-tx/tx_invalid.json"}) {
        const auto vectors = lumvex::test::LoadVectors(file);

        for (const auto& row : lumvex::test::Rows(vectors)) {
            if (false == row.at(0).is_array()) { continue; }  // comments

            const auto bytes = UnhexString(row.at(1).get<std::string>());
            auto left = std::string_view{};
            auto record = decode(bytes, Type::Bitcoin, false, &left);

            if (false == record.has_value()) { continue; }

            ++decoded;
            const auto consumed = bytes.substr(0u, bytes.size() - left.size());
            EXPECT_EQ(Hex(encoded(*record)), Hex(consumed)) << row.dump();

            const auto legacy = std::string{record->LegacyBytes({}).Bytes()};
            EXPECT_EQ(record->txid_.Bytes(), sha256d(legacy)) << row.dump();

            if (record->HasWitnessData()) {
                ++witnessed;
                EXPECT_NE(legacy, consumed);
                EXPECT_EQ(record->wtxid_.Bytes(), sha256d(consumed));
                EXPECT_NE(record->wtxid_, record->txid_);
                // The stripped form is a transaction of its own, with the
                // same id.
                const auto again = decode(legacy);
                ASSERT_TRUE(again.has_value());
                EXPECT_EQ(again->txid_, record->txid_);
                EXPECT_EQ(again->wtxid_, record->txid_);
            } else {
                EXPECT_EQ(legacy, consumed);
                EXPECT_EQ(record->wtxid_, record->txid_);
            }

            auto copy = EncodedTransaction{std::move(*record)};
            copy.txid_ = {};
            copy.wtxid_ = {};
            ASSERT_TRUE(copy.CalculateIDs(crypto_, Type::Bitcoin, false));
            EXPECT_EQ(copy.txid_.Bytes(), sha256d(legacy));
        }
    }

    EXPECT_GT(decoded, 200);
    EXPECT_GT(witnessed, 0);
}

TEST_F(Wire, ShortAndOversizedFieldsFailWithoutReadingPastTheInput)
{
    const auto good = plain(std::string{"\x01\x00\x00\x00", 4u}, "\x51");
    ASSERT_TRUE(decode(good).has_value());

    struct Case {
        const char* name_;
        std::string bytes_;
    };
    const auto huge = compact(std::uint64_t{1} << 32u);
    const auto cases = std::vector<Case>{
        {"nine bytes", good.substr(0u, 9u)},
        {"cut in the lock time", good.substr(0u, good.size() - 1u)},
        {"cut in the outpoint", good.substr(0u, 20u)},
        {"2^32 inputs",
         std::string{"\x01\x00\x00\x00", 4u} + huge + std::string(64u, '\x01')},
        {"2^32 outputs",
         good.substr(0u, 4u + 1u + 36u + 2u + 4u) + huge +
             std::string(64u, '\x01')},
        {"script longer than the input",
         good.substr(0u, 4u + 1u + 36u) + compact(1'000'000u) +
             std::string(16u, '\x01')},
        {"count prefix without its bytes",
         std::string{"\x01\x00\x00\x00\xff\x01", 6u} + std::string(4u, '\0')},
    };

    for (const auto& test : cases) {
        EXPECT_FALSE(decode(test.bytes_).has_value()) << test.name_;
    }
}

TEST_F(Wire, SpecialFormsDecodeAndReencode)
{
    // Version bytes 03 00 05 00: a DIP-2 special transaction on Dash, whose
    // payload follows the lock time; a plain version 327683 transaction on
    // Bitcoin, where the payload bytes are left over.
    const auto version = std::string{"\x03\x00\x05\x00", 4u};
    const auto payload = std::string{"\x03\xaa\xbb\xcc", 4u};
    const auto dip2 = plain(version, "\x51") + payload;
    const auto empty = plain(version, "\x51") + std::string(1u, '\0');

    {
        const auto record = decode(dip2, Type::Dash);
        ASSERT_TRUE(record.has_value());
        ASSERT_TRUE(record->dip_2_.has_value());
        EXPECT_EQ(record->dip_2_->Bytes(), "\xaa\xbb\xcc");
        EXPECT_EQ(encoded(*record), dip2);
        EXPECT_EQ(record->txid_.Bytes(), sha256d(dip2));
    }
    {
        const auto record = decode(empty, Type::Dash);
        ASSERT_TRUE(record.has_value()) << "an empty payload at the end";
        ASSERT_TRUE(record->dip_2_.has_value());
        EXPECT_TRUE(record->dip_2_->empty());
        EXPECT_EQ(encoded(*record), empty);
    }
    {
        auto left = std::string_view{};
        const auto record = decode(dip2, Type::Bitcoin, false, &left);
        ASSERT_TRUE(record.has_value());
        EXPECT_FALSE(record->dip_2_.has_value());
        EXPECT_EQ(left, payload);
        EXPECT_EQ(read_le(record->version_), 327683u);
    }

    // CashTokens: a fungible token of 100 units (category 0x22..,
    // bitfield 0x10) in front of OP_TRUE.
    const auto prefix = std::string{"\xef"} + std::string(32u, '\x22') +
                        std::string{"\x10\x64"};
    const auto tokenTx =
        plain(std::string{"\x02\x00\x00\x00", 4u}, prefix + "\x51");
    {
        const auto record = decode(tokenTx, Type::BitcoinCash);
        ASSERT_TRUE(record.has_value());
        const auto& output = record->outputs_.at(0);
        ASSERT_TRUE(output.token_.has_value());
        EXPECT_EQ(output.script_.Bytes(), "\x51");
        EXPECT_EQ(output.cs_.Value(), prefix.size() + 1u);
        EXPECT_EQ(encoded(*record), tokenTx);
        EXPECT_EQ(record->txid_.Bytes(), sha256d(tokenTx));
    }
    {
        // On a chain without tokens the prefix is part of the script.
        const auto record = decode(tokenTx, Type::Bitcoin);
        ASSERT_TRUE(record.has_value());
        EXPECT_FALSE(record->outputs_.at(0).token_.has_value());
        EXPECT_EQ(record->outputs_.at(0).script_.Bytes(), prefix + "\x51");
    }
    {
        // A prefix cut short stays in the script, with no token; the ids do
        // not change.
        const auto bad = std::string{"\xef"} + std::string(10u, '\x22');
        const auto badTx = plain(std::string{"\x02\x00\x00\x00", 4u}, bad);
        const auto record = decode(badTx, Type::BitcoinCash);
        ASSERT_TRUE(record.has_value());
        EXPECT_FALSE(record->outputs_.at(0).token_.has_value());
        EXPECT_EQ(record->outputs_.at(0).script_.Bytes(), bad);
        EXPECT_EQ(encoded(*record), badTx);
        EXPECT_EQ(record->txid_.Bytes(), sha256d(badTx));
    }
}

TEST_F(Wire, WitnessFormsFollowBip144)
{
    const auto version = std::string{"\x02\x00\x00\x00", 4u};
    const auto body = plain(version, "\x51").substr(4u);
    const auto lockTime = std::string(4u, '\0');
    const auto legacy = version + body;
    const auto withoutLock = body.substr(0u, body.size() - 4u);
    // Marker, flag, one witness of two items (a 71-byte and a 33-byte push).
    const auto witness = compact(2u) + compact(71u) + std::string(71u, '\x30') +
                         compact(33u) + std::string(33u, '\x02');
    const auto full = version + std::string{"\x00\x01", 2u} + withoutLock +
                      witness + lockTime;
    // All witnesses empty: read, but written without marker and flag.
    const auto emptyWitness = version + std::string{"\x00\x01", 2u} +
                              withoutLock + compact(0u) + lockTime;

    {
        const auto record = decode(full);
        ASSERT_TRUE(record.has_value());
        EXPECT_TRUE(record->HasWitnessData());
        EXPECT_EQ(encoded(*record), full);
        EXPECT_EQ(record->txid_.Bytes(), sha256d(legacy));
        EXPECT_EQ(record->wtxid_.Bytes(), sha256d(full));
    }
    {
        const auto record = decode(full, Type::Bitcoin, true);
        ASSERT_TRUE(record.has_value());
        EXPECT_EQ(record->txid_.Bytes(), sha256d(legacy));
        EXPECT_TRUE(record->wtxid_.IsNull()) << "a generation transaction";
    }
    {
        const auto record = decode(emptyWitness);
        ASSERT_TRUE(record.has_value());
        EXPECT_FALSE(record->HasWitnessData());
        EXPECT_EQ(encoded(*record), legacy);
        EXPECT_EQ(record->txid_.Bytes(), sha256d(legacy));
        EXPECT_EQ(record->wtxid_, record->txid_);
    }
    {
        auto record = decode(full);
        ASSERT_TRUE(record.has_value());
        record->segwit_flag_.reset();
        EXPECT_FALSE(record->CalculateIDs(crypto_, Type::Bitcoin, false));
        EXPECT_THROW((void)record->Bytes({}), std::runtime_error);
    }
}

TEST_F(Wire, RecordsMoveAcrossMemoryResources)
{
    const auto version = std::string{"\x02\x00\x00\x00", 4u};
    const auto bytes = plain(version, "\x51");
    auto record = decode(bytes);
    ASSERT_TRUE(record.has_value());
    auto arena = std::pmr::monotonic_buffer_resource{};
    auto moved = EncodedTransaction{std::move(*record), &arena};

    EXPECT_EQ(moved.get_allocator().resource(), &arena);
    EXPECT_EQ(moved.inputs_.get_allocator().resource(), &arena);
    EXPECT_EQ(encoded(moved), bytes);
}

class Blocks : public Wire
{
protected:
    struct Block {
        int height_;
        blockchain::block::Hash hash_;
        std::string bytes_;
    };

    auto blocks() -> std::vector<Block>
    {
        const auto vectors = lumvex::test::LoadVectors("bip158/testnet-19.json");
        auto out = std::vector<Block>{};

        for (const auto& row : lumvex::test::Rows(vectors)) {
            if (false == row.at(0).is_number()) { continue; }

            out.emplace_back(Block{
                row.at(0).get<int>(),
                stored(row.at(1).get<std::string>()),
                UnhexString(row.at(2).get<std::string>())});
        }

        return out;
    }

    auto block(int height) -> Block
    {
        for (auto& out : blocks()) {
            if (height == out.height_) { return out; }
        }

        ADD_FAILURE() << height;

        return {};
    }

    auto check(const Block& block, std::string_view bytes) -> bool
    {
        return Parser::Check(
            crypto_, Type::Bitcoin_testnet3, block.hash_, bytes, {});
    }

    auto records(std::string_view bytes) -> std::pmr::vector<EncodedTransaction>
    {
        auto out = std::pmr::vector<EncodedTransaction>{};
        EXPECT_TRUE(
            Parser::Records(crypto_, Type::Bitcoin_testnet3, bytes, out, {}));

        return out;
    }
};

TEST_F(Blocks, EveryTestnetVectorBlockChecksAndReencodes)
{
    const auto all = blocks();
    ASSERT_EQ(all.size(), 7u);

    for (const auto& block : all) {
        EXPECT_TRUE(check(block, block.bytes_)) << block.height_;
        EXPECT_EQ(
            Parser::GetBlockHash(
                crypto_, Type::Bitcoin_testnet3, block.bytes_, {}),
            block.hash_)
            << block.height_;

        auto view = ReadView{block.bytes_};
        auto header = blockchain::block::Header{};
        ASSERT_TRUE(Parser::DecodeHeader(
            crypto_, Type::Bitcoin_testnet3, true, view, header, {}));
        EXPECT_EQ(header.Hash(), block.hash_);
        const auto list = records(block.bytes_);
        EXPECT_EQ(view.size(), block.bytes_.size() - 80u - compact(list.size()).size());

        auto again = block.bytes_.substr(0u, 80u) + compact(list.size());

        for (const auto& record : list) {
            again.append(record.Bytes({}).Bytes());
        }

        EXPECT_EQ(Hex(again), Hex(block.bytes_)) << block.height_;
        EXPECT_TRUE(list.front().wtxid_.IsNull());
    }
}

TEST_F(Blocks, WrongBytesFailTheCheck)
{
    const auto segwit = block(926485);
    const auto genesis = block(0);
    const auto list = records(segwit.bytes_);
    ASSERT_EQ(list.size(), 5u);

    struct Case {
        const char* name_;
        blockchain::block::Hash hash_;
        std::string bytes_;
        bool valid_;
    };
    auto stripped = segwit.bytes_.substr(0u, 80u) + compact(list.size());

    for (const auto& record : list) {
        stripped.append(record.LegacyBytes({}).Bytes());
    }

    // One byte of a signature changed: the txids and so the merkle root stay,
    // the witness root does not.
    auto edited = records(segwit.bytes_);
    auto changedWitness = segwit.bytes_.substr(0u, 80u) + compact(edited.size());
    auto changed = false;

    for (auto i = std::size_t{1}; i < edited.size(); ++i) {
        auto& record = edited[i];

        if ((false == changed) && record.HasWitnessData()) {
            auto& item = record.witnesses_.at(0).items_.back().item_;
            ASSERT_FALSE(item.empty());
            item.get()[0] ^= std::byte{0x01};
            const auto txid = record.txid_;
            ASSERT_TRUE(record.CalculateIDs(crypto_, Type::Bitcoin_testnet3, false));
            EXPECT_EQ(record.txid_, txid);
            EXPECT_NE(record.wtxid_, list[i].wtxid_);
            changed = true;
        }

    }

    ASSERT_TRUE(changed);

    for (const auto& record : edited) {
        changedWitness.append(record.Bytes({}).Bytes());
    }

    auto changedTx = genesis.bytes_;
    changedTx[changedTx.size() - 10u] ^= 0x01;
    const auto cases = std::vector<Case>{
        {"as sent", segwit.hash_, segwit.bytes_, true},
        {"excess bytes after the block",
         segwit.hash_,
         segwit.bytes_ + "\x01\x02",
         true},
        {"wrong expected hash", genesis.hash_, segwit.bytes_, false},
        {"empty", segwit.hash_, {}, false},
        {"79 bytes", segwit.hash_, segwit.bytes_.substr(0u, 79u), false},
        {"header only", segwit.hash_, segwit.bytes_.substr(0u, 80u), false},
        {"one transaction missing",
         segwit.hash_,
         segwit.bytes_.substr(0u, 80u) + compact(6u) + segwit.bytes_.substr(81u),
         false},
        {"witnesses stripped", segwit.hash_, stripped, false},
        {"witness changed", segwit.hash_, changedWitness, false},
        {"transaction changed", genesis.hash_, changedTx, false},
    };

    for (const auto& test : cases) {
        EXPECT_EQ(
            Parser::Check(
                crypto_, Type::Bitcoin_testnet3, test.hash_, test.bytes_, {}),
            test.valid_)
            << test.name_;
    }
}

TEST_F(Blocks, DuplicatedTailKeepsTheRootButFails)
{
    const auto source = block(180480);
    const auto list = records(source.bytes_);
    ASSERT_EQ(list.size(), 5u);
    const auto last = std::string{list.back().Bytes({}).Bytes()};
    const auto mutated = source.bytes_.substr(0u, 80u) + compact(6u) +
                         source.bytes_.substr(81u) + last;

    EXPECT_FALSE(check(source, mutated));

    auto out = std::pmr::vector<EncodedTransaction>{};
    EXPECT_FALSE(
        Parser::Records(crypto_, Type::Bitcoin_testnet3, mutated, out, {}));
    EXPECT_TRUE(out.empty());
}

class Construction : public Blocks
{
protected:
    Construction()
    {
        fake::install_makers();
    }
    ~Construction() override
    {
        fake::remove_makers();
    }

    auto construct(std::string_view bytes, blockchain::Block& out) -> bool
    {
        return Parser::Construct(
            crypto_, Type::Bitcoin_testnet3, bytes, out, {});
    }
};

TEST_F(Construction, BlocksAreBuiltFromTheirTransactionsInOrder)
{
    for (const auto& source : blocks()) {
        SCOPED_TRACE(source.height_);
        const auto list = records(source.bytes_);

        for (const auto& bytes :
             std::vector<std::string>{source.bytes_, source.bytes_ + "xyz"}) {
            auto out = blockchain::Block{};
            ASSERT_TRUE(construct(bytes, out));
            const auto& block = dynamic_cast<const fake::FakeBlock&>(out.Internal());
            EXPECT_EQ(out.ID(), source.hash_);
            EXPECT_EQ(block.size_, source.bytes_.size());
            ASSERT_EQ(block.transactions_.size(), list.size());
            ASSERT_EQ(block.txids_.size(), list.size());

            for (auto i = std::size_t{0}; i < list.size(); ++i) {
                const auto& tx = dynamic_cast<const fake::FakeTransaction&>(
                    block.transactions_[i].Internal());
                EXPECT_EQ(tx.position_, i);
                EXPECT_EQ(tx.time_, block.header_.Timestamp());
                EXPECT_EQ(tx.ID(), list[i].txid_);
                EXPECT_EQ(tx.Hash(), list[i].wtxid_);
                EXPECT_EQ(block.txids_[i], list[i].txid_);
                EXPECT_EQ(block.wtxids_[i], list[i].wtxid_);
            }
        }
    }
}

TEST_F(Construction, BlocksThatDoNotCheckAreNotBuilt)
{
    const auto source = block(180480);
    const auto list = records(source.bytes_);
    const auto mutated = source.bytes_.substr(0u, 80u) + compact(6u) +
                         source.bytes_.substr(81u) +
                         std::string{list.back().Bytes({}).Bytes()};
    auto out = blockchain::Block{};

    EXPECT_FALSE(construct({}, out));
    EXPECT_FALSE(construct(source.bytes_.substr(0u, 200u), out));
    EXPECT_FALSE(construct(mutated, out));
    EXPECT_FALSE(out.IsValid());
}

TEST_F(Construction, EveryBlockHoldsAGenerationTransaction)
{
    const auto genesis = block(0);
    // A header over no transactions: its merkle root is the null hash, the
    // root of an empty list.
    auto header = genesis.bytes_.substr(0u, 80u);
    header.replace(36u, 32u, std::string(32u, '\0'));

    for (const auto& bytes :
         {header + compact(0u), header + compact(0u) + "xyz"}) {
        const auto hash =
            Parser::GetBlockHash(crypto_, Type::Bitcoin_testnet3, bytes, {});
        ASSERT_FALSE(hash.IsNull());
        auto list = std::pmr::vector<EncodedTransaction>{};
        auto out = blockchain::Block{};

        testing::internal::CaptureStderr();
        EXPECT_FALSE(
            Parser::Check(crypto_, Type::Bitcoin_testnet3, hash, bytes, {}));
        EXPECT_FALSE(
            Parser::Records(crypto_, Type::Bitcoin_testnet3, bytes, list, {}));
        EXPECT_FALSE(construct(bytes, out));
        const auto written = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(out.IsValid());
        EXPECT_TRUE(list.empty());
        EXPECT_NE(
            written.find("block holds no generation transaction"),
            std::string::npos)
            << written;

        // Reading a header with its count takes a count of zero, as a
        // headers message carries it.
        auto view = ReadView{bytes};
        auto decoded = blockchain::block::Header{};
        EXPECT_TRUE(Parser::DecodeHeader(
            crypto_, Type::Bitcoin_testnet3, true, view, decoded, {}));
        EXPECT_EQ(decoded.Hash(), hash);
        EXPECT_EQ(view, ReadView{bytes}.substr(81u));
    }
}

TEST_F(Construction, TransactionCountsAreReadInTheirShortestForm)
{
    const auto source = block(926485);
    const auto list = records(source.bytes_);
    ASSERT_EQ(list.size(), 5u);
    const auto header = source.bytes_.substr(0u, 80u);
    const auto body = source.bytes_.substr(81u);

    // Five in three, five and nine bytes: each would make a block whose
    // written form is shorter than the bytes it came from.
    for (const auto& count :
         {std::string{"\xfd\x05\x00", 3u},
          std::string{"\xfe\x05\x00\x00\x00", 5u},
          std::string{"\xff\x05\x00\x00\x00\x00\x00\x00\x00", 9u}}) {
        SCOPED_TRACE(Hex(count));
        const auto bytes = header + count + body;
        auto out = blockchain::Block{};
        auto decoded = std::pmr::vector<EncodedTransaction>{};

        EXPECT_FALSE(Parser::Check(
            crypto_, Type::Bitcoin_testnet3, source.hash_, bytes, {}));
        EXPECT_FALSE(Parser::Records(
            crypto_, Type::Bitcoin_testnet3, bytes, decoded, {}));
        EXPECT_FALSE(construct(bytes, out));
        EXPECT_FALSE(out.IsValid());

        auto view = ReadView{bytes};
        auto read = blockchain::block::Header{};
        EXPECT_FALSE(Parser::DecodeHeader(
            crypto_, Type::Bitcoin_testnet3, true, view, read, {}));
    }
}

TEST_F(Construction, LoneTransactionsKnowTheirPlace)
{
    const auto source = block(926485);
    const auto list = records(source.bytes_);
    const auto time = Time{std::chrono::seconds{1'600'000'000}};

    for (const auto position : {std::size_t{0}, std::size_t{3}}) {
        auto out = blockchain::Transaction{};
        const auto bytes = std::string{list[1].Bytes({}).Bytes()};
        ASSERT_TRUE(Parser::Transaction(
            crypto_, Type::Bitcoin_testnet3, position, time, bytes, out, {}));
        const auto& tx = dynamic_cast<const fake::FakeTransaction&>(out.Internal());
        EXPECT_EQ(tx.position_, position);
        EXPECT_EQ(tx.time_, time);
        EXPECT_EQ(tx.ID(), list[1].txid_);
        EXPECT_EQ(tx.Hash().IsNull(), 0u == position)
            << "a generation transaction has a null wtxid";
    }

    auto out = blockchain::Transaction{};
    EXPECT_FALSE(Parser::Transaction(
        crypto_, Type::Bitcoin_testnet3, 1u, time, "short", out, {}));
    EXPECT_FALSE(out.IsValid());
}

TEST_F(Construction, FirstBlocksAreBuiltOnceFromTheBuiltInData)
{
    struct Case {
        Type chain_;
        bool present_;
    };
    const auto cases = std::vector<Case>{
        {Type::Bitcoin, true},
        {Type::Bitcoin_testnet3, true},
        {Type::Dash, true},
        {Type::Litecoin, true},
        {Type::BitcoinCash, true},
        {Type::Ethereum, false},
    };

    for (const auto& test : cases) {
        SCOPED_TRACE(static_cast<unsigned>(test.chain_));
        const auto& data = params::get(test.chain_);
        const auto& first = data.GenesisBlock(session_.Self());

        EXPECT_EQ(first.IsValid(), test.present_);
        EXPECT_EQ(&data.GenesisBlock(session_.Self()), &first);

        if (test.present_) {
            EXPECT_EQ(first.ID(), data.Genesis().position_.hash_);
            EXPECT_EQ(first.Internal().get().size(), 1u);
        }
    }

    // Without makers nothing is built or kept; a later call builds it. Run
    // in a child process, whose cache is empty whatever ran before here.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const auto& data = params::get(Type::Litecoin_testnet4);
            fake::remove_makers();
            const auto without = data.GenesisBlock(session_.Self()).IsValid();
            fake::install_makers();
            const auto with = data.GenesisBlock(session_.Self()).IsValid();
            std::exit(((false == without) && with) ? 0 : 1);
        },
        ::testing::ExitedWithCode(0),
        "");
}

TEST_F(Blocks, NothingIsBuiltWithoutMakers)
{
    const auto source = block(2);
    auto block = blockchain::Block{};
    auto transaction = blockchain::Transaction{};

    EXPECT_FALSE(Parser::Construct(
        crypto_, Type::Bitcoin_testnet3, source.bytes_, block, {}));
    EXPECT_FALSE(Parser::Transaction(
        crypto_,
        Type::Bitcoin_testnet3,
        0u,
        {},
        source.bytes_.substr(81u),
        transaction,
        {}));
    EXPECT_FALSE(transaction.IsValid());
}

TEST(BatchMessages, HashesArePairedWithLocations)
{
    const auto a = std::string(32u, 'a');
    const auto b = std::string(32u, 'b');
    const auto message = [](const std::vector<std::string>& body) {
        auto out = network::zeromq::Message{};
        out.StartBody();

        for (const auto& frame : body) {
            out.AddFrame(frame.data(), frame.size());
        }

        return out;
    };
    struct Case {
        const char* name_;
        std::vector<std::string> body_;
        std::vector<std::string> hashes_;
    };
    const auto cases = std::vector<Case>{
        {"no body", {}, {}},
        {"two frames", {"type", a}, {}},
        {"one pair", {"type", a, "location"}, {a}},
        {"four frames", {"type", a, "location", b}, {}},
        {"two pairs", {"type", a, "location", b, "location"}, {a, b}},
        {"a short hash ends the walk",
         {"type", a, "location", "short", "location"},
         {a}},
    };

    for (const auto& test : cases) {
        const auto hashes = Parser::GetHashes(message(test.body_), {});
        ASSERT_EQ(hashes.size(), test.hashes_.size()) << test.name_;

        for (auto i = std::size_t{0}; i < hashes.size(); ++i) {
            EXPECT_EQ(hashes[i].Bytes(), test.hashes_[i]) << test.name_;
        }
    }
}

// The body of a batch message: frame 0, then the given frames.
auto batch(const std::vector<std::string>& frames) -> network::zeromq::Message
{
    auto out = network::zeromq::Message{};
    out.StartBody();
    out.AddFrame("batch", 5u);

    for (const auto& frame : frames) { out.AddFrame(frame.data(), frame.size()); }

    return out;
}

// A location frame that carries a copy of the bytes.
auto copied(std::string_view bytes) -> std::string
{
    return std::string(1u, '\x01').append(bytes);
}

// A location frame that points at bytes this process holds.
auto held(std::string_view bytes) -> std::string
{
    const auto address =
        static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(bytes.data()));
    const auto size = static_cast<std::uint64_t>(bytes.size());
    auto out = std::string(1u, '\x00');
    out.append(reinterpret_cast<const char*>(&address), sizeof(address));
    out.append(reinterpret_cast<const char*>(&size), sizeof(size));

    return out;
}

auto hash_frame(const blockchain::block::Hash& hash) -> std::string
{
    return std::string{hash.Bytes()};
}

TEST_F(Construction, BatchesAreBuiltPairByPairUpToTheLimit)
{
    const auto a = block(0);
    const auto b = block(2);
    const auto c = block(926485);
    const auto list = records(block(180480).bytes_);
    const auto bad = block(180480);
    const auto mutated = bad.bytes_.substr(0u, 80u) + compact(6u) +
                         bad.bytes_.substr(81u) +
                         std::string{list.back().Bytes({}).Bytes()};
    const auto all = std::vector<std::string>{
        hash_frame(a.hash_),
        copied(a.bytes_),
        hash_frame(b.hash_),
        held(b.bytes_),
        hash_frame(c.hash_),
        copied(c.bytes_)};
    constexpr auto none = std::numeric_limits<std::size_t>::max();

    struct Case {
        const char* name_;
        std::vector<std::string> frames_;
        std::size_t first_;
        std::size_t limit_;
        bool result_;
        std::vector<blockchain::block::Hash> built_;
    };
    const auto cases = std::vector<Case>{
        // Without pairs out keeps what it held.
        {"no pairs", {}, 0u, none, false, {c.hash_}},
        {"a hash without location",
         {hash_frame(a.hash_)},
         0u,
         none,
         false,
         {c.hash_}},
        {"one pair", {hash_frame(a.hash_), copied(a.bytes_)}, 0u, none, true, {a.hash_}},
        {"one pair held in memory",
         {hash_frame(b.hash_), held(b.bytes_)},
         0u,
         none,
         true,
         {b.hash_}},
        {"three pairs", all, 0u, none, true, {a.hash_, b.hash_, c.hash_}},
        {"limit 0", all, 0u, 0u, true, {}},
        {"limit 2", all, 0u, 2u, true, {a.hash_, b.hash_}},
        {"from the second pair", all, 1u, none, true, {b.hash_, c.hash_}},
        {"from past the last pair", all, 3u, none, true, {}},
        {"a pair cut short",
         {hash_frame(a.hash_), copied(a.bytes_), hash_frame(b.hash_)},
         0u,
         none,
         false,
         {c.hash_}},
        {"the expected hash is not compared",
         {hash_frame(b.hash_), copied(a.bytes_)},
         0u,
         none,
         true,
         {a.hash_}},
        {"a block that is nowhere ends the batch",
         {hash_frame(a.hash_),
          copied(a.bytes_),
          hash_frame(b.hash_),
          {},
          hash_frame(c.hash_),
          copied(c.bytes_)},
         0u,
         none,
         false,
         {a.hash_}},
        {"a block that does not check ends the batch",
         {hash_frame(a.hash_),
          copied(a.bytes_),
          hash_frame(bad.hash_),
          copied(mutated),
          hash_frame(c.hash_),
          copied(c.bytes_)},
         0u,
         none,
         false,
         {a.hash_}},
    };

    for (const auto& test : cases) {
        SCOPED_TRACE(test.name_);
        auto out = std::pmr::vector<blockchain::Block>{};
        ASSERT_TRUE(construct(c.bytes_, out.emplace_back()));
        EXPECT_EQ(
            Parser::Construct(
                crypto_,
                Type::Bitcoin_testnet3,
                batch(test.frames_),
                out,
                {},
                test.first_,
                test.limit_),
            test.result_);
        auto built = std::vector<blockchain::block::Hash>{};

        for (const auto& item : out) {
            EXPECT_TRUE(item.IsValid());
            built.emplace_back(item.ID());
        }

        EXPECT_EQ(built, test.built_);
    }
}

TEST_F(Blocks, BatchSizesComeFromTheLocations)
{
    const auto a = block(0);
    const auto c = block(926485);

    struct Case {
        const char* name_;
        std::vector<std::string> frames_;
        std::vector<std::size_t> sizes_;
    };
    const auto cases = std::vector<Case>{
        {"no pairs", {}, {}},
        {"a hash without location", {hash_frame(a.hash_)}, {}},
        {"one copied", {hash_frame(a.hash_), copied(a.bytes_)}, {a.bytes_.size()}},
        {"copied, held and nowhere",
         {hash_frame(a.hash_),
          copied(a.bytes_),
          hash_frame(c.hash_),
          held(c.bytes_),
          hash_frame(c.hash_),
          {}},
         {a.bytes_.size(), c.bytes_.size(), 0u}},
        {"an even body holds no pairs",
         {hash_frame(a.hash_), copied(a.bytes_), hash_frame(c.hash_)},
         {}},
    };

    for (const auto& test : cases) {
        EXPECT_EQ(
            Parser::GetSizes(batch(test.frames_), {}),
            std::pmr::vector<std::size_t>(test.sizes_.begin(), test.sizes_.end()))
            << test.name_;
    }
}

TEST(BlockHeights, CoinbaseHeightsAndActivationHeights)
{
    struct Case {
        std::string script_;
        std::optional<blockchain::block::Height> height_;
    };
    const auto cases = std::vector<Case>{
        {std::string{"\x03\x15\x23\x0e\x04", 5u}, 926485},
        {std::string{"\x00", 1u}, 0},
        {"\x51", 1},
        {"\x60", 16},
        {std::string{"\x01\x80", 2u}, std::nullopt},
        {std::string{"\x03\x15\x23", 3u}, std::nullopt},
        {"\x6a", std::nullopt},
        {{}, std::nullopt},
    };

    for (const auto& test : cases) {
        EXPECT_EQ(coinbase_height(test.script_), test.height_)
            << Hex(test.script_);
    }

    EXPECT_EQ(segwit_activation(Type::Bitcoin), 481824);
    EXPECT_EQ(segwit_activation(Type::Bitcoin_testnet3), 834624);
    EXPECT_EQ(segwit_activation(Type::BitcoinCash), std::nullopt);
}

TEST_F(Blocks, ChainsOfOtherStylesAreRefused)
{
    const auto genesis = block(0);

    EXPECT_FALSE(Parser::Check(
        crypto_, Type::Ethereum, genesis.hash_, genesis.bytes_, {}));
    EXPECT_TRUE(Parser::GetBlockHash(crypto_, Type::Ethereum, genesis.bytes_, {})
                    .IsNull());
}
}  // namespace
}  // namespace lumvex::blockchain::style::txo::block
