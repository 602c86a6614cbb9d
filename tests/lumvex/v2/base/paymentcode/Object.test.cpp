// Payment code objects made from their text and their record: the text they
// keep, their ids and locators, their record form, and the blank code for
// what is not a code.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <lumvex/protobuf/PaymentCode.pb.h>

#include <memory>
#include <memory_resource>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/base/PaymentCode.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/base/PaymentCode.internal.hpp"
#include "lumvex/v2/base/paymentcode/Factory.hpp"
#include "lumvex/v2/base/paymentcode/Fixture.hpp"
#include "lumvex/v2/base/paymentcode/Secrets.hpp"
#include "lumvex/v2/base/paymentcode/Text.hpp"
#include "lumvex/v2/protobuf/syntax/check/PaymentCode.hpp"
#include "test/Hex.hpp"

namespace
{
using namespace lumvex;
using namespace lumvex::base::paymentcode;
using test::Hex;
using test::UnhexString;

// A version 3 key and its text (the short form), and an Ed25519 key and its
// version 5 text.
constexpr auto v3_key_ =
    "02b85034fb08a8bfefd22848238257b252721454bbbfba2c3667f168837ea2cdad";
constexpr auto v3_text_ =
    "PD1jTsa1rjnbMMLVbj5cg2c8KkFY32KWtPRqVVpSBkv1jf8zjHJVu";
constexpr auto v5_key_ =
    "d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a";
constexpr auto v5_text_ =
    "PDJq5CRt1c7QPdCArHZGawsNb82zgrxzRfhUWZp1a3u4gQQSeQ7wQ";

struct PaymentCodeObject : public test::PaymentCodeCrypto
{
    std::shared_ptr<api::internal::Factory> objects{
        lumvex::factory::FactoryAPI(crypto)};

