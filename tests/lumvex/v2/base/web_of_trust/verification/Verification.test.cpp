// Verifications: issued and signed by a nym, written, rebuilt from their
// records and checked; and items signed by a nym.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/base/web_of_trust/Verification.hpp"
#include "lumvex/base/web_of_trust/verification/Data.hpp"
#include "lumvex/base/web_of_trust/verification/Party.hpp"
#include "lumvex/base/web_of_trust/verification/Section.hpp"
#include "lumvex/identity/Nym.hpp"
#include "lumvex/protobuf/Signature.pb.h"
#include "lumvex/protobuf/Verification.pb.h"
#include "lumvex/protobuf/VerificationItem.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/base/web_of_trust/verification/Item.internal.hpp"
#include "lumvex/v2/protobuf/syntax/check/Verification.hpp"
#include "test/Hex.hpp"
#include "tests/lumvex/v2/base/web_of_trust/verification/Helpers.hpp"

namespace lumvex::test::verification
{
namespace
{
struct Verifications : public Fixture
{
    FakeNym verifier_{session_, "verifier", {{}}};
    FakeNym other_{session_, "other", {{}}};
    PasswordPrompt reason_{session_.Prompt("verification")};
    std::vector<base::Identifier> superscedes_{ID("superseded")};
    Time start_{std::chrono::microseconds{1700000000250000}};
    Time end_{At(1800000000)};

