// The blocks, block headers, transactions and output scripts a session's
// object factory makes, checked against real chain data and against the
// builders the factory hands its requests to.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <lumvex/protobuf/BlockchainBlockHeader.pb.h>
#include <lumvex/protobuf/BlockchainTransaction.pb.h>

#include "FakeSession.hpp"
#include "lumvex/api/session/Factory.hpp"
#include "lumvex/blockchain/Block.hpp"
#include "lumvex/blockchain/Transaction.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/block/Hash.hpp"
#include "lumvex/blockchain/block/Header.hpp"
#include "lumvex/blockchain/crypto/Key.hpp"
#include "lumvex/blockchain/merkle/Hash.hpp"
#include "lumvex/blockchain/style/txo/Script.hpp"
#include "lumvex/blockchain/style/txo/Transaction.hpp"
#include "lumvex/blockchain/style/txo/block/Header.hpp"
#include "lumvex/crypto/asymmetric/key/Secp256k1.hpp"
#include "lumvex/network/lvdht/Base.hpp"
#include "lumvex/network/zeromq/message/Message.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/session/Factory.internal.hpp"
#include "lumvex/v2/blockchain/block/Block.internal.hpp"
#include "lumvex/v2/blockchain/block/Header.internal.hpp"
#include "lumvex/v2/blockchain/block/Transaction.internal.hpp"
#include "lumvex/v2/blockchain/params/functions/Functions.hpp"
#include "lumvex/v2/blockchain/style/txo/block/HeaderPrivate.hpp"
#include "lumvex/v2/blockchain/style/txo/templates/Templates.hpp"
#include "lumvex/v2/blockchain/style/txo/transaction/tx/TransactionPrivate.hpp"
#include "lumvex/v2/crypto/asymmetric/Factory.hpp"
#include "test/CountingResource.hpp"
#include "test/Hex.hpp"
#include "test/Vectors.hpp"

namespace lumvex::api::session
{
namespace
{
namespace chain = lumvex::blockchain;

using chain::Type;
using test::Hex;
using test::UnhexString;
using Output = internal::BlockchainObjects::GenerationOutput;

struct Block
{
    int height_;
    chain::block::Hash hash_;
    std::string bytes_;
};

// The testnet3 blocks of the BIP-158 vectors.
auto testnet_blocks() -> std::vector<Block>
{
    const auto data = test::LoadVectors("bip158/testnet-19.json");
    auto out = std::vector<Block>{};

    for (const auto& row : test::Rows(data)) {
        if (false == row.at(0).is_number()) { continue; }

        auto hash = UnhexString(row.at(1).get<std::string>());
        std::reverse(hash.begin(), hash.end());
        out.emplace_back(Block{
            row.at(0).get<int>(), chain::block::Hash{hash},
            UnhexString(row.at(2).get<std::string>())});
    }

    return out;
}

// The transactions of Bitcoin Core's valid-transaction rows.
auto valid_transactions() -> std::vector<std::string>
{
    const auto data = test::LoadVectors("bitcoin-script-tx/tx_valid.json");
    auto out = std::vector<std::string>{};

    for (const auto& row : test::Rows(data)) {
        if (false == row.at(0).is_array()) { continue; }  // comments

        out.emplace_back(UnhexString(row.at(1).get<std::string>()));
    }

    return out;
}

auto wire(const chain::Transaction& tx) -> std::string
{
    const auto& imp = tx.Internal().AsTXO();
    auto out = std::string(imp.CalculateSize(), '\0');
    const auto wrote =
        imp.Serialize(util::preallocated(out.size(), out.data()));
    EXPECT_TRUE(wrote.has_value());

    return out;
}

auto bytes(const chain::style::txo::Script& script) -> std::string
{
    auto out = std::string{};

    return script.Serialize(util::writer(out)) ? Hex(out) : "blank";
}

class SessionBlockchainObjects : public ::testing::Test
{
protected:
    test::FakeSession session_{};
    const api::Session& api_{session_.Self()};
    const api::Crypto& crypto_{api_.Crypto()};
    const internal::Factory& factory_{session_.SessionFactory()};

