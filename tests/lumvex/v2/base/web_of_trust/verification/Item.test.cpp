// Verification items and the routines that fix a verification's wire forms:
// the id and its preimage, the signing form, reading a record back with its
// id checked, and checking a signature with a key.

#include <gtest/gtest.h>

#include <memory_resource>
#include <stdexcept>
#include <string>
#include <vector>

#include "lumvex/crypto/asymmetric/Key.hpp"
#include "lumvex/crypto/asymmetric/key/Secp256k1.hpp"
#include "lumvex/protobuf/Signature.pb.h"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/protobuf/Verification.pb.h"
#include "lumvex/protobuf/VerificationKind.pb.h"
#include "lumvex/v2/base/web_of_trust/verification/Item.internal.hpp"
#include "lumvex/v2/crypto/asymmetric/Factory.hpp"
#include "lumvex/v2/crypto/asymmetric/Key.internal.hpp"
#include "test/CountingResource.hpp"
#include "test/Hex.hpp"
#include "tests/lumvex/v2/base/web_of_trust/verification/Helpers.hpp"

namespace lumvex::test::verification
{
namespace
{
using crypto::SignatureRole;
using crypto::asymmetric::Algorithm;
using crypto::asymmetric::Role;
using crypto::asymmetric::Subtype;

struct Items : public Fixture
{
    PasswordPrompt reason_{session_.Prompt("verification", "a password")};
    crypto::asymmetric::key::Secp256k1 key_{lumvex::factory::Secp256k1Key(
        api(),
        session_.Context().EllipticProvider(
            Algorithm::Secp256k1,
            Subtype::none),
        Subtype::none,
        Role::Sign,
        2,
        reason_,
        alloc_)};

