// Verification sections: which items belong, which party takes them, the
// index from item id to party, merging, clearing and the record form.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "lumvex/base/web_of_trust/verification/Party.hpp"
#include "lumvex/base/web_of_trust/verification/Section.hpp"
#include "lumvex/protobuf/VerificationGroup.pb.h"
#include "lumvex/protobuf/VerificationIdentity.pb.h"
#include "lumvex/v2/base/web_of_trust/verification/Party.internal.hpp"
#include "tests/lumvex/v2/base/web_of_trust/verification/Helpers.hpp"

namespace lumvex::test::verification
{
namespace
{
using wot::verification::SectionType;

struct Sections : public Fixture
{
    RecordingData data_{};

    Sections() { data_.nym_ = Nym("owner"); }

    auto Make(SectionType type, wot::VersionNumber version = 1)
        -> wot::verification::Section
    {
        return lumvex::factory::verification_section(
            data_, version, type, alloc_);
    }
    auto Add(
        wot::verification::Section& section,
        std::string_view claimant,
        std::string_view verifier,
        const wot::verification::Item& item) -> bool
    {
        return section.Internal().AddItem(
            api(), data_, Nym(claimant), Nym(verifier), item, alloc_);
    }
    auto Nyms(const wot::verification::Section& section)
        -> std::vector<std::string>
    {
        auto out = std::vector<std::string>{};

        for (const auto& party : section.All()) {
            out.push_back(party.ID().AsHex());
        }

        return out;
    }
};

TEST_F(Sections, ItemsOfTheWrongSideAreRefusedBeforeAnythingChanges)
{
    struct Case
    {
        SectionType type_;
        const char* claimant_;
        const char* verifier_;
        const char* error_;
    };
    const auto cases = std::vector<Case>{
        {SectionType::RemoteClaimant, "owner", "owner",
         "attempting to add local claimant to remote claimant section"},
        {SectionType::RemoteClaimant, "alice", "bob",
         "invalid remote verifier in remote claimant section"},
        {SectionType::LocalClaimant, "alice", "owner",
         "attempting to add remote claimant to local claimant section"},
    };

    for (const auto& [type, claimant, verifier, error] : cases) {
        auto section = Make(type);

        try {
            Add(section, claimant, verifier,
                Read("c", Type::Affirm, 1, 2, verifier));
            ADD_FAILURE() << error;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), error);
        }

        EXPECT_TRUE(section.All().empty());
        EXPECT_TRUE(data_.calls_.empty());
    }
}

TEST_F(Sections, LocalPartiesAreTheVerifiersInNymOrder)
{
    auto section = Make(SectionType::LocalClaimant);
    const auto a = Read("a", Type::Affirm, 1, 2, "zed");
    const auto b = Read("b", Type::Affirm, 1, 2, "amy");
    const auto c = Read("c", Type::Affirm, 1, 2, "zed");

    ASSERT_TRUE(Add(section, "owner", "zed", a));
    ASSERT_TRUE(Add(section, "owner", "amy", b));
    ASSERT_TRUE(Add(section, "owner", "zed", c));

    auto expected =
        std::vector<std::string>{Nym("zed").AsHex(), Nym("amy").AsHex()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Nyms(section), expected);
    EXPECT_EQ(section.Internal().get(Nym("zed")).All().size(), 2U);
    EXPECT_TRUE(section.Internal().get(Nym("nobody")).Internal().IsNull());
    EXPECT_EQ(data_.calls_.front(), (Call{"register 1", a.ID().AsHex()}));
}

TEST_F(Sections, RemotePartiesAreTheClaimantsWithTheOwnerAsVerifier)
{
    auto section = Make(SectionType::RemoteClaimant);
    const auto item = Read("a", Type::Affirm, 1, 2, "owner");

    ASSERT_TRUE(Add(section, "alice", "owner", item));
    ASSERT_EQ(section.All().size(), 1U);

    const auto& party = section.All()[0];
    EXPECT_EQ(party.ID(), Nym("alice"));
    EXPECT_EQ(party.Internal().Verifier(), Nym("owner"));
    EXPECT_EQ(data_.calls_.front(), (Call{"register 0", item.ID().AsHex()}));
}

TEST_F(Sections, DeletingTheLastItemRemovesTheParty)
{
    auto section = Make(SectionType::LocalClaimant);
    const auto item = Read("a", Type::Affirm, 1, 2, "amy");
    ASSERT_TRUE(Add(section, "owner", "amy", item));
    data_.calls_.clear();

    EXPECT_FALSE(section.Internal().DeleteItem(data_, ID("never"), alloc_));
    EXPECT_EQ(section.All().size(), 1U);
    EXPECT_TRUE(data_.calls_.empty());
    EXPECT_TRUE(section.Internal().DeleteItem(data_, item.ID(), alloc_));
    EXPECT_TRUE(section.All().empty());
    EXPECT_EQ(
        data_.calls_, (std::vector<Call>{{"unregister", item.ID().AsHex()}}));
    EXPECT_FALSE(section.Internal().DeleteItem(data_, item.ID(), alloc_));
}

