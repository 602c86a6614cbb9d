// Transaction inputs: wire and normalised forms and their sizes, inputs
// refused by the makers, placeholders for a new spend, signatures, the
// merged-mining commitment of a coinbase, filter elements, wallet matches,
// stored records, and the blank input.

#include <gtest/gtest.h>
#include <lumvex/protobuf/BlockchainTransactionInput.pb.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/base/Amount.hpp"
#include "lumvex/base/ByteArray.hpp"
#include "lumvex/blockchain/block/Position.hpp"
#include "lumvex/blockchain/style/txo/Outpoint.hpp"
#include "lumvex/blockchain/style/txo/Script.hpp"
#include "lumvex/blockchain/style/txo/TXO.hpp"
#include "lumvex/blockchain/style/txo/transaction/Input.hpp"
#include "lumvex/blockchain/style/txo/transaction/Output.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/network/blockchain/txo/CompactSize.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/blockchain/style/txo/Match.hpp"
#include "lumvex/v2/blockchain/style/txo/Pattern.hpp"
#include "lumvex/v2/blockchain/style/txo/transaction/Input.internal.hpp"
#include "lumvex/v2/blockchain/style/txo/transaction/OutputPrivate.hpp"
#include "lumvex/v2/blockchain/style/txo/transaction/input/InputPrivate.hpp"
#include "test/Hex.hpp"
#include "tests/lumvex/v2/blockchain/style/txo/transaction/FakeCrypto.hpp"

namespace
{
namespace txo = lumvex::blockchain::style::txo;
using lumvex::base::Amount;
using lumvex::base::ByteArray;
using lumvex::blockchain::Type;
using lumvex::blockchain::crypto::Key;
using lumvex::blockchain::crypto::Subchain;
using lumvex::blockchain::filter::gcs::Type::Basic_BCHVariant;
using lumvex::blockchain::filter::gcs::Type::Basic_BIP158;
using lumvex::blockchain::filter::gcs::Type::ES;
using lumvex::network::blockchain::txo::CompactSize;
using lumvex::test::FakeCrypto;
using lumvex::test::Hex;
using txo::transaction::Input;
using txo::transaction::Output;

const auto outpoint_bytes_ =
    std::string(32, '\x11') + std::string{"\x02\x00\x00\x00", 4};
const auto sequence_bytes_ = std::string{"\xfe\xff\xff\xff", 4};

auto account(char fill) -> lumvex::base::identifier::Account
{
    auto out = lumvex::base::identifier::Account{};
    EXPECT_TRUE(out.Assign(std::string(32, fill)));

    return out;
}

auto key(std::uint32_t index, Subchain subchain = Subchain::External) -> Key
{
    return Key{account('a'), subchain, index};
}

// An input parsed from the wire, as the transaction parser hands it over.
auto parsed(
    std::string_view script,
    bool coinbase = false,
    std::vector<ByteArray> witness = {},
    std::string_view sequence = sequence_bytes_,
    std::string_view outpoint = outpoint_bytes_) -> Input
{
    return lumvex::factory::BitcoinTransactionInput(
        Type::Bitcoin, outpoint, CompactSize{script.size()}, script, sequence,
        coinbase, std::move(witness), {});
}

auto wire(const Input& in) -> std::string
{
    auto bytes = std::string{};
    const auto written = in.Internal().Serialize(lumvex::util::writer(bytes));
    EXPECT_EQ(written.value_or(0), bytes.size());

    return bytes;
}

auto normalized(const Input& in) -> std::string
{
    auto bytes = std::string{};
    const auto written =
        in.Internal().SerializeNormalized(lumvex::util::writer(bytes));
    EXPECT_EQ(written.value_or(0), bytes.size());

    return bytes;
}

auto push(std::size_t size, char fill) -> std::string
{
    if (size <= 75u) {
        return std::string(1, static_cast<char>(size)) +
               std::string(size, fill);
    }

    return std::string{"\x4c"} + static_cast<char>(size) +
           std::string(size, fill);
}

auto pubkey(char fill) -> std::string
{
    return std::string{"\x02"} + std::string(32, fill);
}

auto output_script(std::string_view bytes) -> txo::Script
{
    return lumvex::factory::BitcoinScript(
        Type::Bitcoin, bytes, txo::script::Position::Output, true, false, {});
}

auto spendable(std::string_view script, const std::set<Key>& keys) -> txo::TXO
{
    auto out = lumvex::factory::BitcoinTransactionOutput(
        Type::Bitcoin, 3, Amount{70000}, output_script(script), std::nullopt,
        keys, {});

    return txo::TXO{
        txo::Outpoint{std::string_view{outpoint_bytes_}},
        std::move(out),
        {},
        {}};
}

auto length(std::size_t size) -> std::string
{
    auto out = std::string{};
    EXPECT_TRUE(CompactSize{size}.Encode(lumvex::util::writer(out)));

    return out;
}

auto bytes(const ByteArray& in) -> std::string
{
    return std::string{in.Bytes()};
}
}  // namespace