    auto Issue(
        const identity::Nym& nym,
        Time start,
        Time end,
        Type value = Type::Affirm) -> wot::Verification
    {
        return wot::Verification{
            lumvex::factory::Verification(
                api(), nym, reason_, ID("claim"), value, start, end,
                superscedes_, alloc_),
            {}};
    }
    auto Issue() -> wot::Verification { return Issue(verifier_, start_, end_); }
    auto Rebuild(const identity::Nym& nym, const protobuf::Verification& record)
        -> wot::Verification
    {
        return wot::Verification{
            lumvex::factory::Verification(api(), nym, record, alloc_),
            {}};
    }
    auto Written(const wot::Verification& verification)
        -> protobuf::Verification
    {
        auto out = protobuf::Verification{};
        verification.Internal().Serialize(out);

        return out;
    }
};

// A nym's Affirm verification of a claim, pinned to Verification.known.py
// beside this test: the nym "verifier" has the id the script uses.
TEST_F(Verifications, ANymsAffirmVerificationMatchesTheKnownAnswer)
{
    ASSERT_EQ(verifier_.ID(), Nym("verifier"));
    const auto verification = Issue();

    ASSERT_FALSE(verification.Internal().IsNull());
    EXPECT_EQ(
        Hex(verification.Internal().ID().Bytes()),
        "dd821d5f2c9370f26275dc823a5efdfa60d5e1131303d0820d952a6aaf7097d6");
    EXPECT_EQ(verification.Item().ID(), verification.Internal().ID());
    EXPECT_EQ(verification.Verifier(), verifier_.ID());
    EXPECT_EQ(verification.Item().Value(), Type::Affirm);

    auto record = Written(verification);
    ASSERT_TRUE(record.item().has_sig());
    EXPECT_TRUE(record.item().sig().has_signature());
    EXPECT_TRUE(record.item().has_id());
    EXPECT_TRUE(protobuf::syntax::check<protobuf::Verification>(
        util::LogError(), record));
    // Without its signature the final form is the known signing form.
    record.mutable_item()->clear_sig();
    EXPECT_EQ(
        Hex(protobuf::to_string(record)),
        "0801122808011220cc9e562e0ad2b5eabeea7eee662ceb93b9642f9fffec189f7a0b5f"
        "ed367fe0fb180320021a8e010801122808011220dd821d5f2c9370f26275dc823a5efd"
        "fa60d5e1131303d0820d952a6aaf7097d6180320011a2808011220b388803f447838f4"
        "b09e0a7eddba65e032b2a8af1a013f9f79d6d8157d3860f41803200120012880c49fd5"
        "0c3080c8ceb40d3a2808011220beb0101f4b2ad523a17150d6b09055c04f0a5f54e524"
        "47d5c46b0b9db0a2e32318032001");
    // The item's own signature checks with the nym's signing key.
    EXPECT_NO_THROW(verification.Item().Internal().Verify(
        verifier_.ID(), verifier_.SigningKey(), alloc_));
}

TEST_F(Verifications, ARecordRebuildsToTheSameVerification)
{
    const auto verification = Issue();
    const auto record = Written(verification);
    const auto rebuilt = Rebuild(verifier_, record);

    ASSERT_FALSE(rebuilt.Internal().IsNull());
    EXPECT_EQ(rebuilt.Internal().ID(), verification.Internal().ID());
    EXPECT_EQ(
        protobuf::to_string(Written(rebuilt)), protobuf::to_string(record));

    const auto fromItem = wot::Verification{
        lumvex::factory::Verification(api(), verifier_, record.item(), alloc_),
        {}};
    EXPECT_EQ(fromItem.Internal().ID(), verification.Internal().ID());
}

TEST_F(Verifications, TheIdTakesTheEndTimeButNotTheStartTime)
{
    const auto id = Issue().Internal().ID();

    EXPECT_EQ(Issue(verifier_, At(5), end_).Internal().ID(), id);
    EXPECT_NE(Issue(verifier_, start_, At(1800000001)).Internal().ID(), id);
    EXPECT_NE(Issue(verifier_, start_, end_, Type::Refute).Internal().ID(), id);
}

TEST_F(Verifications, BadRecordsGiveTheBlankVerification)
{
    const auto record = Written(Issue());
    struct Case
    {
        const char* name_;
        protobuf::Verification record_;
        const identity::Nym* nym_;
    };
    auto altered = record;
    ID("elsewhere").Internal().Serialize(*altered.mutable_item()->mutable_id());
    auto foreign = record;
    // A good id, but the signature of another nym over its own form.
    *foreign.mutable_item()->mutable_sig() =
        Written(Issue(other_, start_, end_)).item().sig();
    auto negative = record;
    negative.mutable_item()->set_start(-1);
    auto unsigned_ = record;
    unsigned_.mutable_item()->clear_sig();
    const auto cases = std::vector<Case>{
        {"altered id", altered, &verifier_},
        {"another nym's signature", foreign, &verifier_},
        {"negative start", negative, &verifier_},
        {"no signature", unsigned_, &verifier_},
        {"another verifier", record, &other_},
        {"a verifier nobody knows", record, &identity::Nym::Null()},
    };

    for (const auto& [name, bad, nym] : cases) {
        EXPECT_TRUE(Rebuild(*nym, bad).Internal().IsNull()) << name;
    }

    EXPECT_TRUE(Issue(identity::Nym::Null(), start_, end_).Internal().IsNull());
}

TEST_F(Verifications, TheVerificationFormCarriesNoIdOrSignature)
{
    const auto form = Routines::Serialize(
        verifier_.ID(), ID("claim"), 1, Type::Affirm, start_, end_,
        superscedes_);

    EXPECT_FALSE(form.item().has_id());
    EXPECT_FALSE(form.item().has_sig());
    EXPECT_EQ(form.item().start(), 1700000000);
    EXPECT_EQ(form.item().end(), 1800000000);
}

TEST_F(Verifications, ItemsSignedByANymCheckWithItsKeyOnly)
{
    const auto item = lumvex::factory::verification_item(
        api(), ID("claim"), verifier_, reason_, Type::Neutral, start_, end_, 1,
        superscedes_, alloc_);

    EXPECT_NO_THROW(
        item.Internal().Verify(verifier_.ID(), verifier_.SigningKey(), alloc_));
    EXPECT_THROW(
        item.Internal().Verify(verifier_.ID(), other_.SigningKey(), alloc_),
        std::runtime_error);
    EXPECT_EQ(
        Read(
            verifier_.ID(),
            [&] {
                auto out = protobuf::VerificationItem{};
                item.Internal().Serialize(false, out);

                return out;
            }())
            .ID(),
        item.ID());
}

TEST_F(Verifications, ASetSignsNewItemsIntoTheSectionOfTheirClaimant)
{
    auto set =
        lumvex::factory::verification_data(api(), verifier_.ID(), 1, alloc_);
    auto add = [&](const identity::Nym& signer,
                   const base::identifier::Nym& claimant,
                   std::string_view claim) {
        return set.Internal().AddItem(
            api(), signer, claimant, 1, ID(claim), Type::Affirm, start_, end_,
            {}, reason_, alloc_);
    };

    EXPECT_TRUE(add(other_, verifier_.ID(), "mine"));
    EXPECT_TRUE(add(verifier_, other_.ID(), "theirs"));
    EXPECT_THROW(add(other_, Nym("third"), "elsewhere"), std::invalid_argument);
    ASSERT_EQ(set.LocalClaimant().All().size(), 1U);
    EXPECT_EQ(set.LocalClaimant().All()[0].ID(), other_.ID());
    ASSERT_EQ(set.RemoteClaimant().All().size(), 1U);
    EXPECT_EQ(set.RemoteClaimant().All()[0].ID(), other_.ID());

    const auto& item = set.LocalClaimant().All()[0].All()[0];
    EXPECT_NO_THROW(
        item.Internal().Verify(other_.ID(), other_.SigningKey(), alloc_));
}

TEST_F(Verifications, TheBlankVerificationAnswersEmpty)
{
    const auto blank =
        wot::Verification{wot::internal::Verification::Blank({}), {}};
    auto record = protobuf::Verification{};
    record.set_version(4);

    EXPECT_TRUE(blank.Internal().IsNull());
    EXPECT_TRUE(blank.Internal().ID().empty());
    EXPECT_TRUE(blank.Verifier().empty());
    EXPECT_TRUE(blank.Item().IsNull());
    blank.Internal().Serialize(record);
    EXPECT_EQ(record.version(), 4U);
}
}  // namespace
}  // namespace lumvex::test::verification