    auto FromText(std::string_view text) const -> base::PaymentCode
    {
        return lumvex::factory::PaymentCode(crypto, *objects, text);
    }
    auto FromRecord(const protobuf::PaymentCode& record) const
        -> base::PaymentCode
    {
        return lumvex::factory::PaymentCode(crypto, *objects, record);
    }
    static auto Record(const base::PaymentCode& code) -> protobuf::PaymentCode
    {
        auto out = protobuf::PaymentCode{};
        code.Internal().SerializePublic(out);
        return out;
    }
    auto Locator(const base::PaymentCode& code, Version version = 0) const
        -> std::string
    {
        auto out = std::string{};
        EXPECT_TRUE(code.Locator(crypto, util::writer(out), version));
        return out;
    }
    // The id a code's 32-byte locator makes.
    auto IDOf(std::string_view locator) const -> base::identifier::PaymentCode
    {
        return objects->PaymentCodeIDFromHash(locator);
    }
    // A code's text and object of the version from Bob's key and chain code.
    auto Bob(Version version, bool bitmessage = false) const
        -> std::pair<std::pmr::string, base::PaymentCode>
    {
        const auto bob = ParseBase58(crypto, Text("bob"));
        const auto& xpub = bob.Binary().Xpub();
        const auto bitmessageByte =
            static_cast<std::uint8_t>(bitmessage ? 1U : 0U);
        auto text = Base58Text(
            crypto, version, bitmessage, xpub.Key(1), xpub.Chaincode(1),
            bitmessageByte, bitmessageByte);
        auto code = FromText(text);
        return {std::move(text), std::move(code)};
    }
    static auto Blank(const base::PaymentCode& code) -> void
    {
        EXPECT_FALSE(code.IsValid());
        EXPECT_EQ(code.Version(), 0U);
        EXPECT_TRUE(code.AsBase58().empty());
        EXPECT_TRUE(code.ID().empty());
        EXPECT_TRUE(code.Identifier().empty());
    }
};

TEST_F(PaymentCodeObject, BIP47CodesDecodeAndReencode)
{
    for (const auto* who : {"alice", "bob"}) {
        const auto text = Text(who);
        const auto code = FromText(text);
        const auto record = Record(code);
        EXPECT_TRUE(code.IsValid()) << who;
        EXPECT_EQ(code.Version(), 1U) << who;
        EXPECT_EQ(code.AsBase58(), text) << who;
        EXPECT_TRUE(
            protobuf::check<protobuf::PaymentCode>(util::LogError(), record))
            << who;

        // The record gives the same code, its text computed.
        const auto again = FromRecord(record);
        EXPECT_TRUE(again.IsValid()) << who;
        EXPECT_EQ(again.AsBase58(), text) << who;
        EXPECT_EQ(again, code) << who;
        EXPECT_EQ(again.ID(), code.ID()) << who;
        EXPECT_EQ(again.Identifier(), code.Identifier()) << who;

        // The nym id is made from the key and chain code, the code's id from
        // its own locator.
        const auto preimage = ParseBase58(crypto, text);
        const auto& xpub = preimage.Binary().Xpub();
        EXPECT_EQ(code.ID(), objects->NymIDFromPreimage(xpub.Bytes())) << who;
        const auto locator = Locator(code);
        EXPECT_EQ(locator.size(), locator_size_) << who;
        EXPECT_EQ(
            Hex(locator),
            Hex(LocatorFromChaincode(crypto, xpub.Chaincode(1), 1)))
            << who;
        EXPECT_EQ(code.Identifier(), IDOf(locator)) << who;
    }

    const auto alice = FromText(Text("alice"));
    const auto bob = FromText(Text("bob"));
    EXPECT_NE(alice, bob);
    EXPECT_NE(alice.Identifier(), bob.Identifier());
    EXPECT_EQ(alice <=> bob, alice.ID() <=> bob.ID());
}

TEST_F(PaymentCodeObject, LocatorsByRequestedVersion)
{
    const auto code = FromText(Text("alice"));
    // 0 asks for the code's own version; another version another locator.
    EXPECT_EQ(Hex(Locator(code, 0)), Hex(Locator(code, 1)));
    EXPECT_NE(Hex(Locator(code, 1)), Hex(Locator(code, 3)));

    // A version 2 code has one 33-byte locator whatever asks; its id is made
    // from bytes 1 to 32.
    const auto [text, v2] = Bob(2);
    ASSERT_TRUE(v2.IsValid());
    const auto locator = Locator(v2, 0);
    ASSERT_EQ(locator.size(), locator_size_ + 1U);
    EXPECT_EQ(locator[0], '\x02');
    EXPECT_EQ(Hex(Locator(v2, 3)), Hex(locator));
    EXPECT_EQ(v2.Identifier(), IDOf(std::string_view{locator}.substr(1)));

    // The blank code has none.
    auto out = std::string{};
    EXPECT_FALSE(base::PaymentCode::Null().Locator(crypto, util::writer(out)));
    EXPECT_TRUE(out.empty());
}

TEST_F(PaymentCodeObject, VersionsOfOneKeyAndChainCodeCompareEqual)
{
    const auto [t1, v1] = Bob(1);
    const auto [t2, v2] = Bob(2, true);
    EXPECT_EQ(v1.AsBase58(), Text("bob"));
    EXPECT_EQ(v2.AsBase58(), t2);
    EXPECT_EQ(v1, v2);
    EXPECT_NE(v1.Identifier(), v2.Identifier());

    // A version 2 code carries no bitmessage, whatever its text says.
    const auto record = Record(v2);
    EXPECT_FALSE(record.has_bitmessage());
    EXPECT_EQ(record.bitmessageversion(), 0U);
    EXPECT_EQ(record.bitmessagestream(), 0U);

    // A version 1 code keeps it.
    const auto [tb, bitmessage] = Bob(1, true);
    const auto withBitmessage = Record(bitmessage);
    EXPECT_TRUE(withBitmessage.bitmessage());
    EXPECT_EQ(withBitmessage.bitmessageversion(), 1U);
    EXPECT_EQ(withBitmessage.bitmessagestream(), 1U);
    EXPECT_EQ(FromRecord(withBitmessage).AsBase58(), tb);
}

TEST_F(PaymentCodeObject, VersionsThreeAndFiveRoundTrip)
{
    struct Row
    {
        Version version;
        std::string key;
        std::string text;
        std::size_t chaincode;
    };
    for (const auto& row : {
             Row{3, UnhexString(v3_key_), v3_text_, 32U},
             Row{5, UnhexString(v5_key_), v5_text_, 0U},
         }) {
        const auto code = FromText(row.text);
        const auto trace = testing::Message() << int(row.version);
        EXPECT_TRUE(code.IsValid()) << trace;
        EXPECT_EQ(code.Version(), row.version) << trace;
        EXPECT_EQ(code.AsBase58(), row.text) << trace;

        const auto record = Record(code);
        EXPECT_EQ(record.key(), row.key) << trace;
        EXPECT_EQ(record.chaincode().size(), row.chaincode) << trace;
        EXPECT_TRUE(
            protobuf::check<protobuf::PaymentCode>(util::LogError(), record))
            << trace;

        const auto again = FromRecord(record);
        EXPECT_TRUE(again.IsValid()) << trace;
        EXPECT_EQ(again.AsBase58(), row.text) << trace;
        EXPECT_EQ(again, code) << trace;
        EXPECT_EQ(again.Identifier(), code.Identifier()) << trace;

        const auto locator = Locator(code);
        EXPECT_EQ(code.Identifier(), IDOf(locator)) << trace;
        EXPECT_FALSE(code.Identifier().empty()) << trace;
    }

    // Version 5 locators are keyed with the key.
    EXPECT_EQ(
        Hex(Locator(FromText(v5_text_))),
        Hex(LocatorFromKey(crypto, UnhexString(v5_key_), 5)));
}

TEST_F(PaymentCodeObject, TextsThatAreNotCodesGiveTheBlankCode)
{
    for (const auto* text : {
             "",
             "not a payment code",
             // 34 and 82 bytes
             "62pGg1ww3nRhozurvJAE4nBMnXB2YBLFAP6eMBEHPFbDjjenDLBr",
             "2hdqu3VQcZne7ZHcQhWc66DVqVbwmHjGE3Fo9Wnr3aKid4aTD7dtnqxh8oMhjqFjG"
             "bd8AUV6kwCUqmtzRcnoJskXZCwZgY7SeyE5PDMsaDU8CAqXtB3oNh",
             // 35 bytes of version 2, 81 bytes of version 3
             "PCs9qJQexZdgDNpUqB1DnES2qVpLPBuFADzDMwN66GSG2NoqY1tmH",
             "PMGj3jLGHFmW8o3xAnb2GNdRpvvQotrmG81EY35ebp9YrW2519ztt9vkysTFopb6"
             "3B8BbdG4KVPakgrrDsqYQqvgxXg58g24hFyUdNKKVVUaD3rhPfDj",
         }) {
        Blank(FromText(text));
    }

    // A short-form text of version 4 is read but is no code of its own.
    const auto four = Base58Text(
        crypto, 4, false, UnhexString(v3_key_), std::string(32, '\0'), 0, 0);
    ASSERT_FALSE(four.empty());
    Blank(FromText(four));
}

TEST_F(PaymentCodeObject, RecordsThatAreNotCodes)
{
    const auto bob = Record(FromText(Text("bob")));
    for (const auto version : {0U, 4U, 6U}) {
        auto record = bob;
        record.set_version(version);
        Blank(FromRecord(record));
    }

    // A version 5 record that carries a chain code keeps it, and is then not
    // a valid code.
    auto record = Record(FromText(v5_text_));
    record.set_chaincode(std::string(32, '\x01'));
    const auto code = FromRecord(record);
    EXPECT_EQ(code.Version(), 5U);
    EXPECT_FALSE(code.IsValid());

    // Nor is a version 3 code with a 32-byte key.
    auto shortKey = Record(FromText(v3_text_));
    shortKey.set_key(std::string(32, '\x02'));
    EXPECT_FALSE(FromRecord(shortKey).IsValid());
    EXPECT_FALSE(base::PaymentCode::Null().IsValid());
}

TEST_F(PaymentCodeObject, CopiesAndMovesKeepTheCode)
{
    const auto code = FromText(Text("alice"));
    auto resource = std::pmr::monotonic_buffer_resource{};
    const auto copy = base::PaymentCode{code, &resource};
    EXPECT_EQ(copy.AsBase58(), code.AsBase58());
    EXPECT_EQ(copy.Identifier(), code.Identifier());
    EXPECT_TRUE(copy.IsValid());

    auto moved = base::PaymentCode{base::PaymentCode{code}};
    EXPECT_EQ(moved, code);
    moved = base::PaymentCode::Null();
    Blank(moved);
    moved = copy;
    EXPECT_EQ(moved.AsBase58(), code.AsBase58());
}
}  // namespace

