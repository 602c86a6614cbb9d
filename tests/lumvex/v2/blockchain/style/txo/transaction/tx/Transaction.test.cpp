#include <gtest/gtest.h>
#include <lumvex/protobuf/BlockchainTransaction.pb.h>
#include <sodium.h>

#include <algorithm>
#include <cstring>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/base/Amount.hpp"
#include "lumvex/base/ByteArray.hpp"
#include "lumvex/blockchain/Transaction.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/block/Position.hpp"
#include "lumvex/blockchain/crypto/Key.hpp"
#include "lumvex/blockchain/crypto/Types.hpp"
#include "lumvex/blockchain/style/txo/Outpoint.hpp"
#include "lumvex/blockchain/style/txo/Script.hpp"
#include "lumvex/blockchain/style/txo/Transaction.hpp"
#include "lumvex/blockchain/style/txo/transaction/Input.hpp"
#include "lumvex/blockchain/style/txo/transaction/Output.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/network/blockchain/txo/CompactSize.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/blockchain/block/Transaction.internal.hpp"
#include "lumvex/v2/blockchain/style/txo/Match.hpp"
#include "lumvex/v2/blockchain/style/txo/transaction/input/InputPrivate.hpp"
#include "lumvex/v2/blockchain/style/txo/transaction/Metadata.hpp"
#include "lumvex/v2/blockchain/style/txo/transaction/OutputPrivate.hpp"
#include "lumvex/v2/blockchain/style/txo/transaction/SigHash.hpp"
#include "lumvex/v2/blockchain/style/txo/transaction/tx/TransactionPrivate.hpp"
#include "lumvex/v2/blockchain/style/txo/EncodedTransaction.hpp"
#include "lumvex/v2/blockchain/style/txo/block/Parser.hpp"
#include "test/Hex.hpp"
#include "test/Vectors.hpp"
#include "tests/lumvex/v2/blockchain/style/txo/transaction/FakeCrypto.hpp"

namespace lumvex::blockchain::style::txo
{
namespace
{
using test::Hex;
using test::UnhexString;
using Interface = internal::Transaction;

constexpr auto not_in_block_ = std::numeric_limits<std::size_t>::max();

auto sha256(std::string_view in) -> std::string
{
    auto out = std::string(crypto_hash_sha256_BYTES, '\0');
    crypto_hash_sha256(
        reinterpret_cast<unsigned char*>(out.data()),
        reinterpret_cast<const unsigned char*>(in.data()),
        in.size());

    return out;
}

auto sha256d(std::string_view in) -> std::string { return sha256(sha256(in)); }

auto le32(std::uint32_t value) -> std::string
{
    auto out = std::string(4u, '\0');

    for (auto i = 0u; i < 4u; ++i) {
        out[i] = static_cast<char>((value >> (8u * i)) & 0xffu);
    }

    return out;
}

auto bytes4(std::uint32_t value) -> std::array<std::byte, 4>
{
    auto out = std::array<std::byte, 4>{};

    for (auto i = 0u; i < 4u; ++i) {
        out[i] = std::byte((value >> (8u * i)) & 0xffu);
    }

    return out;
}

// The full byte form of a transaction.
auto wire(const Interface& tx) -> std::string
{
    auto out = std::string{};
    const auto size = tx.CalculateSize();
    out.resize(size);
    const auto wrote =
        tx.Serialize(Writer{WriteBuffer{out.data(), out.size()}});
    EXPECT_TRUE(wrote.has_value());

    if (wrote.has_value()) { EXPECT_EQ(*wrote, size); }

    return out;
}

// Owns one transaction implementation.
struct Owned {
    Interface* imp_{nullptr};

    explicit Owned(Interface* imp)
        : imp_(imp)
    {
    }
    Owned(const Owned&) = delete;
    ~Owned()
    {
        if (nullptr != imp_) { imp_->get_deleter()(); }
    }