TEST(TransactionInput, WireAndNormalisedForms)
{
    struct Case
    {
        std::string name;
        std::string script;
        bool coinbase;
        std::size_t size;
    };
    const auto p2pkh = push(72, '\x30') + push(33, '\x02');
    ASSERT_EQ(p2pkh.size(), 107u);
    const auto cases = std::vector<Case>{
        {"key-hash spend", p2pkh.substr(0, 106), false, 36u + 1u + 106u + 4u},
        {"253-byte script", push(250, 'x') + std::string{"\x51"}, false,
         36u + 3u + 253u + 4u},
        {"coinbase", std::string{"\x03\x40\x0d\x03\x00", 5}, true,
         36u + 1u + 5u + 4u},
        {"empty script", {}, false, 41u},
    };

    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const auto in = parsed(test.script, test.coinbase);
        ASSERT_TRUE(in.IsValid());
        EXPECT_EQ(in.Internal().CalculateSize(), test.size);
        EXPECT_EQ(in.Internal().CalculateSize(true), 41u);
        const auto expected = outpoint_bytes_ + length(test.script.size()) +
                              test.script + sequence_bytes_;
        EXPECT_EQ(Hex(wire(in)), Hex(expected));
        EXPECT_EQ(
            Hex(normalized(in)),
            Hex(outpoint_bytes_ + std::string(1, '\0') + sequence_bytes_));
        EXPECT_EQ(in.Sequence(), 0xfffffffeu);
        EXPECT_EQ(in.PreviousOutput().Index(), 2u);

        if (test.coinbase) {
            EXPECT_EQ(in.Coinbase(), test.script);
            EXPECT_TRUE(in.Script().get().empty());
            EXPECT_EQ(in.Script().Role(), txo::script::Position::Coinbase);
        } else {
            EXPECT_TRUE(in.Coinbase().empty());
        }

        // A copy keeps everything.
        const auto copy = Input{in};
        EXPECT_EQ(wire(copy), wire(in));
    }
}

TEST(TransactionInput, MalformedWireInputsAreBlank)
{
    struct Case
    {
        std::string name;
        std::string sequence;
        std::string outpoint;
    };
    const auto cases = std::vector<Case>{
        {"3-byte sequence", sequence_bytes_.substr(0, 3), outpoint_bytes_},
        {"5-byte sequence", sequence_bytes_ + "x", outpoint_bytes_},
        {"35-byte outpoint", sequence_bytes_, outpoint_bytes_.substr(0, 35)},
    };

    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const auto in = parsed("\x51", false, {}, test.sequence, test.outpoint);
        EXPECT_FALSE(in.IsValid());
        EXPECT_EQ(in.Internal().CalculateSize(), 0u);
        EXPECT_FALSE(
            in.Internal().Serialize(lumvex::util::writer(nullptr)).has_value());
    }
}