namespace
{
TEST_F(PaymentCodeObject, CodesFromTheirBinaryForms)
{
    // The 80-byte form of every code gives the code back, its text computed.
    for (const auto& text :
         {Text("alice"), Text("bob"), std::string{v3_text_},
          std::string{v5_text_}}) {
        const auto code = FromText(text);
        const auto binary = ParseBase58(crypto, text).Binary();
        const auto again =
            lumvex::factory::PaymentCode(crypto, *objects, binary);
        ASSERT_TRUE(again.IsValid()) << text;
        EXPECT_EQ(again, code) << text;
        EXPECT_EQ(again.Version(), code.Version()) << text;
        EXPECT_EQ(again.AsBase58(), text) << text;
        EXPECT_EQ(again.Identifier(), code.Identifier()) << text;
    }

    // The short form takes the chain code the key implies from its caller.
    const auto v3 = ParseBase58(crypto, v3_text_).Binary();
    const auto fromShort = lumvex::factory::PaymentCode(
        crypto, *objects, BinaryPreimage_3{3, UnhexString(v3_key_)},
        v3.Xpub().Chaincode(3));
    EXPECT_EQ(fromShort, FromText(v3_text_));
    EXPECT_EQ(fromShort.AsBase58(), v3_text_);
    const auto v5 = lumvex::factory::PaymentCode(
        crypto, *objects, BinaryPreimage_3{5, UnhexString(v5_key_)}, {});
    EXPECT_EQ(v5, FromText(v5_text_));
    EXPECT_EQ(v5.AsBase58(), v5_text_);

    // A bitmessage bit on versions 3 and 5 and versions without a code are
    // refused.
    const auto key = UnhexString(v3_key_);
    const auto chaincode = std::string(32, '\x07');
    for (const auto& [version, bitmessage] :
         {std::pair{Version{3}, true}, std::pair{Version{5}, true},
          std::pair{Version{0}, false}, std::pair{Version{4}, false},
          std::pair{Version{6}, false}}) {
        Blank(lumvex::factory::PaymentCode(
            crypto, *objects,
            BinaryPreimage{version, bitmessage, key, chaincode, 1, 1}));
    }
    for (const auto version : {Version{0}, Version{4}, Version{6}}) {
        Blank(lumvex::factory::PaymentCode(
            crypto, *objects, BinaryPreimage_3{version, key}, chaincode));
    }
}

// The encoder's Base58Check decoder drops characters outside the alphabet;
// a code read from text keeps its text, so such text is no code at all.
TEST_F(PaymentCodeObject, TextsWithCharactersOutsideTheAlphabetAreNoCodes)
{
    const auto alice = Text("alice");
    const auto v3 = std::string{v3_text_};
    ASSERT_TRUE(FromText(alice).IsValid());
    ASSERT_TRUE(FromText(v3).IsValid());

    for (const auto& text : {
             alice.substr(0, 50) + "'" + alice.substr(50),
             alice + "'",
             " " + alice,
             alice + "\n",
             v3.substr(0, 2) + "-" + v3.substr(2),
             v3.substr(0, 30) + "0" + v3.substr(30),
             v3 + std::string(1, '\0'),
         }) {
        SCOPED_TRACE(text);
        EXPECT_THAT(
            [&] { (void)ParseBase58(crypto, text); },
            ::testing::ThrowsMessage<std::runtime_error>(::testing::StrEq(
                "payment code text holds a character outside the Base58 "
                "alphabet")));
        Blank(FromText(text));
    }
}

// A version 3 code's text carries no chain code: reading it gives the one the
// key implies. Every other form of such a code holds that one chain code or
// is refused, so no version 3 code has another nym id than its text's.
TEST_F(PaymentCodeObject, VersionThreeFormsHoldOnlyTheImpliedChainCode)
{
    const auto key = UnhexString(v3_key_);
    const auto text = FromText(v3_text_);
    const auto implied =
        std::string{ParseBase58(crypto, v3_text_).Binary().Xpub().Chaincode(3)};
    const auto other = std::string(32, '\x07');
    ASSERT_TRUE(text.IsValid());
    ASSERT_NE(implied, other);

    // The 80-byte form, as an unblinded BIP-47 notification gives it.
    const auto fromBinary = [&](std::string_view chaincode) {
        return lumvex::factory::PaymentCode(
            crypto, *objects, BinaryPreimage{3, false, key, chaincode, 0, 0});
    };
    EXPECT_EQ(fromBinary(implied), text);
    EXPECT_EQ(fromBinary(implied).AsBase58(), v3_text_);
    Blank(fromBinary(other));

    // Bitmessage bytes and reserved bytes of the 80-byte form are not the
    // code's: its record holds none of them.
    auto bytes =
        std::string{BinaryPreimage{3, false, key, implied, 9, 9}.Bytes()};
    bytes.replace(69, 11, 11, '\x55');
    const auto withBytes =
        lumvex::factory::PaymentCode(crypto, *objects, BinaryPreimage{bytes});
    ASSERT_TRUE(withBytes.IsValid());
    EXPECT_EQ(withBytes, text);
    const auto binaryRecord = Record(withBytes);
    EXPECT_FALSE(binaryRecord.has_bitmessage());
    EXPECT_EQ(binaryRecord.bitmessageversion(), 0U);
    EXPECT_EQ(binaryRecord.bitmessagestream(), 0U);

    // The 34-byte form with the chain code its caller gives.
    Blank(lumvex::factory::PaymentCode(
        crypto, *objects, BinaryPreimage_3{3, key}, other));

    // Records: another chain code, or a bitmessage announcement, is refused;
    // bitmessage address bytes are dropped as the text drops them.
    auto record = Record(text);
    record.set_chaincode(other);
    Blank(FromRecord(record));

    record = Record(text);
    record.set_bitmessage(true);
    Blank(FromRecord(record));

    record = Record(text);
    record.set_bitmessageversion(5);
    record.set_bitmessagestream(6);
    const auto dropped = FromRecord(record);
    ASSERT_TRUE(dropped.IsValid());
    EXPECT_EQ(dropped, text);
    const auto again = Record(dropped);
    EXPECT_EQ(again.bitmessageversion(), 0U);
    EXPECT_EQ(again.bitmessagestream(), 0U);
    EXPECT_EQ(again.SerializeAsString(), Record(text).SerializeAsString());

    // Version 5 records announce no bitmessage either.
    record = Record(FromText(v5_text_));
    record.set_bitmessage(true);
    Blank(FromRecord(record));
}

// A version 1 text reads a bitmessage address only when it announces
// bitmessage; its record and 80-byte form hold the same code as the text
// they write, so without the announcement they keep no address either.
TEST_F(PaymentCodeObject, VersionOneKeepsABitmessageAddressOnlyWhenAnnounced)
{
    const auto bob = FromText(Text("bob"));
    const auto expected = Record(bob).SerializeAsString();
    auto record = Record(bob);
    record.set_bitmessageversion(5);
    record.set_bitmessagestream(6);
    const auto fromRecord = FromRecord(record);
    ASSERT_TRUE(fromRecord.IsValid());
    EXPECT_EQ(fromRecord.AsBase58(), Text("bob"));
    EXPECT_EQ(Record(fromRecord).SerializeAsString(), expected);

    const auto preimage = ParseBase58(crypto, Text("bob"));
    const auto& xpub = preimage.Binary().Xpub();
    const auto fromBinary = lumvex::factory::PaymentCode(
        crypto, *objects,
        BinaryPreimage{1, false, xpub.Key(1), xpub.Chaincode(1), 5, 6});
    ASSERT_TRUE(fromBinary.IsValid());
    EXPECT_EQ(fromBinary.AsBase58(), Text("bob"));
    EXPECT_EQ(Record(fromBinary).SerializeAsString(), expected);

    // Announced, the address stays.
    record.set_bitmessage(true);
    const auto announced = Record(FromRecord(record));
    EXPECT_TRUE(announced.bitmessage());
    EXPECT_EQ(announced.bitmessageversion(), 5U);
    EXPECT_EQ(announced.bitmessagestream(), 6U);
}
}  // namespace