    // Signs the signing form of item as verifier the way a signer does: the
    // signature's metadata first, then the form with it but without bytes.
    auto Sign(
        const base::identifier::Nym& verifier,
        const wot::verification::Item& item,
        bool emptyBytes = false) -> protobuf::Signature
    {
        auto form = Routines::make_signing_preimage(
            item.ID(), verifier, item.Claim(), item.Version(), item.Value(),
            item.Begin(), item.End(), item.Superscedes());
        auto& sig = *form.mutable_item()->mutable_sig();
        auto bytes = [&] {
            if (emptyBytes) { sig.set_signature(""); }

            return protobuf::to_string(form);
        };
        EXPECT_TRUE(key_.Internal().Sign(
            bytes, SignatureRole::Claim, key_.DefaultSignature(), sig,
            ID("credential"), reason_));

        return sig;
    }
    // The record of item with signature.
    auto Signed(
        const wot::verification::Item& item,
        const protobuf::Signature& signature,
        bool withID = true) -> protobuf::VerificationItem
    {
        auto out = protobuf::VerificationItem{};
        item.Internal().Serialize(withID, out);
        *out.mutable_sig() = signature;

        return out;
    }
};

// Pinned to Verification.known.py beside this test.
TEST_F(Items, IdAndSigningFormMatchTheKnownAnswer)
{
    const auto claim = ID("claim");
    const auto verifier = Nym("verifier");
    const auto superscedes = std::vector<base::Identifier>{ID("superseded")};
    const auto start = Time{std::chrono::microseconds{1700000000250000}};
    const auto end = At(1800000000);
    const auto id = Routines::CalculateID(
        api(), verifier, claim, 1, Type::Affirm, start, end, superscedes,
        alloc_);

    EXPECT_EQ(
        Hex(id.Bytes()),
        "dd821d5f2c9370f26275dc823a5efdfa60d5e1131303d0820d952a6aaf7097d6");
    EXPECT_EQ(
        Hex(protobuf::to_string(Routines::make_signing_preimage(
            id, verifier, claim, 1, Type::Affirm, start, end, superscedes))),
        "0801122808011220cc9e562e0ad2b5eabeea7eee662ceb93b9642f9fffec189f7a0b5f"
        "ed367fe0fb180320021a8e010801122808011220dd821d5f2c9370f26275dc823a5efd"
        "fa60d5e1131303d0820d952a6aaf7097d6180320011a2808011220b388803f447838f4"
        "b09e0a7eddba65e032b2a8af1a013f9f79d6d8157d3860f41803200120012880c49fd5"
        "0c3080c8ceb40d3a2808011220beb0101f4b2ad523a17150d6b09055c04f0a5f54e524"
        "47d5c46b0b9db0a2e32318032001");
    // An item read from the form without id gets the same id.
    const auto item = Read(
        verifier,
        Routines::Serialize(claim, 1, Type::Affirm, start, end, superscedes));
    EXPECT_EQ(item.ID(), id);
}

// Kept as it always was: the end time stands in the start field of the id
// preimage, so only the end time enters the id.
TEST_F(Items, OnlyTheEndTimeEntersTheId)
{
    const auto id = [&](std::int64_t start, std::int64_t end) {
        return Read("claim", Type::Affirm, start, end).ID();
    };

    EXPECT_EQ(id(100, 200), id(150, 200));
    EXPECT_NE(id(100, 200), id(100, 201));
}

TEST_F(Items, ReadBackWithEitherFlagKeepsTheIdAndChecksTheVerifier)
{
    const auto verifier = Nym("verifier");
    const auto item = Read(
        verifier,
        Record("claim", Type::Refute, At(10), At(20), {ID("a"), ID("b")}));

    for (const auto withID : {true, false}) {
        auto record = protobuf::VerificationItem{};
        item.Internal().Serialize(withID, record);

        EXPECT_EQ(withID, record.has_id());
        EXPECT_TRUE(record.has_sig());
        EXPECT_EQ(Read(verifier, record).ID(), item.ID());
    }

    auto record = protobuf::VerificationItem{};
    item.Internal().Serialize(true, record);

    EXPECT_THROW(Read(Nym("someone else"), record), std::runtime_error);
}

TEST_F(Items, AChangedFieldFailsTheIdCheckWithBothIds)
{
    const auto verifier = Nym("verifier");
    const auto item = Read(
        verifier,
        Record("claim", Type::Affirm, At(10), At(20), {ID("a"), ID("b")}));
    auto signed_ = protobuf::VerificationItem{};
    item.Internal().Serialize(true, signed_);
    const auto other = [&] {
        auto out = protobuf::Identifier{};
        ID("other").Internal().Serialize(out);

        return out;
    }();
    struct Case
    {
        const char* name_;
        void (
            *change_)(protobuf::VerificationItem&, const protobuf::Identifier&);
    };
    const auto cases = std::vector<Case>{
        {"end", [](auto& r, const auto&) { r.set_end(r.end() + 1); }},
        {"version", [](auto& r, const auto&) { r.set_version(2); }},
        {"verdict",
         [](auto& r, const auto&) {
             r.set_kind(protobuf::VERIFICATIONKIND_NEUTRAL);
         }},
        {"claim", [](auto& r, const auto& o) { *r.mutable_claim() = o; }},
        {"superseded order",
         [](auto& r, const auto&) {
             r.mutable_superscedes()->SwapElements(0, 1);
         }},
        {"superseded list",
         [](auto& r, const auto&) { r.clear_superscedes(); }},
    };

    for (const auto& [name, change] : cases) {
        auto record = signed_;
        change(record, other);

        try {
            Read(verifier, record);
            ADD_FAILURE() << name;
        } catch (const std::runtime_error& e) {
            const auto text = std::string{e.what()};
            EXPECT_EQ(
                text.rfind(
                    "serialized verification id " + item.ID().AsHex() +
                        " does not match calculated id ",
                    0),
                0U)
                << name << ": " << text;
        }
    }
}

// Decision: a time that cannot be read is std::invalid_argument with a text.
TEST_F(Items, ARecordWithANegativeTimeIsRefusedWithAText)
{
    const auto verifier = Nym("verifier");
    auto before = Record("claim", Type::Affirm, At(-5), At(20));
    auto after = Record("claim", Type::Affirm, At(5), At(-20));

    EXPECT_THROW(
        {
            try {
                Read(verifier, before);
            } catch (const std::invalid_argument& e) {
                EXPECT_STREQ(e.what(), "invalid start time -5");

                throw;
            }
        },
        std::invalid_argument);
    EXPECT_THROW(
        {
            try {
                Read(verifier, after);
            } catch (const std::invalid_argument& e) {
                EXPECT_STREQ(e.what(), "invalid end time -20");

                throw;
            }
        },
        std::invalid_argument);
}

TEST_F(Items, TimesAreWrittenAsWholeSeconds)
{
    const auto verifier = Nym("verifier");
    const auto start = Time{std::chrono::microseconds{10'999'999}};
    const auto end = Time{std::chrono::microseconds{20'000'001}};
    const auto item = Read(
        verifier,
        Routines::Serialize(ID("claim"), 1, Type::Affirm, start, end, {}));

    EXPECT_EQ(item.Begin(), At(10));
    EXPECT_EQ(item.End(), At(20));
}

TEST_F(Items, VerdictsTranslateNumberForNumber)
{
    using wot::verification::translate;
    struct Case
    {
        int number_;
        Type type_;
    };

    for (const auto& [number, type] : std::vector<Case>{
             {0, Type::Error},
             {1, Type::Affirm},
             {2, Type::Neutral},
             {3, Type::Refute},
             {7, Type::Error}}) {
        EXPECT_EQ(
            protobuf::translate(
                static_cast<protobuf::VerificationKind>(number)),
            type)
            << number;
    }

    EXPECT_EQ(
        translate(static_cast<Type>(7)), protobuf::VERIFICATIONKIND_ERROR);
    EXPECT_EQ(translate(Type::Refute), protobuf::VERIFICATIONKIND_REFUTE);
    // A record of kind 7 without id reads as Error (the record keeps the
    // number it does not know among its unknown fields).
    auto record = Record("claim", Type::Affirm, At(1), At(2));
    record.clear_kind();
    const auto bytes = protobuf::to_string(record) + std::string{"\x20\x07"};
    const auto seven = protobuf::Factory<protobuf::VerificationItem>(
        bytes.data(), bytes.size());
    ASSERT_EQ(seven.ByteSizeLong(), bytes.size());
    EXPECT_EQ(Read(Nym("verifier"), seven).Value(), Type::Error);
}

TEST_F(Items, ASignatureMadeOverTheSigningFormVerifies)
{
    const auto verifier = Nym("verifier");
    const auto unsigned_ = Read("claim", Type::Affirm, 10, 20);
    const auto item =
        Read(verifier, Signed(unsigned_, Sign(verifier, unsigned_)));

    EXPECT_NO_THROW(item.Internal().Verify(verifier, key_, alloc_));
    EXPECT_EQ(
        item.Internal().SigningCredential(api(), alloc_), ID("credential"));
    // Another verifier: another form, another id.
    EXPECT_THROW(
        item.Internal().Verify(Nym("someone else"), key_, alloc_),
        std::runtime_error);
}

// Kept as it always was: the signing form carries the signature without its
// signature field; an empty field (2a 00) is another form.
TEST_F(Items, TheSignedFormCarriesNoSignatureField)
{
    const auto verifier = Nym("verifier");
    const auto unsigned_ = Read("claim", Type::Affirm, 10, 20);
    const auto empty =
        Read(verifier, Signed(unsigned_, Sign(verifier, unsigned_, true)));

    try {
        empty.Internal().Verify(verifier, key_, alloc_);
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Unable to verify signature");
    }
}

TEST_F(Items, TheStartTimeIsSignedThoughNotInTheId)
{
    const auto verifier = Nym("verifier");
    const auto unsigned_ = Read("claim", Type::Affirm, 10, 20);
    auto record = Signed(unsigned_, Sign(verifier, unsigned_));
    record.set_start(11);
    const auto moved = Read(verifier, record);

    EXPECT_EQ(moved.ID(), unsigned_.ID());
    EXPECT_THROW(
        moved.Internal().Verify(verifier, key_, alloc_), std::runtime_error);
}

TEST_F(Items, TheBlankItemAnswersEmpty)
{
    const auto& blank = wot::verification::Item::Null();
    auto record = protobuf::VerificationItem{};
    record.set_version(9);

    EXPECT_TRUE(blank.IsNull());
    EXPECT_TRUE(blank.ID().empty());
    EXPECT_TRUE(blank.Claim().empty());
    EXPECT_EQ(blank.Begin(), Time{});
    EXPECT_EQ(blank.End(), Time{});
    EXPECT_EQ(blank.Value(), Type::Error);
    EXPECT_EQ(blank.Version(), 0U);
    EXPECT_TRUE(blank.Superscedes().empty());
    EXPECT_EQ(blank.Internal().Signature().ByteSizeLong(), 0U);
    EXPECT_TRUE(blank.Internal().SigningCredential(api(), alloc_).empty());
    blank.Internal().Serialize(true, record);
    EXPECT_EQ(record.version(), 9U);

    try {
        blank.Internal().Verify(Nym("verifier"), key_, alloc_);
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "invalid verification item");
    }
}

TEST_F(Items, ACopyOnAnotherResourceIsTheSameItem)
{
    auto resource = test::CountingResource{};
    const auto verifier = Nym("verifier");
    const auto unsigned_ = Read(
        verifier, Record("claim", Type::Neutral, At(10), At(20), {ID("a")}));
    const auto item =
        Read(verifier, Signed(unsigned_, Sign(verifier, unsigned_)));

    {
        const auto copy = wot::verification::Item{item, &resource};

        EXPECT_GT(resource.live(), 0U);
        EXPECT_EQ(copy.ID(), item.ID());
        EXPECT_EQ(copy.Claim(), item.Claim());
        EXPECT_EQ(copy.Begin(), item.Begin());
        EXPECT_EQ(copy.End(), item.End());
        EXPECT_EQ(copy.Value(), item.Value());
        EXPECT_EQ(copy.Version(), item.Version());
        ASSERT_EQ(copy.Superscedes().size(), 1U);
        EXPECT_EQ(copy.Superscedes()[0], ID("a"));
        EXPECT_EQ(
            protobuf::to_string(copy.Internal().Signature()),
            protobuf::to_string(item.Internal().Signature()));
        EXPECT_NO_THROW(copy.Internal().Verify(verifier, key_, alloc_));
    }

    EXPECT_EQ(resource.live(), 0U);
    EXPECT_EQ(resource.mismatched_, 0U);
}
}  // namespace
}  // namespace lumvex::test::verification
