#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "FakeSession.hpp"
#include "lumvex/api/Session.hpp"
#include "lumvex/blockchain/Transaction.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/block/Hash.hpp"
#include "lumvex/blockchain/block/Header.hpp"
#include "lumvex/blockchain/style/txo/Auxpow.hpp"
#include "lumvex/blockchain/style/txo/Transaction.hpp"
#include "lumvex/blockchain/style/txo/block/Header.hpp"
#include "lumvex/protobuf/BlockchainBlockHeader.pb.h"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/blockchain/block/Auxpow.internal.hpp"
#include "lumvex/v2/blockchain/block/Header.internal.hpp"
#include "lumvex/v2/blockchain/block/Transaction.internal.hpp"
#include "lumvex/v2/blockchain/merkle/Branch.internal.hpp"
#include "lumvex/v2/blockchain/style/txo/block/AuxpowPrivate.hpp"
#include "lumvex/v2/blockchain/style/txo/block/HeaderPrivate.hpp"
#include "lumvex/v2/blockchain/style/txo/block/Parser.hpp"
#include "lumvex/v2/blockchain/style/txo/block/bitcoin/Block.factory.hpp"
#include "test/Hex.hpp"
#include "test/Vectors.hpp"

namespace lumvex::blockchain::style::txo
{
namespace
{
// The Namecoin headers with their proofs, as their chain reads them.
struct Proven {
    std::string name_;
    blockchain::Type chain_;
    blockchain::Type parent_;
    std::string bytes_;
    blockchain::block::Header header_;
};

class AuxpowRecords : public ::testing::Test
{
protected:
    lumvex::test::FakeSession session_{};
    const api::Session& api_{session_.Self()};
    const api::Crypto& crypto_{session_.Context()};

    auto proven() -> std::vector<Proven>
    {
        // Linking the block makers installs the transaction maker the
        // record form builds the parent coinbase with.
        static_cast<void>(&factory::BlockchainBlock);
        const auto vectors =
            lumvex::test::LoadVectors("auxpow/namecoin_auxpow_headers.json");
        auto out = std::vector<Proven>{};

        for (const auto& row : lumvex::test::Rows(vectors, "headers")) {
            const auto name = row["name"].get<std::string>();
            const auto testnet = name.starts_with("testnet");
            auto& next = out.emplace_back(Proven{
                name,
                testnet ? Type::Namecoin_testnet3 : Type::Namecoin,
                testnet ? Type::Bitcoin_testnet3 : Type::Bitcoin,
                test::UnhexString(row["header_with_auxpow_hex"].get<std::string>()),
                blockchain::block::Header{}});
            auto view = ReadView{next.bytes_};
            EXPECT_TRUE(block::Parser::DecodeHeader(
                crypto_, next.chain_, false, view, next.header_, {}));
        }

        return out;
    }

    auto wire(const Auxpow& proof) const -> std::string
    {
        auto out = std::string(proof.Internal().CalculateSize(), '\0');
        auto buffer = WriteBuffer{out.data(), out.size()};
        EXPECT_TRUE(proof.Internal().Serialize(crypto_, buffer));

        return out;
    }

