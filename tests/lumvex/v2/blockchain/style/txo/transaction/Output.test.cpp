// Transaction outputs: wire sizes and bytes, wallet matches confirmed
// through a session's block-chain crypto service, stored records, merged
// metadata, the blank output, and metadata changed from several threads.

#include <gtest/gtest.h>
#include <lumvex/protobuf/BlockchainTransactionOutput.pb.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/base/Amount.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/blockchain/block/Hash.hpp"
#include "lumvex/blockchain/block/Position.hpp"
#include "lumvex/blockchain/node/Types.hpp"
#include "lumvex/blockchain/style/txo/Outpoint.hpp"
#include "lumvex/blockchain/style/txo/Script.hpp"
#include "lumvex/blockchain/style/txo/transaction/Output.hpp"
#include "lumvex/blockchain/token/Cashtoken.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/blockchain/style/txo/Match.hpp"
#include "lumvex/v2/blockchain/style/txo/Pattern.hpp"
#include "lumvex/v2/blockchain/style/txo/transaction/Output.internal.hpp"
#include "lumvex/v2/blockchain/style/txo/transaction/OutputPrivate.hpp"
#include "test/Hex.hpp"
#include "tests/lumvex/v2/blockchain/style/txo/transaction/FakeCrypto.hpp"

namespace
{
namespace txo = lumvex::blockchain::style::txo;
using lumvex::base::Amount;
using lumvex::blockchain::Type;
using lumvex::blockchain::crypto::Key;
using lumvex::blockchain::crypto::Subchain;
using lumvex::blockchain::node::TxoState;
using lumvex::blockchain::node::TxoTag;
using lumvex::test::FakeCrypto;
using lumvex::test::FakeElement;
using lumvex::test::Hex;
using lumvex::test::UnhexString;
using txo::transaction::Output;

auto account(char fill) -> lumvex::base::identifier::Account
{
    auto out = lumvex::base::identifier::Account{};
    EXPECT_TRUE(out.Assign(std::string(32, fill)));

    return out;
}

auto contact(char fill) -> lumvex::base::Identifier
{
    auto out = lumvex::base::Identifier{};
    EXPECT_TRUE(out.Assign(std::string(32, fill)));

    return out;
}

auto pubkey(char fill) -> std::string
{
    return std::string{"\x02"} + std::string(32, fill);
}

auto script(std::string_view bytes) -> txo::Script
{
    return lumvex::factory::BitcoinScript(
        Type::Bitcoin, bytes, txo::script::Position::Output, true, false, {});
}

auto p2pkh(const std::string& hash) -> std::string
{
    return std::string{"\x76\xa9\x14"} + hash + "\x88\xac";
}

auto p2wpkh(const std::string& hash) -> std::string
{
    return std::string{"\x00\x14", 2} + hash;
}

auto p2pk(const std::string& key) -> std::string
{
    return std::string{"\x21"} + key + "\xac";
}

auto multisig(int m, const std::vector<std::string>& keys) -> std::string
{
    auto out = std::string(1, static_cast<char>(0x50 + m));

    for (const auto& key : keys) { out += std::string{"\x21"} + key; }

    out += static_cast<char>(0x50 + keys.size());
    out += '\xae';

    return out;
}

auto output(std::string_view bytes, std::uint32_t index = 0) -> Output
{
    return lumvex::factory::BitcoinTransactionOutput(
        Type::Bitcoin, index, Amount{5000000000LL}, script(bytes), std::nullopt,
        {}, {});
}

auto matches(const std::vector<Key>& keys) -> lumvex::blockchain::block::Matches
{
    using namespace lumvex::blockchain::block;
    auto out = Matches{};
    const auto txid = lumvex::blockchain::transaction::Hash{};

    for (const auto& key : keys) {
        out.outputs_.emplace_back(
            txid, txo::Outpoint{txid, 0},
            ElementIndex{
                key.Index(), SubchainIndex{key.Subchain(), key.Account()}});
    }

    return out;
}

auto wire(const Output& out) -> std::string
{
    auto bytes = std::string{};
    const auto written = out.Internal().Serialize(lumvex::util::writer(bytes));
    EXPECT_TRUE(written.has_value());
    EXPECT_EQ(written.value_or(0), bytes.size());

    return bytes;
}

TEST(TransactionOutput, WireSizesAndBytes)
{
    const auto hash = std::string(20, '\x11');
    const auto p2pkhOut = output(p2pkh(hash));

    ASSERT_TRUE(p2pkhOut.IsValid());
    EXPECT_EQ(p2pkhOut.Internal().CalculateSize(), 34u);
    EXPECT_EQ(
        Hex(wire(p2pkhOut)), "00f2052a01000000"
                             "19"
                             "76a914" +
                                 Hex(hash) + "88ac");

    // 253 script bytes need a three-byte length.
    const auto data = std::string{"\x6a\x4c\xfa"} + std::string(250, '\x01');
    auto big = output(data);
    ASSERT_TRUE(big.IsValid());
    EXPECT_EQ(big.Internal().CalculateSize(), 8u + 3u + 253u);
    EXPECT_EQ(Hex(wire(big).substr(8, 3)), "fdfd00");

    // A later value change leaves the size as first computed.
    big.Internal().SetValue(Amount{1});
    EXPECT_EQ(big.Internal().CalculateSize(), 264u);
    EXPECT_EQ(big.Value(), Amount{1});

    // From the wire: the size comes from the length as it was encoded.
    const auto parsed = lumvex::factory::BitcoinTransactionOutput(
        Type::Bitcoin, 3, Amount{7}, 25, p2pkh(hash), std::nullopt, {});
    ASSERT_TRUE(parsed.IsValid());
    EXPECT_EQ(parsed.Internal().CalculateSize(), 34u);
    EXPECT_EQ(parsed.Script().Type(), txo::script::Pattern::PayToPubkeyHash);

    // A blank script is refused.
    EXPECT_FALSE(
        lumvex::factory::BitcoinTransactionOutput(
            Type::Bitcoin, 0, Amount{1}, txo::Script{}, std::nullopt, {}, {})
            .IsValid());
}

TEST(TransactionOutput, CashTokenPrefixesCountInTheLengthField)
{
    using lumvex::blockchain::token::cashtoken::Value;
    const auto hash = std::string(20, '\x11');
    auto token = Value{};
    token.category_.fill(std::byte{0x77});
    token.amount_ = Amount{5};

    struct Case
    {
        std::uint64_t amount_;
        std::size_t prefix_;
        std::string amountBytes_;
    };
    // Marker, category and bitfield are 34 bytes; the amount's CompactSize
    // adds one or three.
    for (const auto& test :
         {Case{5, 35, "05"}, Case{253, 37, "fdfd00"}, Case{252, 35, "fc"}}) {
        token.amount_ = Amount{test.amount_};
        const auto out = lumvex::factory::BitcoinTransactionOutput(
            Type::BitcoinCash, 1, Amount{1000}, script(p2pkh(hash)), token, {},
            {});
        ASSERT_TRUE(out.IsValid());
        EXPECT_EQ(out.Internal().CalculateSize(), 8u + 1u + test.prefix_ + 25u);

        const auto bytes = wire(out);
        EXPECT_EQ(
            Hex(bytes),
            "e803000000000000" +
                Hex(std::string(1, static_cast<char>(test.prefix_ + 25u))) +
                "ef" + std::string(64, '7') + "10" + test.amountBytes_ +
                "76a914" + Hex(hash) + "88ac");

        const auto* view = out.Internal().Cashtoken();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->category_, std::string(32, '\x77'));
        ASSERT_NE(view->amount_, nullptr);
        EXPECT_EQ(*view->amount_, Amount{test.amount_});

        // A copy keeps its own token.
        const auto copy = Output{out};
        EXPECT_NE(copy.Internal().Cashtoken(), view);
        EXPECT_EQ(wire(copy), bytes);

        // ES elements add the category; basic filters do not.
        const auto txid = lumvex::blockchain::transaction::Hash{};
        auto es = lumvex::blockchain::block::IndexedElements{};
        out.Internal().ExtractElements(
            lumvex::blockchain::filter::gcs::Type::ES, txid, es);
        ASSERT_EQ(es.elements_.size(), 2u);
        EXPECT_EQ(Hex(es.elements_.back()), std::string(64, '7'));
        auto basic = lumvex::blockchain::block::IndexedElements{};
        out.Internal().ExtractElements(
            lumvex::blockchain::filter::gcs::Type::Basic_BCHVariant, txid,
            basic);
        ASSERT_EQ(basic.elements_.size(), 1u);
        EXPECT_EQ(basic.elements_.front().size(), 25u);
    }