    auto serialize(const chain::Block& block) const -> std::string
    {
        auto out = std::string{};
        EXPECT_TRUE(block.Serialize(api_, util::writer(out)));

        return out;
    }
    auto record(const chain::block::Header& header) const
        -> protobuf::BlockchainBlockHeader
    {
        auto out = protobuf::BlockchainBlockHeader{};
        EXPECT_TRUE(header.Internal().Serialize(api_, out));

        return out;
    }
    // A pay-to-public-key-hash output script of the key hash made of byte.
    static auto script(char byte) -> chain::style::txo::Script
    {
        const auto data = std::string{"\x76\xa9\x14"} + std::string(20u, byte) +
                          std::string{"\x88\xac"};

        return factory::BitcoinScript(
            Type::UnitTest, data, chain::style::txo::script::Position::Output,
            false, false, {});
    }
    static auto outputs() -> std::vector<Output>
    {
        auto out = std::vector<Output>{};
        out.emplace_back(
            base::Amount{5000000000}, script('\x11'),
            std::set<chain::crypto::Key>{});

        return out;
    }
    auto key(std::string_view hex) -> lumvex::crypto::asymmetric::key::Secp256k1
    {
        auto strategy = util::alloc::Strategy{};
        const auto reason = session_.Prompt("test", "password");
        const auto& secp = session_.Context().EllipticProvider(
            lumvex::crypto::asymmetric::Algorithm::Secp256k1,
            lumvex::crypto::asymmetric::Subtype::none);

        return factory::Secp256k1Key(
            api_, secp, {}, UnhexString(hex), {}, {}, {},
            lumvex::crypto::asymmetric::Subtype::none,
            lumvex::crypto::asymmetric::Role::Sign, 2, reason, strategy);
    }
};

TEST_F(SessionBlockchainObjects, EveryTestnetBlockRoundTripsThroughEachForm)
{
    const auto blocks = testnet_blocks();
    ASSERT_FALSE(blocks.empty());

    for (const auto& vector : blocks) {
        SCOPED_TRACE(vector.height_);
        const auto block =
            factory_.BlockchainBlock(Type::Bitcoin_testnet3, vector.bytes_, {});
        ASSERT_TRUE(block.IsValid());
        EXPECT_EQ(block.ID(), vector.hash_);
        EXPECT_EQ(Hex(serialize(block)), Hex(vector.bytes_));

        // The header at the front of the block, and its stored record both
        // as a record and as bytes.
        const auto native = factory_.BlockHeaderFromNative(
            Type::Bitcoin_testnet3, vector.bytes_, {});
        ASSERT_TRUE(native.IsValid());
        EXPECT_EQ(native.Hash(), vector.hash_);
        const auto stored = record(native);
        const auto fromRecord = factory_.BlockHeader(stored, {});
        ASSERT_TRUE(fromRecord.IsValid());
        EXPECT_EQ(fromRecord.Hash(), vector.hash_);
        EXPECT_EQ(fromRecord.ParentHash(), native.ParentHash());
        EXPECT_EQ(fromRecord.Type(), Type::Bitcoin_testnet3);
        const auto fromBytes =
            factory_.BlockHeaderFromProtobuf(stored.SerializeAsString(), {});
        ASSERT_TRUE(fromBytes.IsValid());
        EXPECT_EQ(fromBytes.Hash(), vector.hash_);

        // Each transaction from its own bytes: the first as the generation
        // transaction, at position 0; the others in no position.
        const auto txs = block.Internal().get();
        ASSERT_FALSE(txs.empty());

        for (auto i = std::size_t{0}; i < txs.size(); ++i) {
            const auto data = wire(txs[i]);
            const auto first = (0u == i);
            const auto tx = factory_.BlockchainTransaction(
                Type::Bitcoin_testnet3, data, first, chain::Time{}, {});
            ASSERT_TRUE(tx.IsValid());
            EXPECT_EQ(tx.ID(), txs[i].ID());
            EXPECT_EQ(tx.Hash(), txs[i].Hash());
            EXPECT_EQ(Hex(wire(tx)), Hex(data));
            EXPECT_EQ(tx.AsTXO().IsGeneration(), first);
            EXPECT_EQ(
                tx.Internal().BlockPosition(),
                first ? std::optional<std::size_t>{0u} : std::nullopt);
        }
    }
}

TEST_F(SessionBlockchainObjects, TransactionsMatchTheirBuilderInEveryForm)
{
    const auto rows = valid_transactions();
    ASSERT_FALSE(rows.empty());
    auto checked = 0;

    for (const auto& data : rows) {
        const auto built = factory::BitcoinTransaction(
            crypto_, Type::Bitcoin, std::numeric_limits<std::size_t>::max(),
            chain::Time{}, data, {});

        if (false == built.IsValid()) { continue; }

        ++checked;
        const auto tx = factory_.BlockchainTransaction(
            Type::Bitcoin, data, false, chain::Time{}, {});
        ASSERT_TRUE(tx.IsValid()) << Hex(data);
        EXPECT_EQ(tx.ID(), built.ID());
        EXPECT_EQ(tx.Hash(), built.Hash());
        EXPECT_EQ(Hex(wire(tx)), Hex(data));
        EXPECT_EQ(tx.Internal().BlockPosition(), std::nullopt);

        // Through the wallet database's record and back.
        const auto& imp =
            dynamic_cast<const chain::style::txo::TransactionPrivate&>(
                tx.Internal().AsTXO());
        const auto stored = imp.Serialize(api_);
        ASSERT_TRUE(stored.has_value());
        const auto read = factory_.BlockchainTransaction(*stored, {});
        ASSERT_TRUE(read.IsValid());
        EXPECT_EQ(read.ID(), built.ID());
        EXPECT_EQ(read.Hash(), built.Hash());
        EXPECT_EQ(Hex(wire(read)), Hex(data));
    }

    EXPECT_GT(checked, 100);
}

TEST_F(SessionBlockchainObjects, GenerationTransactionIsTheBuildersOwn)
{
    const auto paid = outputs();
    const auto tx = factory_.BlockchainTransaction(
        Type::UnitTest, 7, paid, "the memo", 2, {});
    ASSERT_TRUE(tx.IsValid());
    const auto built = chain::Transaction{
        factory::BitcoinTransaction(
            crypto_, Type::UnitTest, 7, paid, "the memo", 2, {}),
        {}};
    ASSERT_TRUE(built.IsValid());
    EXPECT_EQ(tx.ID(), built.ID());
    EXPECT_EQ(Hex(wire(tx)), Hex(wire(built)));
    EXPECT_TRUE(tx.AsTXO().IsGeneration());
    EXPECT_EQ(tx.Internal().AsTXO().Version(), 2);
    ASSERT_EQ(tx.Internal().AsTXO().Outputs().size(), 1u);

    // An output script that is not valid makes no transaction.
    auto bad = std::vector<Output>{};
    bad.emplace_back(
        base::Amount{1}, chain::style::txo::Script{},
        std::set<chain::crypto::Key>{});
    EXPECT_FALSE(
        factory_.BlockchainTransaction(Type::UnitTest, 7, bad, "", 1, {})
            .IsValid());
}

TEST_F(SessionBlockchainObjects, UnitTestHeadersAreOfTheUnitTestChain)
{
    const auto merkle = chain::merkle::Hash{std::string(32u, '\x21')};
    const auto parent = chain::block::Hash{std::string(32u, '\x42')};
    const auto built = chain::block::Header{
        factory::BitcoinBlockHeader(
            crypto_, Type::UnitTest, merkle, parent, 12, {}),
        {}};

    for (const auto height :
         {chain::block::Height{0}, chain::block::Height{12}}) {
        SCOPED_TRACE(height);
        const auto header =
            factory_.BlockHeaderForUnitTests(merkle, parent, height, {});
        ASSERT_TRUE(header.IsValid());
        EXPECT_EQ(header.Type(), Type::UnitTest);
        EXPECT_EQ(header.Height(), height);
        EXPECT_EQ(header.ParentHash(), parent);
        EXPECT_EQ(header.AsTXO().MerkleRoot(), merkle);
        EXPECT_TRUE(header.Valid(crypto_));
    }

    EXPECT_EQ(
        factory_.BlockHeaderForUnitTests(merkle, parent, 12, {}).Hash(),
        built.Hash());
}

TEST_F(SessionBlockchainObjects, HeadersThatCannotBeBuiltAreBlankWithTheReason)
{
    const auto blocks = testnet_blocks();
    ASSERT_FALSE(blocks.empty());
    const auto bitcoin = record(factory_.BlockHeaderFromNative(
        Type::Bitcoin_testnet3, blocks.front().bytes_, {}));
    auto unversioned = bitcoin;
    unversioned.clear_version();
    // A stored header of a chain whose blocks are not of the Bitcoin style.
    auto ethereum = protobuf::BlockchainBlockHeader{};
    ethereum.set_version(1);
    ethereum.set_type(static_cast<std::uint32_t>(Type::Ethereum));
    ethereum.mutable_evm()->set_version(1);
    const auto ethereumName =
        "unsupported header type: " + std::string{chain::print(Type::Ethereum)};

    struct Case
    {
        std::string name_;
        std::function<chain::block::Header()> make_;
        std::string log_;
    };
    const auto cases = std::vector<Case>{
        {"other style", [&] { return factory_.BlockHeader(ethereum, {}); },
         ethereumName},
        {"other style as bytes",
         [&] {
             return factory_.BlockHeaderFromProtobuf(
                 ethereum.SerializeAsString(), {});
         },
         ethereumName},
        {"missing version",
         [&] { return factory_.BlockHeader(unversioned, {}); },
         "missing version"},
        {"bytes that are no record",
         [&] {
             return factory_.BlockHeaderFromProtobuf(
                 std::string(9u, '\xff'), {});
         },
         "invalid protobuf"},
        {"native bytes one short",
         [&] {
             return factory_.BlockHeaderFromNative(
                 Type::Bitcoin_testnet3, blocks.front().bytes_.substr(0, 79),
                 {});
         },
         "failed to decode block header"},
        {"native bytes of no chain's style",
         [&] {
             return factory_.BlockHeaderFromNative(
                 Type::Ethereum, blocks.front().bytes_, {});
         },
         "failed to decode block header"},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name_);
        testing::internal::CaptureStderr();
        const auto header = c.make_();
        const auto log = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(header.IsValid());
        EXPECT_NE(log.find(c.log_), std::string::npos) << log;
    }

