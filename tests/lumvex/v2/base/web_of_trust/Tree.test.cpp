// Categories and sections below the claim data: merging, erasing,
// re-indexing and the blank section, driven through their internal
// interfaces as the claim data drives them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/api/Factory.hpp"
#include "lumvex/api/session/Factory.hpp"
#include "lumvex/base/web_of_trust/Claim.hpp"
#include "lumvex/base/web_of_trust/claim/Category.hpp"
#include "lumvex/base/web_of_trust/claim/Data.hpp"
#include "lumvex/base/web_of_trust/claim/Item.hpp"
#include "lumvex/base/web_of_trust/claim/Section.hpp"
#include "lumvex/protobuf/ContactItem.pb.h"
#include "lumvex/protobuf/ContactSection.pb.h"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/base/web_of_trust/claim/Category.internal.hpp"
#include "lumvex/v2/base/web_of_trust/claim/Data.internal.hpp"
#include "lumvex/v2/base/web_of_trust/claim/Item.internal.hpp"
#include "lumvex/v2/base/web_of_trust/claim/Section.internal.hpp"
#include "lumvex/v2/base/web_of_trust/imp/Factory.hpp"

namespace lumvex
{
namespace
{
namespace wot = base::web_of_trust;
using Attribute = wot::claim::Attribute;
using Section = wot::claim::SectionType;
using Type = wot::claim::Type;

constexpr auto email_ = static_cast<Type>(28);
constexpr auto phone_ = static_cast<Type>(27);

class ClaimTree : public ::testing::Test
{
protected:
    test::FakeSession session_{};
    const api::Factory& factory_{session_.ContextFactory().Self()};
    const wot::Claimant claimant_{
        std::in_place_index<0>, factory_.NymIDFromRandom()};
    wot::claim::Data data_{factory::claim_data(claimant_, 6, {})};
    wot::claim::Section section_{
        factory::claim_section(claimant_, Section::Communication, 6, {})};