TEST(TransactionInput, ShareOfTheTransactionSize)
{
    struct Case
    {
        std::string name;
        std::vector<std::size_t> items;
        std::size_t witness;
    };
    const auto cases = std::vector<Case>{
        {"no witness", {}, 1u},
        {"signature and key", {72u, 33u}, 1u + 73u + 34u},
        {"one empty item", {0u}, 2u},
    };

    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        auto witness = std::vector<ByteArray>{};

        for (const auto size : test.items) {
            witness.emplace_back(std::string_view{std::string(size, 'w')});
        }

        const auto in = parsed({}, false, std::move(witness));
        auto base = std::size_t{10};
        auto wit = std::size_t{20};
        in.Internal().GetBytes(base, wit);
        EXPECT_EQ(base, 10u + 41u);
        EXPECT_EQ(wit, 20u + test.witness);
    }
}

TEST(TransactionInput, MergedMiningCommitment)
{
    const auto commitment = std::string(32, '\xcc');
    struct Case
    {
        std::string name;
        std::string data;
        std::string expected;
    };
    auto numbered = std::string{};

    for (auto i = 0; i < 50; ++i) { numbered.push_back(static_cast<char>(i)); }

    const auto cases = std::vector<Case>{
        {"after the marker",
         std::string{"\x03\x01\x02\x03\xfa\xbe\x6d\x6d"} + commitment +
             std::string(12, '\x00'),
         commitment},
        // Only fa be 6d 6d is a merged-mining header: another repeated third
        // byte is ordinary data, so the root is read from the tail.
        {"fa be 01 01 is no header",
         std::string{"\xfa\xbe\x01\x01"} + commitment + std::string(8, '\x00'),
         (std::string{"\xfa\xbe\x01\x01"} + commitment + std::string(8, '\x00'))
             .substr(4, 32)},
        {"no marker, 50 bytes", numbered, numbered.substr(10, 32)},
        {"no marker, 30 bytes", numbered.substr(0, 30), {}},
        {"marker too close to the end",
         std::string{"\xfa\xbe\x6d\x6d"} + std::string(39, '\x00'),
         {}},
        {"header after a stray fa",
         std::string{"\xfa\xfa\xbe\x6d\x6d"} + commitment +
             std::string(8, '\x01'),
         commitment},
        {"two headers",
         std::string{"\xfa\xbe\x6d\x6d"} + commitment + std::string(8, '\x00') +
             "\xfa\xbe\x6d\x6d" + commitment + std::string(8, '\x00'),
         {}},
    };

    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const auto in = parsed(test.data, true);
        ASSERT_TRUE(in.IsValid());
        EXPECT_EQ(Hex(std::string{in.AuxWork()}), Hex(test.expected));
    }

    EXPECT_TRUE(parsed("\x51").AuxWork().empty());
}

TEST(TransactionInput, PlaceholdersForANewSpend)
{
    const auto hash = std::string(20, '\x44');
    const auto p2pkh = std::string{"\x76\xa9\x14"} + hash + "\x88\xac";
    const auto p2wpkh = std::string{"\x00\x14", 2} + hash;
    const auto p2pk = std::string{"\x21"} + pubkey('k') + "\xac";
    const auto multisig = std::string{"\x52\x21"} + pubkey('a') + "\x21" +
                          pubkey('b') + "\x52\xae";
    const auto p2sh = std::string{"\xa9\x14"} + hash + "\x87";
    const auto sig = std::string(72, '\x33');
    const auto key33 = std::string(33, '\x33');
    struct Case
    {
        std::string name;
        std::string script;
        std::set<Key> keys;
        std::vector<std::string> pushes;
        std::vector<std::string> witness;
    };
    const auto cases = std::vector<Case>{
        {"key hash", p2pkh, {key(1)}, {sig, key33}, {}},
        {"witness key hash", p2wpkh, {key(1)}, {}, {sig, key33}},
        {"key", p2pk, {key(1)}, {sig}, {}},
        {"two-key multisig", multisig, {key(1), key(2)}, {sig, sig}, {}},
    };

    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const auto in = lumvex::factory::BitcoinTransactionInput(
            Type::Bitcoin, spendable(test.script, test.keys), std::nullopt, {});
        ASSERT_TRUE(in.IsValid());
        EXPECT_EQ(in.Sequence(), 0xffffffffu);
        EXPECT_EQ(in.PreviousOutput().Bytes(), outpoint_bytes_);
        const auto elements = in.Script().get();
        ASSERT_EQ(elements.size(), test.pushes.size());

        for (auto i = 0u; i < elements.size(); ++i) {
            ASSERT_TRUE(elements[i].data.has_value());
            EXPECT_EQ(bytes(*elements[i].data), test.pushes[i]);
        }

        ASSERT_EQ(in.Witness().size(), test.witness.size());

        for (auto i = 0u; i < test.witness.size(); ++i) {
            EXPECT_EQ(bytes(in.Witness()[i]), test.witness[i]);
        }

        EXPECT_EQ(in.Keys({}).size(), test.keys.size());
        EXPECT_EQ(in.Internal().Spends().Value(), Amount{70000});
    }

    const auto p2shIn = lumvex::factory::BitcoinTransactionInput(
        Type::Bitcoin, spendable(p2sh, {key(1)}), 7u, {});
    EXPECT_FALSE(p2shIn.IsValid());
    const auto keyless = lumvex::factory::BitcoinTransactionInput(
        Type::Bitcoin, spendable(p2pkh, {}), 7u, {});
    EXPECT_FALSE(keyless.IsValid());
    const auto sequenced = lumvex::factory::BitcoinTransactionInput(
        Type::Bitcoin, spendable(p2pkh, {key(1)}), 7u, {});
    EXPECT_EQ(sequenced.Sequence(), 7u);
}