    // The token survives the stored record.
    const auto session = lumvex::test::FakeSession{};
    const auto out = lumvex::factory::BitcoinTransactionOutput(
        Type::BitcoinCash, 1, Amount{1000}, script(p2pkh(hash)), token, {}, {});
    auto record = lumvex::protobuf::BlockchainTransactionOutput{};
    ASSERT_TRUE(out.Internal().Serialize(session.Self(), record));
    EXPECT_TRUE(record.has_cashtoken());
    const auto crypto = std::make_shared<FakeCrypto>();
    const auto api = lumvex::api::session::crypto::Blockchain{crypto};
    const auto read = lumvex::factory::BitcoinTransactionOutput(
        api, session.Self().Factory(), Type::BitcoinCash, record, {});
    ASSERT_TRUE(read.IsValid());
    EXPECT_EQ(wire(read), wire(out));
    EXPECT_EQ(read.Script().Type(), txo::script::Pattern::PayToPubkeyHash);
}

TEST(TransactionOutput, ConfirmsTheWalletKeyEachPatternPaysTo)
{
    const auto ours = Key{account('\x01'), Subchain::External, 4};
    const auto other = Key{account('\x02'), Subchain::Internal, 9};
    const auto ourKey = pubkey('\x0a');
    const auto ourHash = std::string(20, '\x0b');

    struct Case
    {
        std::string name_;
        std::string script_;
        bool confirmed_;
    };
    const auto cases = std::vector<Case>{
        {"P2PK", p2pk(ourKey), true},
        {"P2PKH", p2pkh(ourHash), true},
        {"P2WPKH", p2wpkh(ourHash), true},
        {"1-of-3", multisig(1, {ourKey, pubkey('\x0c'), pubkey('\x0d')}), true},
        {"2-of-3", multisig(2, {ourKey, pubkey('\x0c'), pubkey('\x0d')}),
         false},
        {"1-of-3, ours second",
         multisig(1, {pubkey('\x0c'), ourKey, pubkey('\x0d')}), false},
        {"P2PKH of another key", p2pkh(std::string(20, '\x0e')), false},
        {"P2SH", std::string{"\xa9\x14"} + ourHash + "\x87", false},
    };

    for (const auto& test : cases) {
        auto crypto = std::make_shared<FakeCrypto>();
        crypto->Add(std::make_shared<FakeElement>(ours, ourKey, ourHash));
        crypto->Add(std::make_shared<FakeElement>(
            other, pubkey('\x0f'), std::string(20, '\x10')));
        const auto api = lumvex::api::session::crypto::Blockchain{crypto};
        auto out = output(test.script_);
        ASSERT_TRUE(out.IsValid()) << test.name_;

        const auto found = out.Internal().ConfirmMatches(
            lumvex::util::LogTrace(), api, matches({other, ours}), {});

        EXPECT_EQ(found, test.confirmed_) << test.name_;
        EXPECT_EQ(out.Internal().HasKeys(), test.confirmed_) << test.name_;

        if (test.confirmed_) {
            EXPECT_EQ(out.Keys({}), (Output::KeySet{ours}));
            EXPECT_EQ(crypto->confirmed_, std::vector<Key>{ours});
        } else {
            EXPECT_TRUE(crypto->confirmed_.empty()) << test.name_;
        }
    }
}

