// Verification parties: which items a party keeps (the match rules), what
// it reports to its section, deletion, merging and its record form.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "lumvex/base/web_of_trust/verification/Party.hpp"
#include "lumvex/protobuf/Identifier.pb.h"
#include "lumvex/protobuf/VerificationIdentity.pb.h"
#include "lumvex/v2/base/web_of_trust/verification/Party.internal.hpp"
#include "lumvex/v2/base/web_of_trust/imp/verification/PartyPrivate.hpp"
#include "tests/lumvex/v2/base/web_of_trust/verification/Helpers.hpp"

namespace lumvex::test::verification
{
namespace
{
using wot::verification::PartyPrivate;
using Match = PartyPrivate::Match;

struct Parties : public Fixture
{
    RecordingData data_{};
    RecordingSection section_{};

    auto Empty(std::string_view nym = "party", wot::VersionNumber version = 0)
        -> wot::verification::Party
    {
        return lumvex::factory::verification_party(
            Nym(nym), nullptr, version, alloc_);
    }
    auto Add(
        wot::verification::Party& party,
        const wot::verification::Item& item) -> bool
    {
        return party.Internal().AddItem(api(), data_, section_, item, alloc_);
    }
    auto Ids(const wot::verification::Party& party) -> std::vector<std::string>
    {
        auto out = std::vector<std::string>{};

        for (const auto& item : party.All()) {
            out.push_back(item.ID().AsHex());
        }

        return out;
    }
};

// The match rules, one row each: the new item against an existing one of
// [100, 200] (Affirm) on claim "c". Bounds are inclusive.
TEST_F(Parties, NewItemsMatchExistingOnesByClaimPeriodAndVerdict)
{
    const auto existing = Read("c", Type::Affirm, 100, 200);
    struct Case
    {
        const char* name_;
        const char* claim_;
        Type value_;
        std::int64_t begin_;
        std::int64_t end_;
        Match expected_;
    };
    const auto cases = std::vector<Case>{
        {"another claim, same period", "d", Type::Refute, 100, 200,
         Match::Independent},
        {"same period, same verdict", "c", Type::Affirm, 100, 200,
         Match::Refuse},
        {"same period, other verdict", "c", Type::Refute, 100, 200,
         Match::Refuse},
        {"within, other verdict", "c", Type::Refute, 120, 180, Match::Refuse},
        {"within, touching the start", "c", Type::Affirm, 100, 150,
         Match::Refuse},
        {"covers, same verdict", "c", Type::Affirm, 50, 250, Match::Supersede},
        {"covers, other verdict", "c", Type::Neutral, 50, 250,
         Match::Supersede},
        {"covers, sharing the end", "c", Type::Refute, 50, 200,
         Match::Supersede},
        {"overlaps the start, other verdict", "c", Type::Refute, 50, 150,
         Match::Refuse},
        {"overlaps the start, same verdict", "c", Type::Affirm, 50, 150,
         Match::Independent},
        {"overlaps the end, other verdict", "c", Type::Refute, 150, 250,
         Match::Refuse},
        {"overlaps the end, same verdict", "c", Type::Affirm, 150, 250,
         Match::Independent},
        {"ends as it begins, other verdict", "c", Type::Refute, 50, 100,
         Match::Refuse},
        {"ends as it begins, same verdict", "c", Type::Affirm, 50, 100,
         Match::Independent},
        {"begins as it ends, other verdict", "c", Type::Refute, 200, 300,
         Match::Refuse},
        {"before", "c", Type::Refute, 10, 99, Match::Independent},
        {"after", "c", Type::Refute, 201, 300, Match::Independent},
    };

    for (const auto& [name, claim, value, begin, end, expected] : cases) {
        const auto next = Read(claim, value, begin, end);

        EXPECT_EQ(PartyPrivate::match(next, existing), expected) << name;
    }
}

// Decision: a superseded item leaves the section's and the set's indexes.
TEST_F(Parties, ASupersededItemIsUnregisteredAndReplaced)
{
    auto party = Empty();
    const auto old = Read("c", Type::Affirm, 100, 200);
    const auto next = Read("c", Type::Refute, 50, 250);

    ASSERT_TRUE(Add(party, old));
    section_.calls_.clear();
    ASSERT_TRUE(Add(party, next));

    EXPECT_EQ(Ids(party), std::vector<std::string>{next.ID().AsHex()});
    EXPECT_EQ(
        section_.calls_, (std::vector<Call>{
                             {"unregister", old.ID().AsHex()},
                             {"register", next.ID().AsHex()},
                             {"version", "1"}}));
}

TEST_F(Parties, ARefusedItemStillRemovesWhatItCovers)
{
    auto party = Empty();
    const auto narrow = Read("c", Type::Affirm, 400, 500);
    const auto far = Read("c", Type::Refute, 2000, 3000);
    ASSERT_TRUE(Add(party, narrow));
    ASSERT_TRUE(Add(party, far));
    section_.calls_.clear();

    // Covers narrow, overlaps far with another verdict.
    EXPECT_FALSE(Add(party, Read("c", Type::Affirm, 300, 2500)));
    EXPECT_EQ(Ids(party), std::vector<std::string>{far.ID().AsHex()});
    EXPECT_EQ(
        section_.calls_,
        (std::vector<Call>{{"unregister", narrow.ID().AsHex()}}));
}

TEST_F(Parties, ARefusedOrBlankItemLeavesThePartyAsItWas)
{
    auto party = Empty();
    ASSERT_TRUE(Add(party, Read("c", Type::Affirm, 100, 200)));
    const auto before = Ids(party);
    section_.calls_.clear();

    EXPECT_FALSE(Add(party, Read("c", Type::Refute, 100, 200)));
    EXPECT_FALSE(Add(party, wot::verification::Item::Null()));
    EXPECT_EQ(Ids(party), before);
    EXPECT_TRUE(section_.calls_.empty());
}

TEST_F(Parties, ItemsComeInIdOrderAndDeletionUnregisters)
{
    auto party = Empty();
    auto items = std::vector<wot::verification::Item>{};

    for (const auto* claim : {"e", "b", "d", "a", "c"}) {
        items.push_back(Read(claim, Type::Affirm, 1, 2));
        ASSERT_TRUE(Add(party, items.back()));
    }

    auto sorted = Ids(party);
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end()));