TEST(TransactionInput, Signatures)
{
    const auto hash = std::string(20, '\x44');
    const auto p2pkh = std::string{"\x76\xa9\x14"} + hash + "\x88\xac";
    const auto p2wpkh = std::string{"\x00\x14", 2} + hash;
    const auto sig = std::string(71, '\x30');
    const auto pub = pubkey('p');
    using Pair = std::pair<std::string_view, std::string_view>;

    {
        SCOPED_TRACE("script spend");
        auto in = lumvex::factory::BitcoinTransactionInput(
            Type::Bitcoin, spendable(p2pkh, {key(1)}), std::nullopt, {});
        ASSERT_EQ(in.Internal().CalculateSize(), 36u + 1u + 107u + 4u);
        const auto empty = std::vector<Pair>{{std::string_view{}, pub}};
        EXPECT_FALSE(in.Internal().AddSignatures(empty));
        EXPECT_EQ(in.Script().get().size(), 2u);
        const auto good = std::vector<Pair>{{sig, pub}};
        ASSERT_TRUE(in.Internal().AddSignatures(good));
        EXPECT_EQ(in.Internal().CalculateSize(), 36u + 1u + 106u + 4u);
        EXPECT_EQ(
            wire(in).substr(37, 106),
            std::string(1, '\x47') + sig + std::string(1, '\x21') + pub);
        EXPECT_TRUE(in.Witness().empty());
    }
    {
        SCOPED_TRACE("witness spend");
        auto in = lumvex::factory::BitcoinTransactionInput(
            Type::Bitcoin, spendable(p2wpkh, {key(1)}), std::nullopt, {});
        const auto good = std::vector<Pair>{{sig, pub}};
        ASSERT_TRUE(in.Internal().AddSignatures(good));
        ASSERT_EQ(in.Witness().size(), 2u);
        EXPECT_EQ(bytes(in.Witness()[0]), sig);
        EXPECT_EQ(bytes(in.Witness()[1]), pub);
        EXPECT_TRUE(in.Script().get().empty());
        const auto keyless = std::vector<Pair>{{sig, std::string_view{}}};
        EXPECT_FALSE(in.Internal().AddSignatures(keyless));
    }
    {
        SCOPED_TRACE("multisig");
        const auto multisig = std::string{"\x52\x21"} + pubkey('a') + "\x21" +
                              pubkey('b') + "\x52\xae";
        auto in = lumvex::factory::BitcoinTransactionInput(
            Type::Bitcoin, spendable(multisig, {key(1), key(2)}), std::nullopt,
            {});
        const auto two = std::vector<Pair>{{sig, pub}, {sig, {}}};
        ASSERT_TRUE(in.Internal().AddMultisigSignatures(two));
        const auto elements = in.Script().get();
        ASSERT_EQ(elements.size(), 3u);
        EXPECT_EQ(elements[0].opcode, txo::script::OP::ZERO);
        EXPECT_EQ(bytes(*elements[2].data), sig);
    }
    {
        SCOPED_TRACE("copies for signature hashes");
        const auto in = lumvex::factory::BitcoinTransactionInput(
            Type::Bitcoin, spendable(p2pkh, {key(1)}), std::nullopt, {});
        const auto blank = in.Internal().SignatureVersion({});
        EXPECT_TRUE(blank.Script().get().empty());
        EXPECT_EQ(blank.Internal().CalculateSize(), 41u);
        const auto sub =
            in.Internal().SignatureVersion(output_script(p2pkh), {});
        EXPECT_EQ(sub.Internal().CalculateSize(), 36u + 1u + 25u + 4u);
        EXPECT_EQ(in.Internal().CalculateSize(), 36u + 1u + 107u + 4u);
        // The signing subscript of a key-hash output is its script.
        auto replaced = Input{in};
        ASSERT_TRUE(replaced.Internal().ReplaceScript());
        EXPECT_EQ(wire(replaced), wire(sub));
        // Without the spent output there is nothing to sign against.
        auto unknown = parsed(push(72, '\x30'));
        EXPECT_FALSE(unknown.Internal().ReplaceScript());
        EXPECT_THROW((void)unknown.Internal().Spends(), std::runtime_error);
    }
}