    auto operator->() const -> Interface* { return imp_; }
    auto operator*() const -> Interface& { return *imp_; }
};

auto script(std::string_view bytes, script::Position role) -> Script
{
    return factory::BitcoinScript(Type::Bitcoin, bytes, role, true, false, {});
}

auto p2pkh(char fill) -> std::string
{
    return std::string{"\x76\xa9\x14", 3u} + std::string(20u, fill) +
           std::string{"\x88\xac", 2u};
}

auto outpoint(char fill, std::uint32_t index) -> std::string
{
    return std::string(32u, fill) + le32(index);
}

// An input as the wire gives it: outpoint, script and sequence bytes.
auto wire_input(
    std::string_view previous,
    std::string_view scriptBytes,
    std::uint32_t sequence,
    std::vector<base::ByteArray> witness = {}) -> transaction::Input
{
    return factory::BitcoinTransactionInput(
        Type::Bitcoin,
        previous,
        network::blockchain::txo::CompactSize{scriptBytes.size()},
        scriptBytes,
        le32(sequence),
        false,
        std::move(witness),
        {});
}

auto input(
    char fill,
    std::string_view scriptBytes,
    std::vector<std::string> witness = {},
    std::uint32_t sequence = 0xffffffffu) -> transaction::Input
{
    auto items = std::vector<base::ByteArray>{};

    for (const auto& item : witness) { items.emplace_back(ReadView{item}); }

    return wire_input(
        outpoint(fill, 1u), scriptBytes, sequence, std::move(items));
}

// The wallet only spends outputs it holds a key for: such an output.
auto owned(transaction::Output out) -> transaction::Output
{
    auto account = base::identifier::Account{};
    EXPECT_TRUE(account.Assign(std::string(32, '\x0a')));
    out.Internal().ForTestingOnlyAddKey(blockchain::crypto::Key{
        account, blockchain::crypto::Subchain::External, 0u});

    return out;
}

auto output(std::uint32_t index, std::uint64_t value, char fill)
    -> transaction::Output
{
    return factory::BitcoinTransactionOutput(
        Type::Bitcoin,
        index,
        base::Amount{static_cast<unsigned long long>(value)},
        script(p2pkh(fill), script::Position::Output),
        std::nullopt,
        {},
        {});
}

auto build(
    const api::Crypto& crypto,
    std::vector<transaction::Input> ins,
    std::vector<transaction::Output> outs,
    bool segwit) -> Owned
{
    auto inputs = TransactionPrivate::InputList{};
    auto outputs = TransactionPrivate::OutputList{};

    for (auto& in : ins) { inputs.emplace_back(std::move(in)); }

    for (auto& out : outs) { outputs.emplace_back(std::move(out)); }

    return Owned{factory::BitcoinTransaction(
        crypto,
        Type::Bitcoin,
        Time{},
        bytes4(2u),
        bytes4(0u),
        segwit,
        std::move(inputs),
        std::move(outputs),
        {})};
}

auto parse(
    const api::Crypto& crypto,
    std::string_view bytes,
    std::size_t position = not_in_block_,
    Type chain = Type::Bitcoin) -> Owned
{
    auto view = ReadView{bytes};
    auto record = txo::block::Parser::parse_transaction(
        crypto, view, chain, 0u == position, {});

    return Owned{factory::BitcoinTransaction(
        chain, position, Time{}, std::move(record), {})};
}

// True when the script holds OP_CODESEPARATOR as an opcode.
auto separated(std::string_view bytes) -> bool
{
    const auto parsed = script(bytes, script::Position::Output);
    const auto elements = parsed.get();

    return std::any_of(elements.begin(), elements.end(), [](const auto& e) {
        return script::OP::CODESEPARATOR == e.opcode;
    });
}

// Satoshis of a decimal BTC text.
auto satoshis(std::string_view btc) -> unsigned long long
{
    const auto dot = btc.find('.');
    const auto whole = std::stoull(std::string{btc.substr(0u, dot)});
    auto fraction = (std::string_view::npos == dot)
                        ? std::string{}
                        : std::string{btc.substr(dot + 1u)};
    fraction.resize(8u, '0');

    return whole * 100000000ull + std::stoull(fraction);
}

class BitcoinTransaction : public ::testing::Test
{
protected:
    lumvex::test::FakeSession session_{};
    const api::Crypto& crypto_{session_.Context()};
};

TEST_F(BitcoinTransaction, EveryConsensusVectorRoundTripsWithIndependentIds)
{
    auto checked = 0;
    auto witnessed = 0;

    for (const auto* file :
         {"bitcoin-script-tx/tx_valid.json",
          "bitcoin-script-tx/tx_invalid.json"}) {
        const auto vectors = lumvex::test::LoadVectors(file);

        for (const auto& row : lumvex::test::Rows(vectors)) {
            if (false == row.at(0).is_array()) { continue; }  // comments

            const auto bytes = UnhexString(row.at(1).get<std::string>());
            const auto handle = factory::BitcoinTransaction(
                crypto_, Type::Bitcoin, not_in_block_, Time{}, bytes, {});

            if (false == handle.IsValid()) { continue; }

            ++checked;
            const auto& tx = handle.Internal().AsTXO();
            const auto full = wire(tx);
            EXPECT_EQ(Hex(full), Hex(bytes)) << row.dump();

            // The stripped form: what the wire record writes without
            // witnesses.
            auto record = EncodedTransaction{};
            ASSERT_TRUE(tx.Serialize(record));
            const auto legacy = std::string{record.LegacyBytes({}).Bytes()};
            EXPECT_EQ(Hex(std::string{record.Bytes({}).Bytes()}), Hex(bytes));
            EXPECT_EQ(tx.ID().Bytes(), sha256d(legacy)) << row.dump();

            if (legacy != bytes) {
                ++witnessed;
                EXPECT_EQ(tx.Hash().Bytes(), sha256d(bytes)) << row.dump();
                EXPECT_NE(tx.Hash(), tx.ID());
                // vsize by BIP-141
                const auto expected =
                    (3u * legacy.size() + bytes.size() + 3u) / 4u;
                EXPECT_EQ(tx.VBytes(Type::Bitcoin), expected);
            } else {
                EXPECT_EQ(tx.Hash(), tx.ID());
                EXPECT_EQ(tx.VBytes(Type::Bitcoin), bytes.size());
            }

            EXPECT_EQ(tx.CalculateSize(), bytes.size());
            EXPECT_FALSE(tx.IsGeneration());
            EXPECT_FALSE(tx.BlockPosition().has_value());
        }
    }

    EXPECT_GT(checked, 200);
    EXPECT_GT(witnessed, 0);
}

TEST_F(BitcoinTransaction, BytesThatAreNotOneTransactionGiveABlankHandle)
{
    const auto good = UnhexString(
        "0100000001" + std::string(64, '1') + "00000000" + "0151" +
        "ffffffff" + "01" + "0100000000000000" + "0151" + "00000000");
    ASSERT_TRUE(factory::BitcoinTransaction(
                    crypto_, Type::Bitcoin, not_in_block_, Time{}, good, {})
                    .IsValid());

    for (const auto& bad :
         {good.substr(0u, good.size() - 1u),
          good + std::string(1u, '\0'),
          std::string{},
          good.substr(0u, 5u) + UnhexString("ffffffffff")}) {
        const auto tx = factory::BitcoinTransaction(
            crypto_, Type::Bitcoin, not_in_block_, Time{}, bad, {});
        EXPECT_FALSE(tx.IsValid()) << Hex(bad);
    }
}

TEST_F(BitcoinTransaction, PositionInTheBlockDecidesGeneration)
{
    const auto bytes = UnhexString(
        "0100000001" + std::string(64, '0') + "ffffffff" + "03510101" +
        "ffffffff" + "01" + "00f2052a01000000" + "0151" + "00000000");

    struct Case {
        std::size_t position_;
        bool generation_;
        std::optional<std::size_t> stored_;
    };

    for (const auto& [position, generation, stored] :
         {Case{0u, true, 0u},
          Case{5u, false, 5u},
          Case{not_in_block_, false, std::nullopt}}) {
        const auto tx = parse(crypto_, bytes, position);
        ASSERT_TRUE(tx->IsValid());
        EXPECT_EQ(tx->IsGeneration(), generation);
        EXPECT_EQ(tx->BlockPosition(), stored);
        const auto inputs = tx->Inputs();
        ASSERT_EQ(inputs.size(), 1u);
        EXPECT_EQ(false == inputs[0].Coinbase().empty(), generation);
        // Either way the bytes are the same.
        EXPECT_EQ(Hex(wire(*tx)), Hex(bytes));
        // The block parser builds the same transaction through this
        // library.
        auto out = blockchain::Transaction{};
        ASSERT_TRUE(txo::block::Parser::Transaction(
            crypto_, Type::Bitcoin, position, Time{}, bytes, out, {}));
        ASSERT_TRUE(out.IsValid());
        EXPECT_EQ(out.ID(), tx->ID());
        EXPECT_EQ(out.Internal().AsTXO().IsGeneration(), generation);
    }
}

TEST_F(BitcoinTransaction, WitnessSectionCarriesAnEmptyCountForInputsWithout)
{
    const auto item = std::string(71u, '\x30');
    const auto key = std::string(33u, '\x02');
    const auto tx = build(
        crypto_,
        {input('\x01', ""), input('\x02', "", {item, key}), input('\x03', "")},
        {output(0u, 1000u, '\x0a')},
        true);
    ASSERT_TRUE(tx->IsValid());
    const auto full = wire(*tx);
    EXPECT_EQ(full.substr(4u, 2u), std::string("\x00\x01", 2u));
    const auto tail = std::string{"\x00\x02", 2u} + "\x47" + item + "\x21" +
                      key + std::string{"\x00", 1u} + le32(0u);
    ASSERT_GE(full.size(), tail.size());
    EXPECT_EQ(Hex(full.substr(full.size() - tail.size())), Hex(tail));
    EXPECT_NE(tx->Hash(), tx->ID());
    EXPECT_EQ(tx->Hash().Bytes(), sha256d(full));

    // The same transaction without witness items has no witness form at
    // all (BIP-144) and one id.
    const auto bare = build(
        crypto_,
        {input('\x01', ""), input('\x02', ""), input('\x03', "")},
        {output(0u, 1000u, '\x0a')},
        true);
    ASSERT_TRUE(bare->IsValid());
    const auto plain = wire(*bare);
    EXPECT_EQ(plain.substr(4u, 1u), std::string("\x03", 1u));
    EXPECT_EQ(bare->Hash(), bare->ID());
    EXPECT_EQ(bare->ID(), tx->ID());
    EXPECT_EQ(bare->ID().Bytes(), sha256d(plain));
    EXPECT_EQ(plain.size() + 2u + 3u + 1u + 71u + 1u + 33u, full.size());
}

TEST_F(BitcoinTransaction, NormalisedIdIgnoresScriptsAndWitnesses)
{
    const auto unsigned_ = build(
        crypto_,
        {input('\x01', ""), input('\x02', "")},
        {output(0u, 5000u, '\x0a'), output(1u, 7000u, '\x0b')},
        true);
    const auto signed_ = build(
        crypto_,
        {input('\x01', "\x51"), input('\x02', "", {std::string(72u, 'a')})},
        {output(0u, 5000u, '\x0a'), output(1u, 7000u, '\x0b')},
        true);
    const auto resigned = build(
        crypto_,
        {input('\x01', std::string{"\x02\x01\x02", 3u}),
         input('\x02', "", {std::string(71u, 'b')})},
        {output(0u, 5000u, '\x0a'), output(1u, 7000u, '\x0b')},
        true);
    const auto other = build(
        crypto_,
        {input('\x01', ""), input('\x02', "")},
        {output(0u, 5001u, '\x0a'), output(1u, 7000u, '\x0b')},
        true);
    const auto& factory = session_.Self().Factory();
    const auto id = unsigned_->IDNormalized(factory);
    EXPECT_FALSE(id.empty());
    EXPECT_EQ(signed_->IDNormalized(factory), id);
    EXPECT_EQ(resigned->IDNormalized(factory), id);
    EXPECT_NE(other->IDNormalized(factory), id);
    EXPECT_NE(signed_->ID(), resigned->ID());
    EXPECT_NE(unsigned_->ID(), signed_->ID());
}

TEST_F(BitcoinTransaction, VirtualSizeRoundsUpTheWeightByTheScaleFactor)
{
    // A P2WPKH spend: base and total sizes are counted independently.
    const auto tx = build(
        crypto_,
        {input('\x01', "", {std::string(72u, '\x30'), std::string(33u, '\x02')})},
        {output(0u, 1000u, '\x0a'), output(1u, 2000u, '\x0b')},
        true);
    const auto total = wire(*tx).size();
    auto record = EncodedTransaction{};
    ASSERT_TRUE(tx->Serialize(record));
    const auto base = record.LegacyBytes({}).size();
    EXPECT_EQ(total - base, 2u + 1u + 1u + 72u + 1u + 33u);
    EXPECT_EQ(tx->VBytes(Type::Bitcoin), (3u * base + total + 3u) / 4u);
    // A chain without segwit counts every byte.
    EXPECT_EQ(tx->VBytes(Type::BitcoinCash), total);
    EXPECT_EQ(tx->CalculateSize(), total);

    // Base 150 and total 251 bytes: (251 + 3 * 150) / 4 rounded up is 176.
    const auto p2wpkh = factory::BitcoinTransactionOutput(
        Type::Bitcoin,
        2u,
        base::Amount{3000ull},
        script(std::string{"\x00\x14", 2u} + std::string(20u, '\x0c'),
               script::Position::Output),
        std::nullopt,
        {},
        {});
    const auto sized = build(
        crypto_,
        {input('\x01', "", {std::string(63u, '\x30'), std::string(33u, '\x02')})},
        {output(0u, 1000u, '\x0a'), output(1u, 2000u, '\x0b'), p2wpkh},
        true);
    auto sizedRecord = EncodedTransaction{};
    ASSERT_TRUE(sized->Serialize(sizedRecord));
    EXPECT_EQ(sizedRecord.LegacyBytes({}).size(), 150u);
    EXPECT_EQ(sized->CalculateSize(), 251u);
    EXPECT_EQ(sized->VBytes(Type::Bitcoin), 176u);
}

TEST_F(BitcoinTransaction, GenerationSpendsTheNullOutpointWithACappedScript)
{
    struct Case {
        std::size_t data_;
        std::size_t expected_;
    };
    const auto outputs = std::vector<std::tuple<
        base::Amount,
        Script,
        std::set<blockchain::crypto::Key>>>{
        {base::Amount{5000000000ull},
         script(p2pkh('\x0c'), script::Position::Output),
         {}}};

    for (const auto& [data, expected] :
         {Case{0u, 4u}, Case{20u, 24u}, Case{96u, 100u}, Case{120u, 100u}}) {
        const auto coinbase = std::string(data, '\x7a');
        const auto tx = Owned{factory::BitcoinTransaction(
            crypto_, Type::Bitcoin, 300000, outputs, coinbase, 1, {})};
        ASSERT_TRUE(tx->IsValid());
        EXPECT_TRUE(tx->IsGeneration());
        EXPECT_EQ(tx->Hash(), blockchain::transaction::Hash{});
        ASSERT_EQ(tx->Inputs().size(), 1u);
        const auto& in = tx->Inputs()[0];
        EXPECT_EQ(in.PreviousOutput().Index(), 0xffffffffu);
        EXPECT_EQ(in.PreviousOutput().Txid(), std::string(32u, '\0'));
        const auto cb = in.Coinbase();
        EXPECT_EQ(cb.size(), expected);
        // 300000 = 0x0493e0: a three-byte push
        EXPECT_EQ(Hex(cb.substr(0u, 4u)), "03e09304");
        ASSERT_EQ(tx->Outputs().size(), 1u);
        EXPECT_EQ(tx->Version(), 1);
        EXPECT_EQ(tx->Locktime(), 0u);
        EXPECT_EQ(tx->ID().Bytes(), sha256d(wire(*tx)));

        // Read back as the first transaction of a block it is the same.
        const auto again = parse(crypto_, wire(*tx), 0u);
        ASSERT_TRUE(again->IsValid());
        EXPECT_EQ(again->ID(), tx->ID());
        EXPECT_EQ(again->Inputs()[0].Coinbase(), cb);
    }

    const auto bad = std::vector<std::tuple<
        base::Amount,
        Script,
        std::set<blockchain::crypto::Key>>>{
        {base::Amount{1ull}, Script{}, {}}};
    const auto blank = Owned{factory::BitcoinTransaction(
        crypto_, Type::Bitcoin, 1, bad, {}, 1, {})};
    EXPECT_FALSE(blank->IsValid());
}

TEST_F(BitcoinTransaction, SignatureHashFlags)
{
    struct Case {
        Type chain_;
        SigOption option_;
        bool acp_;
        std::uint8_t flags_;
    };

    for (const auto& [chain, option, acp, flags] : {
             Case{Type::Bitcoin, SigOption::All, false, 0x01},
             Case{Type::Bitcoin, SigOption::None, false, 0x02},
             Case{Type::Bitcoin, SigOption::Single, false, 0x03},
             Case{Type::Bitcoin, SigOption::All, true, 0x81},
             Case{Type::Bitcoin, SigOption::None, true, 0x82},
             Case{Type::BitcoinCash, SigOption::All, false, 0x41},
             Case{Type::BitcoinCash, SigOption::Single, true, 0xc3},
             Case{Type::Litecoin, SigOption::All, false, 0x01},
         }) {
        const auto hash = SigHash{chain, option, acp};
        EXPECT_EQ(std::to_integer<std::uint8_t>(hash.flags_[0]), flags);
        EXPECT_EQ(hash.flags_[1], std::byte{0});
        EXPECT_EQ(hash.flags_[2], std::byte{0});
        EXPECT_EQ(hash.flags_[3], std::byte{0});
        EXPECT_EQ(hash.Type(), option);
        EXPECT_EQ(hash.AnyoneCanPay(), acp);
        EXPECT_EQ(hash.ForkID(), Type::BitcoinCash == chain);
    }
}

// The legacy signature hashes of the consensus vectors, for the base type
// all with or without anyone can pay, and scripts without
// OP_CODESEPARATOR.
TEST_F(BitcoinTransaction, LegacyPreimagesMatchTheSighashVectors)
{
    const auto vectors = lumvex::test::LoadVectors("bitcoin-script-tx/sighash.json");
    auto checked = 0;

    for (const auto& row : lumvex::test::Rows(vectors)) {
        if ((false == row.is_array()) || (5u != row.size())) { continue; }

        const auto raw = UnhexString(row.at(0).get<std::string>());
        const auto subscript = UnhexString(row.at(1).get<std::string>());
        const auto index = row.at(2).get<std::size_t>();
        const auto type = static_cast<std::uint32_t>(row.at(3).get<std::int64_t>());
        const auto base = type & 0x1fu;

        if ((2u == base) || (3u == base)) { continue; }
        if (separated(subscript)) { continue; }

        const auto parsed = factory::BitcoinTransaction(
            crypto_, Type::Bitcoin, not_in_block_, Time{}, raw, {});

        if (false == parsed.IsValid()) { continue; }

        const auto& tx = parsed.Internal().AsTXO();

        if (false == tx.Inputs()[0].Witness().empty()) { continue; }

        // What the spend builder hands over: every input script emptied.
        auto inputs = TransactionPrivate::InputList{};

        for (const auto& in : tx.Inputs()) {
            inputs.emplace_back(wire_input(in.PreviousOutput().Bytes(), {}, in.Sequence()));
        }

        auto outputs = TransactionPrivate::OutputList{};

        for (const auto& out : tx.Outputs()) { outputs.emplace_back(out); }

        const auto copy = Owned{factory::BitcoinTransaction(
            crypto_,
            Type::Bitcoin,
            Time{},
            bytes4(static_cast<std::uint32_t>(tx.Version())),
            bytes4(tx.Locktime()),
            false,
            std::move(inputs),
            std::move(outputs),
            {})};
        ASSERT_TRUE(copy->IsValid());
        const auto spent = owned(factory::BitcoinTransactionOutput(
            Type::Bitcoin,
            0u,
            base::Amount{1ull},
            0u + subscript.size(),
            subscript,
            std::nullopt,
            {}));

        if ((false == spent.IsValid()) ||
            (false == copy->AssociatePreviousOutput(index, spent))) {
            continue;
        }

        const auto sighash =
            SigHash{Type::Bitcoin, SigOption::All, 0u != (type & 0x80u)};
        const auto preimage = copy->GetPreimageBTC(index, sighash, {});

        if (preimage.empty()) { continue; }

        const auto hashed = std::string{preimage.Bytes()} + le32(type);
        auto digest = sha256d(hashed);
        std::reverse(digest.begin(), digest.end());
        EXPECT_EQ(Hex(digest), row.at(4).get<std::string>()) << row.dump();
        ++checked;
    }

    EXPECT_GT(checked, 50);
}


TEST_F(BitcoinTransaction, Bip143PreimagesOfTheWorkedExamples)
{
    const auto vectors = lumvex::test::LoadVectors("bip143/bip143_examples.json");
    auto checked = 0;
    auto types = std::set<std::uint32_t>{};

    for (const auto& example : vectors.at("examples")) {
        // An example that gives only the signed transaction.
        if (example.at("unsigned_tx_hex").is_null()) { continue; }

        const auto raw = UnhexString(example.at("unsigned_tx_hex").get<std::string>());
        const auto handle = factory::BitcoinTransaction(
            crypto_, Type::Bitcoin, not_in_block_, Time{}, raw, {});
        ASSERT_TRUE(handle.IsValid()) << example.at("name");
        const auto& tx = handle.Internal().AsTXO();
        // The three hashes, from the parsed fields.
        auto hashes = Bip143Hashes{};
        auto prevouts = std::string{};
        auto sequences = std::string{};
        auto outputs = std::vector<std::string>{};

        for (const auto& in : tx.Inputs()) {
            prevouts.append(in.PreviousOutput().Bytes());
            sequences.append(le32(in.Sequence()));
        }

        for (const auto& out : tx.Outputs()) {
            auto bytes = std::string(out.Internal().CalculateSize(), '\0');
            ASSERT_TRUE(out.Internal().Serialize(
                Writer{WriteBuffer{bytes.data(), bytes.size()}}));
            outputs.emplace_back(std::move(bytes));
        }

        auto all = std::string{};

        for (const auto& out : outputs) { all.append(out); }

        const auto copy = [](std::string_view from, Bip143Hashes::Hash& to) {
            std::memcpy(to.data(), from.data(), to.size());
        };
        copy(sha256d(prevouts), hashes.outpoints_);
        copy(sha256d(sequences), hashes.sequences_);
        copy(sha256d(all), hashes.outputs_);

        for (const auto& step : example.at("signing")) {
            const auto expected = UnhexString(step.at("preimage_hex").get<std::string>());
            const auto type = static_cast<std::uint32_t>(
                std::stoul(step.at("nhashtype_hex").get<std::string>().substr(0u, 2u), nullptr, 16));
            // The input being signed is the one whose outpoint the preimage
            // carries.
            const auto point = expected.substr(68u, 36u);
            auto index = tx.Inputs().size();

            for (auto i = std::size_t{0}; i < tx.Inputs().size(); ++i) {
                if (tx.Inputs()[i].PreviousOutput().Bytes() == point) { index = i; }
            }

            ASSERT_LT(index, tx.Inputs().size());
            const auto& spec = example.at("inputs").at(index);
            // The script a signer commits to: the witness script, else the
            // witness program the output or its redeem script holds.
            auto spent = std::string{};

            if (spec.contains("witness_script_hex")) {
                spent = UnhexString(spec.at("witness_script_hex").get<std::string>());
            } else if (spec.contains("redeem_script_hex")) {
                spent = UnhexString(spec.at("redeem_script_hex").get<std::string>());
            } else {
                spent = UnhexString(spec.at("scriptpubkey_hex").get<std::string>());
            }

            // OP_CODESEPARATOR is never signed over this way.
            if (separated(spent)) { continue; }

            const auto option = [&] {
                switch (type & 0x1fu) {
                    case 2u: return SigOption::None;
                    case 3u: return SigOption::Single;
                    default: return SigOption::All;
                }
            }();

            if (index < outputs.size()) {
                copy(sha256d(outputs[index]), hashes.single_output_);
            } else {
                hashes.single_output_ = Bip143Hashes::blank();
            }

            const auto& in = tx.Inputs()[index];
            auto input =
                wire_input(in.PreviousOutput().Bytes(), {}, in.Sequence());
            const auto output = owned(factory::BitcoinTransactionOutput(
                Type::Bitcoin,
                0u,
                base::Amount{satoshis(spec.at("value_btc").get<std::string>())},
                0u + spent.size(),
                spent,
                std::nullopt,
                {}));
            ASSERT_TRUE(input.Internal().AssociatePreviousOutput(output));
            const auto sighash =
                SigHash{Type::Bitcoin, option, 0u != (type & 0x80u)};
            const auto preimage = hashes.Preimage(
                index,
                outputs.size(),
                bytes4(static_cast<std::uint32_t>(tx.Version())),
                bytes4(tx.Locktime()),
                sighash,
                input);
            EXPECT_EQ(Hex(preimage.Bytes()), Hex(expected))
                << example.at("name") << " " << type;
            auto digest = sha256d(preimage.Bytes());
            EXPECT_EQ(Hex(digest), step.at("sighash_hex").get<std::string>());
            types.emplace(type);
            ++checked;
        }
    }

    EXPECT_GE(checked, 8);
    EXPECT_EQ(types, (std::set<std::uint32_t>{0x01, 0x02, 0x03, 0x81, 0x82, 0x83}));
}

TEST_F(BitcoinTransaction, PreimageRefusals)
{
    const auto tx = build(
        crypto_,
        {input('\x01', ""), input('\x02', ""), input('\x03', "")},
        {output(0u, 1000u, '\x0a'), output(1u, 2000u, '\x0b')},
        false);
    const auto spent = owned(output(0u, 9000u, '\x0d'));
    ASSERT_TRUE(tx->AssociatePreviousOutput(2u, spent));
    EXPECT_FALSE(tx->AssociatePreviousOutput(3u, spent));
    const auto before = wire(*tx);

    for (const auto option : {SigOption::None, SigOption::Single}) {
        EXPECT_TRUE(
            tx->GetPreimageBTC(2u, SigHash{Type::Bitcoin, option}, {}).empty());
    }

    EXPECT_TRUE(
        tx->GetPreimageBTC(3u, SigHash{Type::Bitcoin}, {}).empty());
    // No spent output known for input 0.
    EXPECT_TRUE(tx->GetPreimageBTC(0u, SigHash{Type::Bitcoin}, {}).empty());

    const auto all = tx->GetPreimageBTC(2u, SigHash{Type::Bitcoin}, {});
    const auto acp = tx->GetPreimageBTC(
        2u, SigHash{Type::Bitcoin, SigOption::All, true}, {});
    ASSERT_FALSE(all.empty());
    ASSERT_FALSE(acp.empty());
    // All inputs in order, only the third with the 25-byte script.
    EXPECT_EQ(all.size(), before.size() + 25u);
    EXPECT_EQ(Hex(all.Bytes().substr(0u, 5u)), "0200000003");
    EXPECT_EQ(Hex(all.Bytes().substr(5u + 2u * 41u + 36u, 26u)),
              Hex(std::string{"\x19", 1u} + p2pkh('\x0d')));
    // Anyone can pay keeps only the signed input.
    EXPECT_EQ(Hex(acp.Bytes().substr(0u, 5u)), "0200000001");
    EXPECT_EQ(Hex(acp.Bytes().substr(5u, 36u)), Hex(outpoint('\x03', 1u)));
    EXPECT_EQ(acp.size(), all.size() - 2u * 41u);
    // The transaction itself did not change.
    EXPECT_EQ(Hex(wire(*tx)), Hex(before));
}

TEST_F(BitcoinTransaction, MetadataNeedsAChainAndMergesAsTheOtherCopySays)
{
    EXPECT_THROW(
        transaction::Metadata("", {}, blockchain::block::Position{}, {}),
        std::runtime_error);

    const auto crypto = std::make_shared<lumvex::test::FakeCrypto>();
    const auto api = api::session::crypto::Blockchain{crypto};
    const auto mined = blockchain::block::Position{100, blockchain::block::Hash{std::string(32u, '\x05')}};

    struct Case {
        std::string_view ours_;
        std::string_view theirs_;
        std::string_view expected_;
    };

    for (const auto& [ours, theirs, expected] :
         {Case{"rent", "", "rent"},
          Case{"rent", "gift", "gift"},
          Case{"", "", ""},
          Case{"", "gift", "gift"}}) {
        auto data = transaction::Metadata{
            ours, {Type::Bitcoin}, mined, {}};
        const auto other = build(
            crypto_, {input('\x01', "")}, {output(0u, 1u, '\x0a')}, false);
        other->SetMemo(theirs);
        auto& log = util::LogTrace();
        data.Merge(api, *other, log);
        EXPECT_EQ(data.Memo(), expected);
        // The other copy is unconfirmed: so is the merge.
        EXPECT_EQ(data.Height(), -1);
        EXPECT_EQ(data.Chains({}).size(), 1u);
    }

    auto data = transaction::Metadata{"", {Type::Litecoin}, mined, {}};
    data.normalized_id_ = session_.Self().Factory().IdentifierFromRandom();
    data.size_ = 10u;
    data.normalized_size_ = 8u;
    data.ResetSize();
    EXPECT_FALSE(data.size_.has_value());
    EXPECT_FALSE(data.normalized_size_.has_value());
    EXPECT_TRUE(data.normalized_id_.has_value());
}

TEST_F(BitcoinTransaction, WalletDataChangesAreSeenByCopiesMadeAfterwards)
{
    const auto tx = build(
        crypto_, {input('\x01', "")}, {output(0u, 1u, '\x0a')}, false);
    const auto crypto = std::make_shared<lumvex::test::FakeCrypto>();
    crypto->api_ = &crypto_;
    const auto api = api::session::crypto::Blockchain{crypto};
    EXPECT_EQ(tx->Memo(api), "");
    EXPECT_EQ(tx->Chains({}), (std::pmr::set<Type>{Type::Bitcoin}));
    EXPECT_EQ(tx->ConfirmationHeight(), -1);
    tx->SetMemo("lunch");
    const auto mined = blockchain::block::Position{7, blockchain::block::Hash{std::string(32u, '\x09')}};
    tx->SetMinedPosition(mined);
    tx->SetPosition(3u);
    const auto copy = Owned{dynamic_cast<Interface*>(tx->clone({}))};
    EXPECT_EQ(copy->Memo(api), "lunch");
    EXPECT_EQ(copy->MinedPosition(), mined);
    EXPECT_EQ(copy->ConfirmationHeight(), 7);
    EXPECT_EQ(copy->BlockPosition(), 3u);
    EXPECT_EQ(copy->ID(), tx->ID());

    // Merging refuses another transaction.
    const auto other = build(
        crypto_, {input('\x02', "")}, {output(0u, 1u, '\x0a')}, false);
    other->SetMemo("dinner");
    copy->MergeMetadata(api, Type::Bitcoin, *other, util::LogTrace());
    EXPECT_EQ(copy->Memo(api), "lunch");
    copy->MergeMetadata(api, Type::Bitcoin, *tx, util::LogTrace());
    EXPECT_EQ(copy->Memo(api), "lunch");
}

TEST_F(BitcoinTransaction, RecordRoundTripKeepsIdsAndWalletData)
{
    const auto crypto = std::make_shared<lumvex::test::FakeCrypto>();
    const auto api = api::session::crypto::Blockchain{crypto};
    const auto& factory = session_.Self().Factory();
    const auto tx = build(
        crypto_,
        {input('\x01', ""), input('\x02', "", {std::string(72u, 'a')})},
        {output(0u, 5000u, '\x0a'), output(1u, 7000u, '\x0b')},
        true);
    ASSERT_TRUE(
        tx->AssociatePreviousOutput(0u, owned(output(3u, 9000u, '\x0d'))));
    auto& imp = dynamic_cast<TransactionPrivate&>(*tx);

    // Unconfirmed: no mined position, and no extra payload.
    const auto bare = imp.Serialize(session_.Self());
    ASSERT_TRUE(bare.has_value());
    EXPECT_FALSE(bare->has_mined_height());
    EXPECT_FALSE(bare->has_mined_block());
    EXPECT_TRUE(bare->has_is_dip_2());
    EXPECT_FALSE(bare->is_dip_2());

    tx->SetMemo("rent");
    const auto mined =
        blockchain::block::Position{812, blockchain::block::Hash{std::string(32u, '\x0e')}};
    tx->SetMinedPosition(mined);
    const auto record = imp.Serialize(session_.Self());
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->serialized(), wire(*tx));
    const auto read = Owned{factory::BitcoinTransaction(api, factory, *record, {})};
    ASSERT_TRUE(read->IsValid());
    EXPECT_EQ(read->ID(), tx->ID());
    EXPECT_EQ(read->Hash(), tx->Hash());
    EXPECT_EQ(read->Version(), tx->Version());
    EXPECT_EQ(read->Locktime(), tx->Locktime());
    EXPECT_EQ(read->SegwitFlag(), tx->SegwitFlag());
    EXPECT_EQ(read->Memo(api), "rent");
    EXPECT_EQ(read->Chains({}), tx->Chains({}));
    EXPECT_EQ(read->MinedPosition(), mined);
    EXPECT_EQ(Hex(wire(*read)), Hex(wire(*tx)));
    EXPECT_TRUE(read->Inputs()[0].Internal().Spends().IsValid());

