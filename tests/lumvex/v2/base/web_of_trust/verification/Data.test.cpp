// Verification sets: building, loading, routing items to their section,
// deleting by id, clearing, merging and the record form.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "lumvex/base/web_of_trust/verification/Data.hpp"
#include "lumvex/base/web_of_trust/verification/Party.hpp"
#include "lumvex/base/web_of_trust/verification/Section.hpp"
#include "lumvex/protobuf/VerificationGroup.pb.h"
#include "lumvex/protobuf/VerificationSet.pb.h"
#include "test/CountingResource.hpp"
#include "tests/lumvex/v2/base/web_of_trust/verification/Helpers.hpp"

namespace lumvex::test::verification
{
namespace
{
struct Sets : public Fixture
{
    auto Make(wot::VersionNumber version = 1) -> wot::verification::Data
    {
        return lumvex::factory::verification_data(
            api(), Nym("owner"), version, alloc_);
    }
    auto Load(const protobuf::VerificationSet& record)
        -> wot::verification::Data
    {
        return lumvex::factory::verification_data(
            api(), Nym("owner"), record, alloc_);
    }
    auto Add(
        wot::verification::Data& set,
        std::string_view claimant,
        std::string_view verifier,
        const wot::verification::Item& item) -> bool
    {
        return set.Internal().AddItem(
            api(), Nym(claimant), Nym(verifier), item, alloc_);
    }
    auto Written(const wot::verification::Data& set)
        -> protobuf::VerificationSet
    {
        auto out = protobuf::VerificationSet{};
        set.Internal().Serialize(true, out);

        return out;
    }
};

TEST_F(Sets, AnEmptySetHasTwoEmptySectionsAndWritesItsVersionOnly)
{
    const auto set = Make(1);

    EXPECT_TRUE(set.Internal().IsEmpty());
    EXPECT_FALSE(set.Internal().IsNull());
    EXPECT_EQ(set.Version(), 1U);
    EXPECT_EQ(set.Internal().NymID(), Nym("owner"));
    EXPECT_EQ(set.LocalClaimant().Version(), 1U);
    EXPECT_EQ(set.RemoteClaimant().Version(), 1U);
    EXPECT_TRUE(set.LocalClaimant().All().empty());

    const auto record = Written(set);
    EXPECT_EQ(record.version(), 1U);
    EXPECT_FALSE(record.has_internal());
    EXPECT_FALSE(record.has_external());
}

TEST_F(Sets, AVersionNoTableDefinesIsRefused)
{
    EXPECT_THROW(Make(0), std::invalid_argument);
    EXPECT_THROW(Make(2), std::invalid_argument);
}

TEST_F(Sets, ItemsGoToTheSectionOfTheirClaimant)
{
    auto set = Make();
    const auto own = Read("mine", Type::Affirm, 1, 2, "amy");
    const auto theirs = Read("theirs", Type::Refute, 1, 2, "owner");

    ASSERT_TRUE(Add(set, "owner", "amy", own));
    ASSERT_TRUE(Add(set, "alice", "owner", theirs));
    EXPECT_EQ(set.LocalClaimant().All().size(), 1U);
    EXPECT_EQ(set.RemoteClaimant().All().size(), 1U);
    EXPECT_EQ(set.RemoteClaimant().All()[0].ID(), Nym("alice"));

    try {
        Add(set, "alice", "bob", Read("other", Type::Affirm, 1, 2, "bob"));
        ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(
            e.what(), "invalid remote verifier in remote claimant section");
    }

    const auto record = Written(set);
    ASSERT_TRUE(record.has_internal());
    ASSERT_TRUE(record.has_external());
    EXPECT_EQ(record.internal().identity_size(), 1);
    EXPECT_EQ(record.external().identity_size(), 1);
    EXPECT_EQ(record.repudiated_size(), 0);
}

TEST_F(Sets, DeletingByIdEmptiesTheSetAgain)
{
    auto set = Make();
    const auto item = Read("mine", Type::Affirm, 1, 2, "amy");
    ASSERT_TRUE(Add(set, "owner", "amy", item));
    EXPECT_FALSE(set.Internal().IsEmpty());

    EXPECT_TRUE(set.Internal().DeleteItem(item.ID(), alloc_));
    EXPECT_TRUE(set.Internal().IsEmpty());
    EXPECT_TRUE(set.LocalClaimant().All().empty());
    EXPECT_FALSE(set.Internal().DeleteItem(item.ID(), alloc_));
}

// Decision: a superseded item leaves the set's index with the party.
TEST_F(Sets, ASupersededItemLeavesTheIndex)
{
    auto set = Make();
    const auto old = Read("mine", Type::Affirm, 100, 200, "amy");
    const auto next = Read("mine", Type::Affirm, 50, 250, "amy");
    ASSERT_TRUE(Add(set, "owner", "amy", old));
    ASSERT_TRUE(Add(set, "owner", "amy", next));

    EXPECT_FALSE(set.Internal().DeleteItem(old.ID(), alloc_));
    EXPECT_TRUE(set.Internal().DeleteItem(next.ID(), alloc_));
    EXPECT_TRUE(set.Internal().IsEmpty());
}

TEST_F(Sets, TheLastRegistrationOfAnIdWins)
{
    auto set = Make();
    const auto item = Read("mine", Type::Affirm, 1, 2, "amy");
    ASSERT_TRUE(Add(set, "owner", "amy", item));
    // Reported as held by the remote-claimant section, which has no party.
    set.Internal().Register(
        item.ID(), wot::verification::SectionType::RemoteClaimant);

    EXPECT_FALSE(set.Internal().DeleteItem(item.ID(), alloc_));
    EXPECT_EQ(set.LocalClaimant().All().size(), 1U);
}

TEST_F(Sets, ClearKeepsTheNymAndVersion)
{
    auto set = Make();
    ASSERT_TRUE(
        Add(set, "owner", "amy", Read("mine", Type::Affirm, 1, 2, "amy")));

    set.Internal().clear();

    EXPECT_TRUE(set.Internal().IsEmpty());
    EXPECT_TRUE(set.LocalClaimant().All().empty());
    EXPECT_EQ(set.Version(), 1U);
    EXPECT_EQ(set.Internal().NymID(), Nym("owner"));
}

TEST_F(Sets, ARecordLoadsAsStoredWithEveryIdChecked)
{
    auto set = Make();
    const auto own = Read("mine", Type::Affirm, 1, 2, "amy");
    const auto theirs = Read("theirs", Type::Refute, 1, 2, "owner");
    ASSERT_TRUE(Add(set, "owner", "amy", own));
    ASSERT_TRUE(Add(set, "alice", "owner", theirs));
    auto record = Written(set);
    record.add_repudiated("forgotten");

    auto loaded = Load(record);
    EXPECT_EQ(
        protobuf::to_string(Written(loaded)),
        protobuf::to_string(Written(set)));
    EXPECT_TRUE(loaded.Internal().DeleteItem(theirs.ID(), alloc_));

    // Stored without ids: each id is calculated as it is read.
    auto bare = protobuf::VerificationSet{};
    set.Internal().Serialize(false, bare);
    EXPECT_FALSE(bare.external().identity(0).verification(0).has_id());
    EXPECT_TRUE(Load(bare).Internal().DeleteItem(own.ID(), alloc_));

    auto tampered = record;
    tampered.mutable_external()
        ->mutable_identity(0)
        ->mutable_verification(0)
        ->set_end(3);
    EXPECT_THROW(Load(tampered), std::runtime_error);

    auto old = protobuf::VerificationSet{};
    old.set_version(7);
    const auto empty = Load(old);
    EXPECT_EQ(empty.Version(), 7U);
    EXPECT_EQ(empty.LocalClaimant().Version(), 0U);
    EXPECT_TRUE(empty.Internal().IsEmpty());
}

TEST_F(Sets, MergingRaisesTheVersionAndTakesItems)
{
    auto mine = Make();
    auto theirs = Make();
    const auto item = Read("mine", Type::Affirm, 1, 2, "amy");
    ASSERT_TRUE(Add(theirs, "owner", "amy", item));
    auto record = Written(theirs);
    record.set_version(3);
    const auto higher = Load(record);

    mine.Internal().Merge(higher);
    EXPECT_EQ(mine.Version(), 3U);
    EXPECT_TRUE(mine.Internal().DeleteItem(item.ID(), alloc_));

    mine.Internal().Merge(wot::verification::Data::Null());
    EXPECT_EQ(mine.Version(), 3U);
    mine.Internal().UpdateVersion(1);
    EXPECT_EQ(mine.Version(), 3U);
}

TEST_F(Sets, ACopyOnAnotherResourceIsIndependent)
{
    auto resource = test::CountingResource{};
    auto set = Make();
    const auto item = Read("mine", Type::Affirm, 1, 2, "amy");
    ASSERT_TRUE(Add(set, "owner", "amy", item));

    {
        auto copy = wot::verification::Data{set, &resource};
        EXPECT_GT(resource.live(), 0U);
        EXPECT_TRUE(copy.Internal().DeleteItem(item.ID(), alloc_));
        EXPECT_TRUE(copy.Internal().IsEmpty());
        EXPECT_FALSE(set.Internal().IsEmpty());
    }

    EXPECT_EQ(resource.live(), 0U);
    EXPECT_EQ(resource.mismatched_, 0U);
}

TEST_F(Sets, TheNullSetAnswersEmptyAndRefuses)
{
    auto& blank =
        const_cast<wot::verification::Data&>(wot::verification::Data::Null());
    auto record = protobuf::VerificationSet{};

    EXPECT_TRUE(blank.Internal().IsNull());
    EXPECT_TRUE(blank.Internal().IsEmpty());
    EXPECT_EQ(blank.Version(), 0U);
    EXPECT_TRUE(blank.Internal().NymID().empty());
    EXPECT_TRUE(blank.LocalClaimant().Internal().IsNull());
    EXPECT_TRUE(blank.RemoteClaimant().Internal().IsNull());
    EXPECT_FALSE(
        Add(blank, "owner", "amy", Read("mine", Type::Affirm, 1, 2, "amy")));
    EXPECT_FALSE(blank.Internal().DeleteItem(ID("x"), alloc_));
    blank.Internal().Serialize(true, record);
    EXPECT_EQ(record.ByteSizeLong(), 0U);
}
}  // namespace
}  // namespace lumvex::test::verification