auto to_element(const std::string& bytes) -> lumvex::blockchain::block::Element
{
    const auto* data = reinterpret_cast<const std::byte*>(bytes.data());

    return lumvex::blockchain::block::Element{data, data + bytes.size()};
}

TEST(TransactionOutput, FindsTheWalletPatternsItsElementsHold)
{
    using namespace lumvex::blockchain::block;
    const auto session = lumvex::test::FakeSession{};
    const auto hash = std::string(20, '\x3c');
    const auto ours = Key{account('\x01'), Subchain::External, 6};
    const auto index = ElementIndex{
        ours.Index(), SubchainIndex{ours.Subchain(), ours.Account()}};
    auto patterns = Patterns{};
    patterns.emplace_back(index, to_element(hash));
    patterns.emplace_back(
        ElementIndex{1, SubchainIndex{Subchain::Internal, account('\x02')}},
        to_element(std::string(20, '\x3d')));
    const auto parsed = ParsedPatterns{patterns};
    const auto txid = lumvex::blockchain::transaction::Hash{
        std::string_view{std::string(32, '\x12')}};
    auto out = output(p2pkh(hash), 3);
    auto found = Matches{};

    out.Internal().FindMatches(
        session.Self(), txid, lumvex::blockchain::filter::gcs::Type::ES, parsed,
        lumvex::util::LogTrace(), found, {});

    ASSERT_EQ(found.outputs_.size(), 1u);
    EXPECT_TRUE(found.inputs_.empty());
    EXPECT_EQ(found.outputs_.front().txid_, txid);
    EXPECT_EQ(found.outputs_.front().outpoint_, (txo::Outpoint{txid, 3}));
    EXPECT_EQ(found.outputs_.front().index_, index);
    EXPECT_EQ(out.Keys({}), (Output::KeySet{ours}));

    // The basic filters' element is the whole script, which no pattern holds.
    auto other = output(p2pkh(hash), 3);
    auto none = Matches{};
    other.Internal().FindMatches(
        session.Self(), txid,
        lumvex::blockchain::filter::gcs::Type::Basic_BIP158, parsed,
        lumvex::util::LogTrace(), none, {});
    EXPECT_TRUE(none.outputs_.empty());
    EXPECT_FALSE(other.Internal().HasKeys());
}