TEST_F(Sections, ARefusedItemLeavesNoEmptyParty)
{
    auto section = Make(SectionType::LocalClaimant);

    EXPECT_FALSE(section.Internal().AddItem(
        api(), data_, Nym("owner"), Nym("amy"), wot::verification::Item::Null(),
        alloc_));
    EXPECT_TRUE(section.All().empty());
}

TEST_F(Sections, ARecordRebuildsWithTheFirstIdentityOfANym)
{
    auto record = protobuf::VerificationGroup{};
    record.set_version(1);
    const auto first = Record("a", Type::Affirm, At(1), At(2));
    const auto second = Record("b", Type::Affirm, At(1), At(2));

    for (const auto& item : {first, second}) {
        auto& identity = *record.add_identity();
        identity.set_version(1);
        Nym("amy").Internal().Serialize(*identity.mutable_nym());
        *identity.add_verification() = item;
    }

    const auto section = lumvex::factory::verification_section(
        api(), data_, SectionType::LocalClaimant, record, alloc_);

    ASSERT_EQ(section.All().size(), 1U);
    ASSERT_EQ(section.All()[0].All().size(), 1U);
    EXPECT_EQ(section.All()[0].All()[0].Claim(), ID("a"));
    // The dropped identity's item leaves the set's index again.
    const auto dropped = Read(Nym("amy"), second).ID().AsHex();
    EXPECT_EQ(data_.calls_.back(), (Call{"unregister", dropped}));

    auto written = protobuf::VerificationGroup{};
    section.Internal().Serialize(true, written);
    EXPECT_EQ(written.version(), 1U);
    ASSERT_EQ(written.identity_size(), 1);
    EXPECT_EQ(written.identity(0).verification_size(), 1);
}

TEST_F(Sections, MergingTakesTheHigherVersionWithoutTellingTheSet)
{
    auto mine = Make(SectionType::LocalClaimant, 1);
    auto theirs = Make(SectionType::LocalClaimant, 1);
    const auto a = Read("a", Type::Affirm, 1, 2, "amy");
    const auto b = Read("b", Type::Affirm, 1, 2, "amy");
    ASSERT_TRUE(Add(mine, "owner", "amy", a));
    ASSERT_TRUE(Add(theirs, "owner", "amy", a));
    ASSERT_TRUE(Add(theirs, "owner", "amy", b));
    auto record = protobuf::VerificationGroup{};
    theirs.Internal().Serialize(true, record);
    record.set_version(5);
    auto other = RecordingData{};
    other.nym_ = Nym("owner");
    const auto higher = lumvex::factory::verification_section(
        api(), other, SectionType::LocalClaimant, record, alloc_);
    data_.calls_.clear();

    mine.Internal().Merge(data_, higher);

    EXPECT_EQ(mine.Version(), 5U);
    EXPECT_EQ(Nyms(mine), (std::vector<std::string>{Nym("amy").AsHex()}));
    EXPECT_EQ(mine.All()[0].All().size(), 2U);
    EXPECT_EQ(
        data_.calls_, (std::vector<Call>{{"register 1", b.ID().AsHex()}}));
}

TEST_F(Sections, ClearEmptiesThePartiesAndTheIndexOnly)
{
    auto section = Make(SectionType::LocalClaimant);
    const auto item = Read("a", Type::Affirm, 1, 2, "amy");
    ASSERT_TRUE(Add(section, "owner", "amy", item));
    data_.calls_.clear();

    section.Internal().clear();

    EXPECT_TRUE(section.All().empty());
    EXPECT_TRUE(data_.calls_.empty());
    EXPECT_FALSE(section.Internal().DeleteItem(data_, item.ID(), alloc_));
}

TEST_F(Sections, ANewSectionWritesItsVersionOnly)
{
    const auto section = Make(SectionType::RemoteClaimant, 1);
    auto record = protobuf::VerificationGroup{};
    section.Internal().Serialize(true, record);

    EXPECT_EQ(record.version(), 1U);
    EXPECT_EQ(record.identity_size(), 0);
    EXPECT_TRUE(section.Internal().get(Nym("any")).Internal().IsNull());
    EXPECT_EQ(section.Internal().Type(), SectionType::RemoteClaimant);
}

TEST_F(Sections, TheBlankSectionAnswersEmptyAndRefuses)
{
    auto& blank = const_cast<wot::verification::Section&>(
        wot::verification::Section::Null());
    auto record = protobuf::VerificationGroup{};

    EXPECT_TRUE(blank.Internal().IsNull());
    EXPECT_EQ(blank.Version(), 0U);
    EXPECT_TRUE(blank.All().empty());
    EXPECT_FALSE(
        Add(blank, "owner", "owner", Read("a", Type::Affirm, 1, 2, "owner")));
    EXPECT_FALSE(blank.Internal().DeleteItem(data_, ID("a"), alloc_));
    EXPECT_TRUE(
        blank.Internal().GetOrCreate(data_, Nym("x")).Internal().IsNull());
    blank.Internal().Serialize(true, record);
    EXPECT_EQ(record.ByteSizeLong(), 0U);
    EXPECT_TRUE(data_.calls_.empty());
}
}  // namespace
}  // namespace lumvex::test::verification