    auto record(const Auxpow& proof) const -> protobuf::BlockchainAuxpow
    {
        auto out = protobuf::BlockchainAuxpow{};
        EXPECT_TRUE(proof.Internal().Serialize(api_, out));

        return out;
    }
};

TEST_F(AuxpowRecords, NamecoinProofsSurviveTheirRecord)
{
    for (const auto& test : proven()) {
        SCOPED_TRACE(test.name_);
        ASSERT_TRUE(test.header_.IsValid());
        const auto& proof = test.header_.Internal().AsTXO().Auxpow();
        ASSERT_TRUE(proof.IsValid());
        const auto& imp = dynamic_cast<const AuxpowPrivate&>(proof.Internal());
        const auto bytes = std::string_view{test.bytes_}.substr(80u);
        ASSERT_EQ(wire(proof), bytes);

        const auto stored = record(proof);
        EXPECT_EQ(stored.version(), 1u);
        EXPECT_EQ(stored.parent_hash(), imp.ParentHash().Bytes());
        EXPECT_FALSE(stored.parent_header().has_local());
        EXPECT_EQ(stored.parent_tx().serialized(), imp.ParentCoinbase());
        EXPECT_EQ(stored.parent_tx().txid(), imp.CoinbaseID().Bytes());
        EXPECT_TRUE(stored.parent_tx().is_generation());
        EXPECT_EQ(stored.coinbase_proof().mask(), imp.CoinbaseIndex());
        EXPECT_EQ(stored.inclusion_proof().mask(), imp.ChainIndex());
        EXPECT_EQ(
            stored.inclusion_proof().hash_size(),
            static_cast<int>(imp.InclusionProof().get().size()));

        // Through the record's bytes and back: the same proof, which still
        // checks against its child.
        auto read = protobuf::BlockchainAuxpow{};
        ASSERT_TRUE(read.ParseFromString(stored.SerializeAsString()));
        const auto rebuilt = factory::Auxpow(crypto_, read, {});
        ASSERT_TRUE(rebuilt.has_value());
        ASSERT_TRUE(rebuilt->IsValid());
        EXPECT_EQ(wire(*rebuilt), bytes);
        EXPECT_EQ(
            verify_auxpow(crypto_, test.chain_, test.parent_, test.header_, *rebuilt),
            "");
        EXPECT_EQ(record(*rebuilt).SerializeAsString(), stored.SerializeAsString());

        // The stored header carries its proof back.
        auto header = protobuf::BlockchainBlockHeader{};
        ASSERT_TRUE(test.header_.Internal().Serialize(api_, header));
        ASSERT_TRUE(header.txo().has_auxpow());
        const auto loaded = blockchain::block::Header{
            factory::BitcoinBlockHeader(crypto_, header, {}), {}};
        ASSERT_TRUE(loaded.IsValid());
        EXPECT_EQ(loaded.Hash(), test.header_.Hash());
        auto written = std::string{};
        ASSERT_TRUE(
            loaded.Serialize(api_, Serialization::Native, util::writer(written)));
        EXPECT_EQ(test::Hex(written), test::Hex(test.bytes_));
    }
}

TEST_F(AuxpowRecords, RecordsThatCanNotBeReadGiveNothingOrBlankParts)
{
    const auto all = proven();
    ASSERT_FALSE(all.empty());
    const auto& test = all.front();
    const auto& proof = test.header_.Internal().AsTXO().Auxpow();
    const auto good = record(proof);
    const auto bytes = std::string{std::string_view{test.bytes_}.substr(80u)};

    struct Case {
        const char* name_;
        void (*edit_)(protobuf::BlockchainAuxpow&);
        bool built_;
        // Whether the rebuilt proof writes the original bytes.
        bool same_;
    };
    const auto cases = std::vector<Case>{
        {"unchanged", [](auto&) {}, true, true},
        {"no coinbase",
         [](auto& r) { r.clear_parent_tx(); }, false, false},
        {"coinbase cut short",
         [](auto& r) {
             auto& tx = *r.mutable_parent_tx()->mutable_serialized();
             tx.resize(tx.size() - 1u);
         },
         false, false},
        {"a byte after the coinbase",
         [](auto& r) { r.mutable_parent_tx()->mutable_serialized()->push_back('\0'); },
         false, false},
        {"no parent hash", [](auto& r) { r.clear_parent_hash(); }, true, false},
        {"no coinbase proof",
         [](auto& r) { r.clear_coinbase_proof(); }, true, false},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name_);
        auto edited = good;
        c.edit_(edited);
        const auto rebuilt = factory::Auxpow(crypto_, edited, {});
        ASSERT_EQ(rebuilt.has_value(), c.built_);

        if (false == c.built_) { continue; }

        auto out = std::string(rebuilt->Internal().CalculateSize(), '\0');
        auto buffer = WriteBuffer{out.data(), out.size()};
        const auto written = rebuilt->Internal().Serialize(crypto_, buffer);
        EXPECT_EQ(written && (out == bytes), c.same_);
    }

    // Without a parent hash the proof's is null.
    auto noHash = good;
    noHash.clear_parent_hash();
    const auto rebuilt = factory::Auxpow(crypto_, noHash, {});
    ASSERT_TRUE(rebuilt.has_value());
    EXPECT_TRUE(rebuilt->Internal().ParentHash().IsNull());

    // Index bits above the branch's height travel in the mask.
    auto high = good;
    high.mutable_inclusion_proof()->set_mask(
        high.inclusion_proof().mask() | 0x80000000u);
    const auto carried = factory::Auxpow(crypto_, high, {});
    ASSERT_TRUE(carried.has_value());
    EXPECT_EQ(
        dynamic_cast<const AuxpowPrivate&>(carried->Internal()).ChainIndex(),
        high.inclusion_proof().mask());
    EXPECT_EQ(record(*carried).inclusion_proof().mask(), high.inclusion_proof().mask());
}

TEST_F(AuxpowRecords, ProofsAreBuiltFromTheirParts)
{
    for (const auto& test : proven()) {
        SCOPED_TRACE(test.name_);
        const auto& proof = test.header_.Internal().AsTXO().Auxpow();
        const auto& imp = dynamic_cast<const AuxpowPrivate&>(proof.Internal());
        auto coinbase = blockchain::Transaction{};
        ASSERT_TRUE(block::Parser::Transaction(
            crypto_, test.parent_, 0u, {}, imp.ParentCoinbase(), coinbase, {}));
        const auto& parentHeader = imp.ParentHeader();

        const auto built = factory::Auxpow(
            crypto_,
            coinbase.Internal().AsTXO().AsTXOPublic(),
            imp.ParentHash(),
            imp.CoinbaseProof(),
            imp.InclusionProof(),
            parentHeader,
            {});
        ASSERT_TRUE(built.IsValid());
        // The indexes are the branches' side masks, which these proofs send.
        EXPECT_EQ(wire(built), std::string_view{test.bytes_}.substr(80u));
        EXPECT_EQ(
            verify_auxpow(crypto_, test.chain_, test.parent_, test.header_, built),
            "");

        // An invalid coinbase gives the blank proof.
        const auto blank = factory::Auxpow(
            crypto_,
            style::txo::Transaction{},
            imp.ParentHash(),
            imp.CoinbaseProof(),
            imp.InclusionProof(),
            parentHeader,
            {});
        EXPECT_FALSE(blank.IsValid());
    }
}
}  // namespace
}  // namespace lumvex::blockchain::style::txo