TEST(TransactionOutput, OnlyTheFirstOfTwoMatchingKeysIsRecorded)
{
    const auto first = Key{account('\x01'), Subchain::External, 1};
    const auto second = Key{account('\x01'), Subchain::External, 2};
    const auto hash = std::string(20, '\x0b');
    auto crypto = std::make_shared<FakeCrypto>();
    crypto->Add(std::make_shared<FakeElement>(first, pubkey('\x01'), hash));
    crypto->Add(std::make_shared<FakeElement>(second, pubkey('\x02'), hash));
    const auto api = lumvex::api::session::crypto::Blockchain{crypto};
    auto out = output(p2pkh(hash));

    EXPECT_TRUE(out.Internal().ConfirmMatches(
        lumvex::util::LogTrace(), api, matches({first, second}), {}));
    EXPECT_EQ(out.Keys({}), (Output::KeySet{first}));
}

TEST(TransactionOutput, DamagedWalletDataIsDroppedAndTheScanGoesOn)
{
    const auto unknown = Key{account('\x05'), Subchain::External, 1};
    const auto keyless = Key{account('\x06'), Subchain::External, 2};
    const auto good = Key{account('\x07'), Subchain::External, 3};
    const auto key = pubkey('\x0a');
    auto crypto = std::make_shared<FakeCrypto>();
    // An element whose stored key does not load: no public key.
    crypto->Add(std::make_shared<FakeElement>(keyless, "", ""));
    crypto->Add(std::make_shared<FakeElement>(good, key, ""));
    const auto api = lumvex::api::session::crypto::Blockchain{crypto};
    auto out = output(p2pk(key));

    // GetKey throws for the first, the second has no key: both skipped.
    EXPECT_TRUE(out.Internal().ConfirmMatches(
        lumvex::util::LogTrace(), api, matches({unknown, keyless, good}), {}));
    EXPECT_EQ(out.Keys({}), (Output::KeySet{good}));

    // A refused confirmation records nothing.
    crypto->refuse_confirm_ = true;
    auto again = output(p2pk(key));
    EXPECT_FALSE(again.Internal().ConfirmMatches(
        lumvex::util::LogTrace(), api, matches({good}), {}));
    EXPECT_FALSE(again.Internal().HasKeys());

    // An outgoing key sets payer and payee, and without its contacts it is
    // dropped.
    const auto outgoing = Key{account('\x08'), Subchain::Outgoing, 0};
    crypto->refuse_confirm_ = false;
    crypto->Add(std::make_shared<FakeElement>(outgoing, key, ""));
    auto channel = output(p2pk(key));
    EXPECT_FALSE(channel.Internal().ConfirmMatches(
        lumvex::util::LogTrace(), api, matches({outgoing}), {}));
    EXPECT_TRUE(channel.Internal().Payer().empty());
    crypto->channels_.emplace(
        outgoing, std::pair{contact('\x21'), contact('\x22')});
    EXPECT_FALSE(channel.Internal().ConfirmMatches(
        lumvex::util::LogTrace(), api, matches({outgoing}), {}));
    EXPECT_EQ(channel.Internal().Payer(), contact('\x21'));
    EXPECT_EQ(channel.Internal().Payee(), contact('\x22'));
    EXPECT_FALSE(channel.Internal().HasKeys());
}