    struct Case {
        const char* name_;
        void (*change_)(protobuf::BlockchainTransaction&);
        bool valid_;
    };

    for (const auto& [name, change, valid] : {
             Case{"no chains", [](auto& r) { r.clear_chain(); }, false},
             Case{"short mined block",
                  [](auto& r) { r.set_mined_block(std::string(31u, 'x')); },
                  false},
             Case{"height without block",
                  [](auto& r) {
                      r.clear_mined_block();
                      r.set_mined_height(100);
                  },
                  true},
             Case{"repeated input index",
                  [](auto& r) { r.mutable_input(1)->set_index(0u); },
                  true},
             Case{"payload without the flag",
                  [](auto& r) {
                      r.set_is_dip_2(false);
                      r.set_dip_2_extra_bytes("abc");
                  },
                  true},
         }) {
        auto changed = *record;
        change(changed);
        const auto out = Owned{factory::BitcoinTransaction(api, factory, changed, {})};
        EXPECT_EQ(out->IsValid(), valid) << name;

        if (false == valid) { continue; }

        if (std::string_view{"height without block"} == name) {
            EXPECT_EQ(out->MinedPosition().height_, -1);
        } else if (std::string_view{"repeated input index"} == name) {
            EXPECT_EQ(out->Inputs().size(), 1u);
        } else {
            EXPECT_EQ(wire(*out), wire(*tx)) << name;
        }
    }
}

TEST_F(BitcoinTransaction, EsElementsAddTheTxidWithTheNullOutpoint)
{
    const auto tx = build(
        crypto_, {input('\x01', "")}, {output(0u, 1u, '\x0a')}, false);
    auto basic = blockchain::block::IndexedElements{};
    auto es = blockchain::block::IndexedElements{};
    tx->ExtractElements(filter::gcs::Type::Basic_BIP158, basic);
    tx->ExtractElements(filter::gcs::Type::ES, es);
    // The input adds its own elements, the outpoint it spends among them.
    auto spent = blockchain::block::IndexedElements{};
    tx->Inputs()[0].Internal().ExtractElements(filter::gcs::Type::ES, spent);
    ASSERT_FALSE(spent.elements_.empty());
    ASSERT_EQ(
        es.elements_.size(),
        basic.elements_.size() + spent.elements_.size() + 1u);
    const auto& last = es.elements_.back();
    EXPECT_EQ(
        std::string_view(reinterpret_cast<const char*>(last.data()), last.size()),
        tx->ID().Bytes());
    const auto& where = es.index_.at(last);
    EXPECT_EQ(where.inputs_.size(), 1u);
    EXPECT_EQ(where.outputs_.size(), 1u);
    EXPECT_EQ(*where.inputs_.begin(), Outpoint{});
}

TEST_F(BitcoinTransaction, ConcurrentReadersAndWritersOfTheWalletData)
{
    const auto tx = build(
        crypto_,
        {input('\x01', "", {std::string(10u, 'w')})},
        {output(0u, 1u, '\x0a')},
        true);
    const auto crypto = std::make_shared<lumvex::test::FakeCrypto>();
    const auto api = api::session::crypto::Blockchain{crypto};
    const auto expected = wire(*tx);
    auto threads = std::vector<std::thread>{};

    for (auto t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (auto i = 0; i < 50; ++i) {
                if (0 == t % 2) {
                    tx->SetMemo(std::to_string(i));
                    tx->SetMinedPosition(blockchain::block::Position{i, blockchain::block::Hash{std::string(32u, '\x01')}});
                } else {
                    EXPECT_EQ(wire(*tx), expected);
                    [[maybe_unused]] const auto memo = tx->Memo(api);
                    [[maybe_unused]] const auto id =
                        tx->IDNormalized(session_.Self().Factory());
                    const auto copy = Owned{dynamic_cast<Interface*>(tx->clone({}))};
                    EXPECT_EQ(copy->ID(), tx->ID());
                }
            }
        });
    }

    for (auto& thread : threads) { thread.join(); }
}
}  // namespace
}  // namespace lumvex::blockchain::style::txo