TEST(TransactionInput, FilterElements)
{
    using lumvex::blockchain::block::IndexedElements;
    const auto hash = std::string(20, '\x44');
    const auto witness = [] {
        auto out = std::vector<ByteArray>{};
        out.emplace_back(std::string_view{std::string(71, '\x30')});
        out.emplace_back(std::string_view{pubkey('z')});

        return out;
    };
    struct Case
    {
        std::string name;
        Input input;
        lumvex::blockchain::filter::gcs::Type type;
        std::vector<std::string> elements;
    };
    auto cases = std::vector<Case>{};
    cases.push_back(
        {"witness spend, ES",
         parsed({}, false, witness()),
         ES,
         {pubkey('z'), outpoint_bytes_}});
    cases.push_back(
        {"witness spend, BCH variant",
         parsed({}, false, witness()),
         Basic_BCHVariant,
         {outpoint_bytes_}});
    cases.push_back(
        {"witness spend, BIP-158",
         parsed({}, false, witness()),
         Basic_BIP158,
         {}});
    cases.push_back(
        {"coinbase, ES", parsed(std::string(8, '\x01'), true), ES, {}});
    cases.push_back(
        {"coinbase, BCH variant",
         parsed(std::string(8, '\x01'), true),
         Basic_BCHVariant,
         {}});

    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        auto out = IndexedElements{};
        test.input.Internal().ExtractElements(test.type, out);
        ASSERT_EQ(out.elements_.size(), test.elements.size());

        for (auto i = 0u; i < test.elements.size(); ++i) {
            const auto& e = out.elements_[i];
            EXPECT_EQ(
                Hex(std::string{
                    reinterpret_cast<const char*>(e.data()), e.size()}),
                Hex(test.elements[i]));
        }

        for (const auto& [element, association] : out.index_) {
            EXPECT_EQ(association.inputs_.size(), 1u);
            EXPECT_TRUE(association.outputs_.empty());
        }
    }
}