TEST(TransactionOutput, StoredRecords)
{
    const auto session = lumvex::test::FakeSession{};
    const auto& api = session.Self();
    const auto hash = std::string(20, '\x11');
    const auto key = Key{account('\x01'), Subchain::External, 4};
    auto out = lumvex::factory::BitcoinTransactionOutput(
        Type::Bitcoin, 2, Amount{1234}, script(p2pkh(hash)), std::nullopt,
        {key}, {});
    out.Internal().AddTag(TxoTag::Change);
    out.Internal().SetPayer(contact('\x31'));

    auto record = lumvex::protobuf::BlockchainTransactionOutput{};
    ASSERT_TRUE(out.Internal().Serialize(api, record));
    EXPECT_EQ(record.version(), 1u);
    EXPECT_EQ(record.index(), 2u);
    EXPECT_EQ(record.script(), p2pkh(hash));
    EXPECT_FALSE(record.has_state());  // state 0 is not written
    EXPECT_FALSE(record.has_mined_height());
    EXPECT_TRUE(record.indexed());
    ASSERT_EQ(record.key_size(), 1);
    EXPECT_EQ(record.key(0).subchain(), 2u);
    EXPECT_EQ(record.key(0).index(), 4u);
    EXPECT_EQ(record.payer_size(), 1);
    EXPECT_EQ(record.payee_size(), 0);
    EXPECT_EQ(record.tag_size(), 1);

    const auto crypto = std::make_shared<FakeCrypto>();
    const auto cryptoAPI = lumvex::api::session::crypto::Blockchain{crypto};
    auto changed = record;
    changed.set_version(0);
    changed.add_payer(std::string(32, '\x41'));
    changed.set_state(static_cast<std::uint32_t>(TxoState::ConfirmedNew));
    const auto block = std::string(32, '\x55');
    changed.set_mined_height(700);
    changed.set_mined_block(block);
    const auto read = lumvex::factory::BitcoinTransactionOutput(
        cryptoAPI, api.Factory(), Type::Bitcoin, changed, {});

    ASSERT_TRUE(read.IsValid());
    EXPECT_EQ(read.Value(), Amount{1234});
    EXPECT_EQ(read.Keys({}), (Output::KeySet{key}));
    EXPECT_EQ(read.Internal().Payer(), contact('\x41'));  // the last one
    EXPECT_EQ(read.Internal().State(), TxoState::ConfirmedNew);
    EXPECT_EQ(read.Internal().MinedPosition().height_, 700);
    EXPECT_EQ(read.Internal().Tags(), (std::set<TxoTag>{TxoTag::Change}));

    auto written = lumvex::protobuf::BlockchainTransactionOutput{};
    ASSERT_TRUE(read.Internal().Serialize(api, written));
    EXPECT_EQ(written.version(), 1u);  // raised from 0
    EXPECT_EQ(written.state(), 3u);
    EXPECT_EQ(written.mined_block(), block);

    // An outgoing key becomes the payer and payee it implies; without its
    // contacts it is dropped and the rest is read.
    const auto outgoing = Key{account('\x09'), Subchain::Outgoing, 1};
    auto withOutgoing = record;
    auto& stored = *withOutgoing.add_key();
    stored = record.key(0);
    stored.set_subaccount(outgoing.Account().AsBase58(api.Crypto()));
    stored.set_subchain(4);
    stored.set_index(1);
    const auto dropped = lumvex::factory::BitcoinTransactionOutput(
        cryptoAPI, api.Factory(), Type::Bitcoin, withOutgoing, {});
    ASSERT_TRUE(dropped.IsValid());
    EXPECT_EQ(dropped.Keys({}), (Output::KeySet{key}));
    crypto->channels_.emplace(
        outgoing, std::pair{contact('\x61'), contact('\x62')});
    const auto channel = lumvex::factory::BitcoinTransactionOutput(
        cryptoAPI, api.Factory(), Type::Bitcoin, withOutgoing, {});
    EXPECT_EQ(channel.Internal().Payer(), contact('\x61'));
    EXPECT_EQ(channel.Internal().Payee(), contact('\x62'));
    EXPECT_EQ(channel.Keys({}), (Output::KeySet{key}));
}