    auto item(
        std::string_view value,
        std::vector<Attribute> attributes = {},
        Type type = email_) const -> wot::claim::Item
    {
        return factory::claim_item(
            factory_.Claim(
                claimant_, Section::Communication, type, value, "", attributes,
                {}, {}, 6),
            {});
    }
    auto category(std::vector<wot::claim::Item> items) -> wot::claim::Category
    {
        auto out = factory::claim_category(
            claimant_, Section::Communication, email_, {});

        for (auto& i : items) {
            out.Internal().AddItem(data_.Internal(), section_.Internal(), i);
        }

        return out;
    }
    static auto primaries(const wot::claim::Category& c) -> int
    {
        auto out = 0;

        for (const auto& i : c.All()) {
            if (i.HasAttribute(Attribute::Primary)) { ++out; }
        }

        return out;
    }
};

TEST_F(ClaimTree, MergingCategoriesKeepsOnePrimaryAtMost)
{
    // Neither side has a primary id: no item keeps the attribute.
    auto a = category({item("a")});
    auto b =
        factory::claim_category(claimant_, Section::Communication, email_, {});
    auto marked = item("b", {Attribute::Primary});
    b.Internal().AddItem(data_.Internal(), section_.Internal(), marked);
    auto c = category({item("c", {Attribute::Active})});
    auto d = category({item("d", {Attribute::Active})});
    c.Internal().Merge(data_.Internal(), section_.Internal(), d);
    EXPECT_EQ(c.All().size(), 2U);
    EXPECT_EQ(primaries(c), 0);
    EXPECT_TRUE(c.Internal().PrimaryID().empty());

    // A side without a primary id adopts the other's.
    a.Internal().Merge(data_.Internal(), section_.Internal(), b);
    EXPECT_EQ(a.Primary().Value(), "b");
    EXPECT_EQ(primaries(a), 1);

    // A side with a primary id keeps it and strips the merged items.
    auto e = category({item("e", {Attribute::Primary})});
    e.Internal().Merge(data_.Internal(), section_.Internal(), b);
    EXPECT_EQ(e.Primary().Value(), "e");
    EXPECT_EQ(primaries(e), 1);
    EXPECT_TRUE(e.get(b.Primary().ID()).HasAttribute(Attribute::Active));

    // Equal content, equal primary and attributes: equal categories.
    const auto copy = wot::claim::Category{e};
    EXPECT_TRUE(copy == e);
    EXPECT_FALSE(copy == a);
}

TEST_F(ClaimTree, AddingAPresentIdKeepsThePresentItem)
{
    auto c = category({item("a", {Attribute::Active})});
    const auto again = item("a", {Attribute::Local});
    c.Internal().AddItem(data_.Internal(), section_.Internal(), again);

    ASSERT_EQ(c.All().size(), 1U);
    EXPECT_FALSE(c.All()[0].HasAttribute(Attribute::Local));

    // AddPrimary of a present id names it primary; its attributes stay.
    c.Internal().AddPrimary(data_.Internal(), section_.Internal(), again);
    EXPECT_EQ(c.Internal().PrimaryID(), again.ID());
    EXPECT_FALSE(c.All()[0].HasAttribute(Attribute::Primary));
}

TEST_F(ClaimTree, SectionsIndexEraseAndMerge)
{
    auto& data = data_.Internal();
    auto& s = section_.Internal();
    const auto a = item("a");
    const auto p = item("+1", {}, phone_);
    s.AddItem(data, a);
    s.AddItem(data, p);

    EXPECT_TRUE(s.contains(a.ID()));
    EXPECT_TRUE(data.contains(a.ID()));
    EXPECT_EQ(s.get(p.ID()).Value(), "+1");
    EXPECT_EQ(section_.All().size(), 2U);
    EXPECT_EQ(section_.All()[0].Type(), phone_);

    // Unknown ids change nothing; unregistering one still reaches the data.
    s.Erase(data, item("zzz").ID());
    EXPECT_EQ(section_.All().size(), 2U);
    data.Register(item("zzz").ID(), Section::Communication);
    s.Unregister(data, item("zzz").ID());
    EXPECT_FALSE(data.contains(item("zzz").ID()));

    // The last item of a category takes the category with it.
    s.Erase(data, p.ID());
    EXPECT_EQ(section_.All().size(), 1U);
    EXPECT_FALSE(data.contains(p.ID()));

    // A merge keeps the higher version, merges a present type and takes a
    // new type whole.
    auto other =
        factory::claim_section(claimant_, Section::Communication, 6, {});
    auto blank = wot::claim::Data{};
    other.Internal().AddItem(blank.Internal(), item("b"));
    other.Internal().AddItem(blank.Internal(), item("+2", {}, phone_));
    s.Merge(data, other);
    EXPECT_EQ(section_.Version(), 6U);
    EXPECT_EQ(section_.get(email_).All().size(), 2U);
    EXPECT_EQ(section_.get(phone_).All().size(), 1U);
    EXPECT_FALSE(s.get(item("+2", {}, phone_).ID()).IsNull());

    // Version changes only upward, and only then reaches the data.
    auto low = factory::claim_data(claimant_, 1, {});
    auto raised =
        factory::claim_section(claimant_, Section::Communication, 1, {});
    raised.Internal().UpdateVersion(low.Internal(), 4);
    EXPECT_EQ(raised.Version(), 4U);
    EXPECT_EQ(low.Version(), 4U);
    raised.Internal().UpdateVersion(low.Internal(), 2);
    EXPECT_EQ(raised.Version(), 4U);
}

TEST_F(ClaimTree, SerialisingIntoAnotherSectionIsRefused)
{
    auto c = category({item("a")});
    auto record = protobuf::ContactSection{};
    record.set_name(protobuf::CONTACTSECTION_PROFILE);

    try {
        c.Internal().Serialize(true, record);
        ADD_FAILURE() << "serialised into another section";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(
            std::string{e.what()},
            "wrong section type in output object: Profile, expected: "
            "Communication");
    }

    EXPECT_EQ(record.item_size(), 0);

    // A section without categories still writes its version and name.
    auto empty = factory::claim_section(claimant_, Section::Profile, 5, {});
    auto written = protobuf::ContactSection{};
    empty.Internal().Serialize(false, written);
    EXPECT_EQ(written.version(), 5U);
    EXPECT_EQ(written.name(), protobuf::CONTACTSECTION_PROFILE);
}

TEST_F(ClaimTree, TheBlankSectionAndCategory)
{
    const auto& blank = wot::claim::Section::Null();
    auto& data = data_.Internal();
    auto mutable_blank = wot::claim::Section{};

    EXPECT_TRUE(blank.IsNull());
    EXPECT_TRUE(blank.All().empty());
    EXPECT_EQ(blank.Type(), Section::Error);
    EXPECT_EQ(blank.Version(), 0U);
    EXPECT_TRUE(blank.get(email_).IsNull());
    EXPECT_TRUE(blank.get(item("a").ID()).IsNull());
    EXPECT_TRUE(mutable_blank.Internal().GetOrCreate(data, email_).IsNull());
    mutable_blank.Internal().AddItem(data, item("a"));
    EXPECT_TRUE(mutable_blank.All().empty());
    EXPECT_FALSE(data.contains(item("a").ID()));

    const auto& none = wot::claim::Category::Null();
    EXPECT_TRUE(none.IsNull());
    EXPECT_TRUE(none.Best().IsNull());
    EXPECT_TRUE(none.Internal().NeedPrimary());
    EXPECT_TRUE(none.Internal().ReadBest().empty());
    EXPECT_TRUE(none.Internal().ReadAll(false).empty());
}
}  // namespace
}  // namespace lumvex