    // The untouched record builds.
    EXPECT_TRUE(factory_.BlockHeader(bitcoin, {}).IsValid());
}

TEST_F(SessionBlockchainObjects, ObjectsLiveOnTheCallersAllocator)
{
    const auto blocks = testnet_blocks();
    ASSERT_FALSE(blocks.empty());
    const auto& data = blocks.back().bytes_;
    auto resource = test::CountingResource{};

    {
        const auto block =
            factory_.BlockchainBlock(Type::Bitcoin_testnet3, data, &resource);
        const auto header = factory_.BlockHeaderFromNative(
            Type::Bitcoin_testnet3, data, &resource);
        const auto blank = factory_.BlockHeaderFromNative(
            Type::Bitcoin_testnet3, data.substr(0, 10), &resource);
        ASSERT_TRUE(block.IsValid());
        ASSERT_TRUE(header.IsValid());
        EXPECT_EQ(block.get_allocator().resource(), &resource);
        EXPECT_EQ(header.get_allocator().resource(), &resource);
        EXPECT_EQ(blank.get_allocator().resource(), &resource);
        EXPECT_GT(resource.live(), 0u);
    }

    EXPECT_EQ(resource.live(), 0u);
    EXPECT_EQ(resource.mismatched_, 0u);
}

TEST_F(SessionBlockchainObjects, BlocksAssembleOnThePreviousHeader)
{
    const auto previous = factory_.BlockHeaderForUnitTests(
        chain::merkle::Hash{}, chain::block::Hash{}, 0, {});
    ASSERT_TRUE(previous.IsValid());
    const auto generation = factory_.BlockchainTransaction(
        Type::UnitTest, 1, outputs(), "memo", 1, {});
    ASSERT_TRUE(generation.IsValid());
    const auto& bits = previous.AsTXO().NBits();
    const auto version = previous.AsTXO().Version();
    // A legacy transaction of the consensus rows: no witness data, which
    // assembly cannot commit to.
    const auto rows = valid_transactions();
    auto further = std::vector<chain::Transaction>{};

    for (const auto& data : rows) {
        auto tx = factory_.BlockchainTransaction(
            Type::UnitTest, data, false, chain::Time{}, {});

        if (tx.IsValid() && (tx.ID() == tx.Hash())) {
            further.emplace_back(std::move(tx));
        }

        if (2u == further.size()) { break; }
    }

    ASSERT_EQ(further.size(), 2u);

    struct Case
    {
        std::string name_;
        std::span<const chain::Transaction> further_;
    };
    for (const auto& c : std::vector<Case>{
             {"generation alone", {}},
             {"with two more", further},
         }) {
        SCOPED_TRACE(c.name_);
        const auto block = factory_.BitcoinBlock(
            previous, generation, bits, c.further_, version, {}, {});
        ASSERT_TRUE(block.IsValid());
        const auto txs = block.Internal().get();
        ASSERT_EQ(txs.size(), 1u + c.further_.size());
        EXPECT_EQ(txs[0].ID(), generation.ID());

        for (auto i = std::size_t{0}; i < c.further_.size(); ++i) {
            EXPECT_EQ(txs[i + 1u].ID(), c.further_[i].ID());
        }

        EXPECT_EQ(block.Header().ParentHash(), previous.Hash());
        EXPECT_EQ(block.Header().Height(), 1);
        EXPECT_EQ(block.Header().AsTXO().NBits(), bits);
        EXPECT_EQ(block.Header().AsTXO().Version(), version);
        EXPECT_TRUE(block.Header().Valid(crypto_));

        if (c.further_.empty()) {
            // The root of one transaction is its txid.
            EXPECT_EQ(
                block.Header().AsTXO().MerkleRoot().Bytes(),
                generation.ID().Bytes());
        }

        // What the block's bytes say is what was assembled.
        const auto parsed =
            factory_.BlockchainBlock(Type::UnitTest, serialize(block), {});
        ASSERT_TRUE(parsed.IsValid());
        EXPECT_EQ(parsed.ID(), block.ID());
    }

    // A search told to stop at once on a target no first nonce meets.
    const auto hard = factory_.BlockHeaderFromNative(
        Type::Bitcoin_testnet3, testnet_blocks().front().bytes_, {});
    testing::internal::CaptureStderr();
    const auto stopped = factory_.BitcoinBlock(
        hard, generation, 0x1d00ffffu, {}, 1, [] { return true; }, {});
    const auto log = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(stopped.IsValid());
    EXPECT_FALSE(log.empty());
}

TEST_F(SessionBlockchainObjects, OutputScriptsAreTheBuildersOwn)
{
    using Script = chain::style::txo::Script;
    const auto chainType = Type::Bitcoin;
    const auto g = key(
        "0279be667ef9dcbbac55a06295ce870b07029bfcdb2dce28d959f2815b16f81798");
    const auto g2 = key(
        "02c6047f9441ed7d6d3045406e95c07cd85c778e4b8cef3ca7abac09b95c709ee5");
    ASSERT_TRUE(g.IsValid());
    ASSERT_TRUE(g2.IsValid());
    const auto keys =
        std::vector<const lumvex::crypto::asymmetric::key::EllipticCurve*>{
            &g, &g2};
    const auto data = std::vector<std::string_view>{"lumvex", "data"};
    const auto redeem = factory_.BitcoinScriptP2MS(chainType, 1, 2, keys, {});
    ASSERT_TRUE(redeem.IsValid());

    struct Case
    {
        std::string name_;
        std::function<Script()> session_;
        std::function<Script()> builder_;
    };
    const auto cases = std::vector<Case>{
        {"null data",
         [&] { return factory_.BitcoinScriptNullData(chainType, data, {}); },
         [&] { return factory::BitcoinScriptNullData(chainType, data, {}); }},
        {"bare multisig",
         [&] { return factory_.BitcoinScriptP2MS(chainType, 1, 2, keys, {}); },
         [&] { return factory::BitcoinScriptP2MS(chainType, 1, 2, keys, {}); }},
        {"pay to key",
         [&] { return factory_.BitcoinScriptP2PK(chainType, g, {}); },
         [&] { return factory::BitcoinScriptP2PK(chainType, g, {}); }},
        {"pay to key hash",
         [&] { return factory_.BitcoinScriptP2PKH(chainType, g, {}); },
         [&] {
             return factory::BitcoinScriptP2PKH(chainType, crypto_, g, {});
         }},
        {"pay to script hash",
         [&] { return factory_.BitcoinScriptP2SH(chainType, redeem, {}); },
         [&] {
             return factory::BitcoinScriptP2SH(chainType, crypto_, redeem, {});
         }},
        {"pay to witness key hash",
         [&] { return factory_.BitcoinScriptP2WPKH(chainType, g, {}); },
         [&] {
             return factory::BitcoinScriptP2WPKH(chainType, crypto_, g, {});
         }},
        {"pay to witness script hash",
         [&] { return factory_.BitcoinScriptP2WSH(chainType, redeem, {}); },
         [&] {
             return factory::BitcoinScriptP2WSH(chainType, crypto_, redeem, {});
         }},
        // What the builders refuse, the factory refuses.
        {"null data with an empty item",
         [&] {
             const auto empty = std::vector<std::string_view>{""};
             return factory_.BitcoinScriptNullData(chainType, empty, {});
         },
         [] { return Script{}; }},
        {"bare multisig of 17 keys",
         [&] { return factory_.BitcoinScriptP2MS(chainType, 1, 17, keys, {}); },
         [] { return Script{}; }},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name_);
        const auto made = c.session_();
        const auto expected = c.builder_();
        EXPECT_EQ(made.IsValid(), expected.IsValid());
        EXPECT_EQ(bytes(made), bytes(expected));
    }