TEST(TransactionOutput, MergedMetadata)
{
    const auto hash = std::string(20, '\x11');
    const auto mine = Key{account('\x01'), Subchain::External, 1};
    const auto theirs = Key{account('\x02'), Subchain::Internal, 2};
    const auto outgoing = Key{account('\x03'), Subchain::Outgoing, 3};
    auto target = lumvex::factory::BitcoinTransactionOutput(
        Type::Bitcoin, 0, Amount{1}, script(p2pkh(hash)), std::nullopt, {mine},
        {});
    target.Internal().SetPayer(contact('\x01'));
    target.Internal().AddTag(TxoTag::Normal);
    auto other = lumvex::factory::BitcoinTransactionOutput(
        Type::Bitcoin, 0, Amount{1}, script(p2pkh(hash)), std::nullopt,
        {theirs, outgoing}, {});
    other.Internal().SetPayee(contact('\x02'));
    other.Internal().SetState(TxoState::ConfirmedSpend);
    other.Internal().SetMinedPosition(lumvex::blockchain::block::Position{
        5, std::string_view{std::string(32, '\x07')}});
    other.Internal().AddTag(TxoTag::Generation);

    const auto session = lumvex::test::FakeSession{};
    target.Internal().MergeMetadata(
        session.Self().Crypto(), other.Internal(), lumvex::util::LogTrace());

    EXPECT_EQ(target.Keys({}), (Output::KeySet{mine, theirs}));
    EXPECT_EQ(target.Internal().Payer(), contact('\x01'));  // other had none
    EXPECT_EQ(target.Internal().Payee(), contact('\x02'));
    EXPECT_EQ(target.Internal().State(), TxoState::ConfirmedSpend);
    EXPECT_EQ(target.Internal().MinedPosition().height_, 5);
    EXPECT_EQ(
        target.Internal().Tags(),
        (std::set<TxoTag>{TxoTag::Normal, TxoTag::Generation}));
}