    auto record = protobuf::VerificationIdentity{};
    party.Internal().Serialize(false, record);
    ASSERT_EQ(record.verification_size(), 5);
    EXPECT_EQ(record.version(), 1U);

    for (auto i = 0; i < record.verification_size(); ++i) {
        EXPECT_FALSE(record.verification(i).has_id());
        EXPECT_EQ(
            Read(Nym("verifier"), record.verification(i)).ID().AsHex(),
            sorted[i]);
    }

    section_.calls_.clear();
    EXPECT_FALSE(party.Internal().DeleteItem(data_, section_, ID("unknown")));
    EXPECT_TRUE(section_.calls_.empty());
    EXPECT_TRUE(party.Internal().DeleteItem(data_, section_, items[0].ID()));
    EXPECT_EQ(
        section_.calls_,
        (std::vector<Call>{{"unregister", items[0].ID().AsHex()}}));
    EXPECT_EQ(party.All().size(), 4U);
}

TEST_F(Parties, VersionsRiseWithItemsAndAnUnknownVersionThrows)
{
    auto party = Empty("party", 0);

    ASSERT_TRUE(Add(party, Read("a", Type::Affirm, 1, 2)));
    EXPECT_EQ(party.Version(), 1U);
    EXPECT_EQ(section_.calls_.back(), (Call{"version", "1"}));

    const auto two =
        Read(Nym("verifier"), Record("b", Type::Affirm, At(1), At(2), {}, 2));
    EXPECT_THROW(Add(party, two), std::invalid_argument);
}

TEST_F(Parties, MergeTakesOnlyMissingItemsAndTheLargerVersion)
{
    auto mine = Empty("party", 0);
    const auto shared = Read("a", Type::Affirm, 1, 2);
    const auto extra = Read("b", Type::Affirm, 1, 2);
    ASSERT_TRUE(Add(mine, shared));
    // Records are read as stored: a party of version 3.
    auto record = protobuf::VerificationIdentity{};
    record.set_version(3);
    Nym("party").Internal().Serialize(*record.mutable_nym());
    shared.Internal().Serialize(true, *record.add_verification());
    extra.Internal().Serialize(true, *record.add_verification());
    const auto verifier = Nym("verifier");
    auto other = RecordingSection{};
    auto theirs = lumvex::factory::verification_party(
        api(), data_, other, &verifier, record, alloc_);
    section_.calls_.clear();

    mine.Internal().Merge(data_, section_, std::as_const(theirs));

    EXPECT_EQ(mine.Version(), 3U);
    EXPECT_EQ(mine.All().size(), 2U);
    EXPECT_EQ(
        section_.calls_, (std::vector<Call>{{"register", extra.ID().AsHex()}}));
    EXPECT_EQ(theirs.All().size(), 2U);

    // The moving form leaves what it took blank in the other party.
    auto again = Empty("party", 0);
    again.Internal().Merge(data_, section_, theirs);
    EXPECT_EQ(again.All().size(), 2U);
    EXPECT_TRUE(theirs.All()[0].IsNull());
}

TEST_F(Parties, ARecordKeepsTheFirstOfTwoItemsWithOneId)
{
    const auto verifier = Nym("verifier");
    auto record = protobuf::VerificationIdentity{};
    record.set_version(1);
    Nym("party").Internal().Serialize(*record.mutable_nym());
    const auto item = Record("a", Type::Affirm, At(1), At(2));
    *record.add_verification() = item;
    *record.add_verification() = item;

    const auto party = lumvex::factory::verification_party(
        api(), data_, section_, &verifier, record, alloc_);

    EXPECT_EQ(party.ID(), Nym("party"));
    EXPECT_EQ(party.Internal().Verifier(), verifier);
    EXPECT_EQ(party.All().size(), 1U);
    EXPECT_EQ(section_.calls_.size(), 2U);
}

TEST_F(Parties, AnEmptyPartyWritesVersionAndNymOnly)
{
    const auto party = Empty("party", 1);
    auto record = protobuf::VerificationIdentity{};
    party.Internal().Serialize(true, record);

    EXPECT_EQ(party.Internal().Verifier(), Nym("party"));
    EXPECT_EQ(record.version(), 1U);
    EXPECT_TRUE(record.has_nym());
    EXPECT_EQ(record.verification_size(), 0);
}

TEST_F(Parties, TheBlankPartyAnswersEmptyAndRefuses)
{
    auto& blank =
        const_cast<wot::verification::Party&>(wot::verification::Party::Null());
    auto record = protobuf::VerificationIdentity{};

    EXPECT_TRUE(blank.Internal().IsNull());
    EXPECT_TRUE(blank.ID().empty());
    EXPECT_TRUE(blank.Internal().Verifier().empty());
    EXPECT_EQ(blank.Version(), 0U);
    EXPECT_FALSE(Add(blank, Read("a", Type::Affirm, 1, 2)));
    EXPECT_FALSE(blank.Internal().DeleteItem(data_, section_, ID("a")));
    EXPECT_TRUE(blank.All().empty());
    blank.Internal().Serialize(true, record);
    EXPECT_EQ(record.ByteSizeLong(), 0U);
}
}  // namespace
}  // namespace lumvex::test::verification