    // The hashes are those of the known key: HASH160 of the generator.
    EXPECT_EQ(
        bytes(factory_.BitcoinScriptP2PKH(chainType, g, {})),
        "76a914751e76e8199196d454941c45d1b3a323f1433bd688ac");
}

TEST_F(SessionBlockchainObjects, PublicFactoryGivesWhatTheSessionsOwnGives)
{
    const auto& facade = api_.Factory();
    const auto blocks = testnet_blocks();
    ASSERT_FALSE(blocks.empty());
    const auto& data = blocks.back().bytes_;
    const auto chainType = Type::Bitcoin_testnet3;

    const auto block = facade.BlockchainBlock(chainType, data);
    ASSERT_TRUE(block.IsValid());
    EXPECT_EQ(block.ID(), blocks.back().hash_);
    const auto header = facade.BlockHeaderFromNative(chainType, data);
    EXPECT_EQ(header.Hash(), blocks.back().hash_);
    EXPECT_FALSE(
        facade.BlockHeaderFromNative(chainType, data.substr(0, 79)).IsValid());

    const auto txs = block.Internal().get();
    ASSERT_FALSE(txs.empty());
    const auto first = facade.BlockchainTransaction(
        chainType, wire(txs[0]), true, chain::Time{});
    EXPECT_EQ(first.ID(), txs[0].ID());
    EXPECT_EQ(first.Internal().BlockPosition(), std::optional<std::size_t>{0u});
    const auto paid = outputs();
    EXPECT_EQ(
        facade.BlockchainTransaction(Type::UnitTest, 3, paid, "memo", 1).ID(),
        factory_.BlockchainTransaction(Type::UnitTest, 3, paid, "memo", 1, {})
            .ID());

    const auto g = key(
        "0279be667ef9dcbbac55a06295ce870b07029bfcdb2dce28d959f2815b16f81798");
    ASSERT_TRUE(g.IsValid());
    const auto redeem = facade.BitcoinScriptP2PK(Type::Bitcoin, g);
    ASSERT_TRUE(redeem.IsValid());
    struct Case
    {
        std::string name_;
        chain::style::txo::Script public_;
        chain::style::txo::Script own_;
    };
    const auto cases = std::vector<Case>{
        {"pay to key", redeem,
         factory_.BitcoinScriptP2PK(Type::Bitcoin, g, {})},
        {"pay to key hash", facade.BitcoinScriptP2PKH(Type::Bitcoin, g),
         factory_.BitcoinScriptP2PKH(Type::Bitcoin, g, {})},
        {"pay to script hash", facade.BitcoinScriptP2SH(Type::Bitcoin, redeem),
         factory_.BitcoinScriptP2SH(Type::Bitcoin, redeem, {})},
        {"pay to witness key hash",
         facade.BitcoinScriptP2WPKH(Type::Bitcoin, g),
         factory_.BitcoinScriptP2WPKH(Type::Bitcoin, g, {})},
        {"pay to witness script hash",
         facade.BitcoinScriptP2WSH(Type::Bitcoin, redeem),
         factory_.BitcoinScriptP2WSH(Type::Bitcoin, redeem, {})},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name_);
        EXPECT_TRUE(c.public_.IsValid());
        EXPECT_EQ(bytes(c.public_), bytes(c.own_));
    }

    const auto message =
        facade.BlockchainSyncMessage(network::zeromq::Message{});
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->Type(), network::lvdht::MessageType::error);
}

TEST_F(SessionBlockchainObjects, BlockSyncMessagesAreNeverNull)
{
    for (const auto& message : std::vector<network::zeromq::Message>(2u)) {
        testing::internal::CaptureStderr();
        const auto parsed = factory_.BlockchainSyncMessage(message);
        const auto log = testing::internal::GetCapturedStderr();
        ASSERT_NE(parsed, nullptr);
        EXPECT_EQ(parsed->Type(), network::lvdht::MessageType::error);
        EXPECT_FALSE(log.empty());
    }
}
}  // namespace
}  // namespace lumvex::api::session