TEST(TransactionOutput, NotesOwnersAndBalances)
{
    const auto hash = std::string(20, '\x11');
    const auto labelled = Key{account('\x01'), Subchain::External, 1};
    const auto plain = Key{account('\x00'), Subchain::External, 1};
    auto crypto = std::make_shared<FakeCrypto>();
    crypto->Add(std::make_shared<FakeElement>(plain, "", ""));
    crypto->Add(std::make_shared<FakeElement>(labelled, "", "", "rent"));
    auto owner = lumvex::base::identifier::Nym{};
    ASSERT_TRUE(owner.Assign(std::string(32, '\x44')));
    crypto->owners_.emplace(labelled, owner);
    const auto api = lumvex::api::session::crypto::Blockchain{crypto};
    const auto out = lumvex::factory::BitcoinTransactionOutput(
        Type::Bitcoin, 0, Amount{99}, script(p2pkh(hash)), std::nullopt,
        {plain, labelled}, {});

    EXPECT_EQ(out.Note(api), "rent");
    EXPECT_EQ(
        out.Internal().NetBalanceChange(api, owner, lumvex::util::LogTrace()),
        Amount{99});
    auto stranger = lumvex::base::identifier::Nym{};
    ASSERT_TRUE(stranger.Assign(std::string(32, '\x45')));

    for (const auto& nym : {stranger, lumvex::base::identifier::Nym{}}) {
        EXPECT_EQ(
            out.Internal().NetBalanceChange(api, nym, lumvex::util::LogTrace()),
            Amount{0});
    }
    auto nyms = std::set<lumvex::base::identifier::Nym>{};
    out.Internal().AssociatedLocalNyms(api, nyms);
    EXPECT_EQ(nyms, (std::set<lumvex::base::identifier::Nym>{owner}));
}

TEST(TransactionOutput, TheBlankOutputAnswersEmpty)
{
    const auto& blank = Output::Blank();
    const auto& imp = blank.Internal();
    const auto session = lumvex::test::FakeSession{};
    auto bytes = std::string{};
    auto record = lumvex::protobuf::BlockchainTransactionOutput{};

    EXPECT_FALSE(blank.IsValid());
    EXPECT_EQ(imp.CalculateSize(), 0u);
    EXPECT_EQ(imp.Cashtoken(), nullptr);
    EXPECT_FALSE(imp.HasKeys());
    EXPECT_TRUE(blank.Keys({}).empty());
    EXPECT_EQ(imp.MinedPosition().height_, -1);
    EXPECT_TRUE(imp.Payee().empty());
    EXPECT_TRUE(imp.Payer().empty());
    EXPECT_TRUE(blank.Print(session.Self().Crypto()).empty());
    EXPECT_FALSE(blank.Script().IsValid());
    EXPECT_FALSE(imp.Serialize(lumvex::util::writer(bytes)).has_value());
    EXPECT_FALSE(imp.Serialize(session.Self(), record));
    EXPECT_EQ(imp.State(), TxoState::Error);
    EXPECT_TRUE(imp.Tags().empty());
    EXPECT_EQ(blank.Value(), Amount{0});
    EXPECT_TRUE(bytes.empty());

    // A copy of a working output is a working output on its allocator.
    auto resource = std::pmr::monotonic_buffer_resource{};
    const auto out = output(p2pkh(std::string(20, '\x01')));
    const auto copy = Output{out, &resource};
    EXPECT_TRUE(copy.IsValid());
    EXPECT_EQ(copy.get_allocator().resource(), &resource);
    EXPECT_EQ(wire(copy), wire(out));
}

TEST(TransactionOutput, MetadataChangesFromSeveralThreads)
{
    const auto hash = std::string(20, '\x11');
    auto out = output(p2pkh(hash));
    auto& imp = out.Internal();
    auto threads = std::vector<std::thread>{};

    for (auto t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (auto i = 0; i < 100; ++i) {
                imp.AddTag(static_cast<TxoTag>(i % 4));
                imp.SetState(static_cast<TxoState>(1 + (i % 7)));
                imp.ForTestingOnlyAddKey(
                    Key{account(static_cast<char>(t + 1)), Subchain::External,
                        static_cast<std::uint32_t>(i)});
                imp.SetPayer(contact(static_cast<char>(t + 1)));
                [[maybe_unused]] const auto keys = imp.Keys({});
                [[maybe_unused]] const auto size = imp.CalculateSize();
                [[maybe_unused]] const auto payer = imp.Payer();
                [[maybe_unused]] const auto copy = Output{out};
            }
        });
    }

    for (auto& thread : threads) { thread.join(); }

    EXPECT_EQ(out.Keys({}).size(), 400u);
    EXPECT_EQ(imp.Tags().size(), 4u);
    EXPECT_EQ(imp.CalculateSize(), 34u);
}
}  // namespace