TEST(TransactionInput, WalletMatches)
{
    using namespace lumvex::blockchain::block;
    const auto session = lumvex::test::FakeSession{};
    const auto txid = lumvex::blockchain::transaction::Hash{};
    const auto in = parsed("\x51");
    const auto index = [](const Key& k) {
        return ElementIndex{
            k.Index(), SubchainIndex{k.Subchain(), k.Account()}};
    };
    const auto element = [](std::string_view bytes) {
        auto out = Element{};

        for (const auto c : bytes) { out.push_back(static_cast<std::byte>(c)); }

        return out;
    };
    auto patterns = Patterns{};
    patterns.emplace_back(index(key(3)), element(outpoint_bytes_));
    patterns.emplace_back(index(key(8)), element(outpoint_bytes_));
    patterns.emplace_back(
        index(key(5)), element(outpoint_bytes_.substr(0, 35)));
    patterns.emplace_back(index(key(6)), element(outpoint_bytes_ + "x"));
    auto found = Matches{};
    in.Internal().FindMatches(
        session.Self(), txid, ES, patterns, 0, lumvex::util::LogTrace(), found,
        {});
    EXPECT_EQ(found.inputs_.size(), 2u);
    EXPECT_EQ(in.Keys({}), (Input::KeySet{key(3), key(8)}));

    // Confirmation: the outgoing subchain (a damaged store) is skipped, the
    // first match on this outpoint is recorded.
    const auto crypto = std::make_shared<FakeCrypto>();
    const auto api = lumvex::api::session::crypto::Blockchain{crypto};
    auto fresh = parsed("\x51");
    const auto other = txo::Outpoint{std::string_view{std::string(36, '\x09')}};
    auto candidates = Matches{};
    candidates.inputs_.emplace_back(
        txid, txo::Outpoint{std::string_view{outpoint_bytes_}},
        index(key(1, Subchain::Outgoing)));
    candidates.inputs_.emplace_back(txid, other, index(key(2)));
    candidates.inputs_.emplace_back(
        txid, txo::Outpoint{std::string_view{outpoint_bytes_}}, index(key(4)));
    candidates.inputs_.emplace_back(
        txid, txo::Outpoint{std::string_view{outpoint_bytes_}}, index(key(7)));
    EXPECT_TRUE(fresh.Internal().ConfirmMatches(
        lumvex::util::LogTrace(), api, candidates));
    EXPECT_EQ(fresh.Keys({}), (Input::KeySet{key(4)}));
    auto none = Matches{};
    none.inputs_.emplace_back(txid, other, index(key(2)));
    auto untouched = parsed("\x51");
    EXPECT_FALSE(untouched.Internal().ConfirmMatches(
        lumvex::util::LogTrace(), api, none));
    EXPECT_TRUE(untouched.Keys({}).empty());
}

TEST(TransactionInput, BalancesPayersAndMergedCopies)
{
    const auto hash = std::string(20, '\x44');
    const auto p2pkh = std::string{"\x76\xa9\x14"} + hash + "\x88\xac";
    const auto crypto = std::make_shared<FakeCrypto>();
    auto nym = lumvex::base::identifier::Nym{};
    ASSERT_TRUE(nym.Assign(std::string(32, 'n')));
    crypto->owners_.emplace(key(1), nym);
    auto payer = lumvex::base::Identifier{};
    ASSERT_TRUE(payer.Assign(std::string(32, 'c')));
    crypto->channels_.emplace(
        key(1), std::make_pair(lumvex::base::Identifier{}, payer));
    const auto api = lumvex::api::session::crypto::Blockchain{crypto};
    const auto& log = lumvex::util::LogTrace();

    auto in = lumvex::factory::BitcoinTransactionInput(
        Type::Bitcoin, spendable(p2pkh, {key(1)}), std::nullopt, {});
    EXPECT_EQ(in.Internal().NetBalanceChange(api, nym, 0, log), Amount{-70000});
    EXPECT_EQ(
        in.Internal().NetBalanceChange(
            api, lumvex::base::identifier::Nym{}, 0, log),
        Amount{0});
    EXPECT_EQ(
        parsed("\x51").Internal().NetBalanceChange(api, nym, 0, log),
        Amount{0});
    auto nyms =
        lumvex::blockchain::style::txo::transaction::internal::Input::Nyms{};
    in.Internal().AssociatedLocalNyms(api, nyms);
    EXPECT_EQ(nyms.size(), 1u);

    in.Internal().RefreshContacts(api);
    auto contacts = std::set<lumvex::base::Identifier>{};
    const auto session = lumvex::test::FakeSession{};
    in.Internal().AssociatedRemoteContacts(session.Self(), contacts);
    EXPECT_TRUE(contacts.contains(payer));

    // A parsed copy of the same input learns the spent output and keys.
    auto copy = parsed("\x51");
    copy.Internal().MergeMetadata(
        session.Self().Crypto(), in.Internal(), 0, log);
    EXPECT_EQ(copy.Keys({}), (Input::KeySet{key(1)}));
    EXPECT_EQ(copy.Internal().Spends().Value(), Amount{70000});
    // Merging a copy without a spent output still merges its keys.
    auto bare = parsed("\x51");
    bare.Internal().MergeMetadata(
        session.Self().Crypto(), copy.Internal(), 0, log);
    EXPECT_EQ(bare.Keys({}), (Input::KeySet{key(1)}));
}

TEST(TransactionInput, CoinbaseText)
{
    const auto session = lumvex::test::FakeSession{};
    const auto in = parsed(std::string{"\x03\x40\x0d\x03xyz"}, true);
    const auto text = in.Print(session.Self().Crypto());
    EXPECT_NE(text.find("      height: 200000 xyz"), std::string::npos) << text;
    EXPECT_NE(
        text.find("value of consumed output: unknown"), std::string::npos);
    const auto hex =
        parsed(std::string{"\x05\x01"}, true).Print(session.Self().Crypto());
    EXPECT_NE(hex.find("      hex: 0501"), std::string::npos) << hex;
}

TEST(TransactionInput, StoredRecords)
{
    const auto session = lumvex::test::FakeSession{};
    const auto crypto = std::make_shared<FakeCrypto>();
    const auto api = lumvex::api::session::crypto::Blockchain{crypto};
    const auto hash = std::string(20, '\x44');
    const auto p2wpkh = std::string{"\x00\x14", 2} + hash;
    const auto spend = lumvex::factory::BitcoinTransactionInput(
        Type::Bitcoin, spendable(p2wpkh, {key(1)}), 9u, {});
    const auto coinbase = parsed(std::string(6, '\x07'), true);
    const auto plain = parsed(push(72, '\x30'));

    for (const auto* in : {&spend, &coinbase, &plain}) {
        const auto isCoinbase = (in == &coinbase);
        SCOPED_TRACE(isCoinbase ? "coinbase" : "spend");
        auto record = lumvex::protobuf::BlockchainTransactionInput{};
        ASSERT_TRUE(in->Internal().Serialize(session.Self(), 4, record));
        EXPECT_EQ(record.version(), 1u);
        EXPECT_EQ(record.index(), 4u);
        EXPECT_TRUE(record.indexed());
        EXPECT_EQ(record.has_spends(), (in == &spend));
        const auto read = lumvex::factory::BitcoinTransactionInput(
            api, session.Self().Factory(), Type::Bitcoin, record, isCoinbase,
            {});
        ASSERT_TRUE(read.IsValid());
        EXPECT_EQ(Hex(wire(read)), Hex(wire(*in)));
        EXPECT_EQ(read.Witness().size(), in->Witness().size());
        EXPECT_EQ(read.Keys({}), in->Keys({}));
    }

    auto bad = lumvex::protobuf::BlockchainTransactionInput{};
    ASSERT_TRUE(plain.Internal().Serialize(session.Self(), 0, bad));
    bad.mutable_previous()->set_txid(std::string(31, 'x'));
    EXPECT_FALSE(
        lumvex::factory::BitcoinTransactionInput(
            api, session.Self().Factory(), Type::Bitcoin, bad, false, {})
            .IsValid());
}

TEST(TransactionInput, TheBlankInputAnswersEmpty)
{
    const auto& blank = Input::Blank();
    EXPECT_FALSE(blank.IsValid());
    EXPECT_EQ(blank.Internal().CalculateSize(), 0u);
    EXPECT_EQ(blank.Sequence(), 0u);
    EXPECT_EQ(blank.PreviousOutput(), txo::Outpoint{});
    EXPECT_TRUE(blank.Witness().empty());
    EXPECT_TRUE(blank.Coinbase().empty());
    EXPECT_TRUE(blank.AuxWork().empty());
    EXPECT_FALSE(blank.Script().IsValid());
    EXPECT_THROW((void)blank.Internal().Spends(), std::runtime_error);
    EXPECT_FALSE(blank.Internal().SignatureVersion({}).IsValid());
    auto moved = parsed("\x51");
    const auto taken = Input{std::move(moved)};
    EXPECT_TRUE(taken.IsValid());
    EXPECT_FALSE(moved.IsValid());
}
