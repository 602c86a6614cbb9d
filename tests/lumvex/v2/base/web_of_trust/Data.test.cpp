#include <google/protobuf/util/json_util.h>
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/api/Factory.hpp"
#include "lumvex/base/web_of_trust/Claim.hpp"
#include "lumvex/base/web_of_trust/claim/Category.hpp"
#include "lumvex/base/web_of_trust/claim/Data.hpp"
#include "lumvex/base/web_of_trust/claim/Item.hpp"
#include "lumvex/base/web_of_trust/claim/Section.hpp"
#include "lumvex/protobuf/ContactData.pb.h"
#include "lumvex/protobuf/ContactItem.pb.h"
#include "lumvex/protobuf/ContactSection.pb.h"
#include "lumvex/protobuf/Types.hpp"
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

constexpr auto individual_ = static_cast<Type>(1);
constexpr auto organization_ = static_cast<Type>(2);
constexpr auto email_ = static_cast<Type>(28);
constexpr auto btc_ = static_cast<Type>(115);

auto type(int value) -> Type
{
    return static_cast<Type>(value);
}

auto serialize(const wot::claim::Data& data, bool withIDs)
    -> protobuf::ContactData
{
    auto out = protobuf::ContactData{};
    data.Internal().Serialize(withIDs, out);

    return out;
}

auto section_types(const wot::claim::Data& data) -> std::vector<Section>
{
    auto out = std::vector<Section>{};

    for (const auto& section : data.All()) { out.emplace_back(section.Type()); }

    return out;
}

class ClaimData : public ::testing::Test
{
protected:
    test::FakeSession session_{};
    const api::Session& api_{session_.Self()};
    const api::Factory& factory_{session_.ContextFactory().Self()};
    const wot::Claimant claimant_{
        std::in_place_index<0>, factory_.NymIDFromRandom()};

    auto empty(wot::VersionNumber version = 6) const -> wot::claim::Data
    {
        return factory::claim_data(claimant_, version, {});
    }
    // A profile with claims in several sections and categories.
    auto profile() const -> wot::claim::Data
    {
        auto out = empty();
        EXPECT_TRUE(out.SetScope(api_, individual_, "Alice"));
        EXPECT_TRUE(out.SetName(api_, "Alice Liddell", false));
        EXPECT_TRUE(out.AddEmail(api_, "alice@example.com", false, true));
        EXPECT_TRUE(out.AddEmail(api_, "alice@example.org", true, true));
        EXPECT_TRUE(out.AddEmail(api_, "old@example.org", false, false));
        EXPECT_TRUE(out.AddPhoneNumber(api_, "+1 555 0100", false, true));
        EXPECT_TRUE(
            out.AddSocialMediaProfile(api_, "alice", type(45), false, true));
        EXPECT_TRUE(out.AddItem(factory_.Claim(
            claimant_, Section::Procedure, btc_, "PM8TJ...", "", {}, {}, {},
            6)));

        return out;
    }
};

// A record written by the tree is canonical: read back, the tree writes the
// same bytes, with and without claim ids.
TEST_F(ClaimData, CanonicalRecordsReserialiseByteIdentical)
{
    const auto data = profile();

    for (const auto withIDs : {true, false}) {
        SCOPED_TRACE(withIDs);
        const auto record = serialize(data, withIDs);
        const auto read = factory::claim_data(api_, claimant_, record, {});
        EXPECT_EQ(
            serialize(read, withIDs).SerializeAsString(),
            record.SerializeAsString());
        EXPECT_TRUE(read == data);
        EXPECT_EQ(read.Version(), data.Version());
    }

    // Versions come from the record, not from what the content needs.
    auto record = serialize(data, false);
    record.set_version(6);
    record.mutable_section(0)->set_version(6);
    const auto read = factory::claim_data(api_, claimant_, record, {});
    EXPECT_EQ(
        serialize(read, false).SerializeAsString(), record.SerializeAsString());
}

TEST_F(ClaimData, PrintParsedAsJsonEqualsTheRecord)
{
    const auto data = profile();
    const auto text = data.Print();
    auto parsed = protobuf::ContactData{};

    ASSERT_FALSE(text.empty());
    ASSERT_TRUE(google::protobuf::util::JsonStringToMessage(text, &parsed).ok())
        << text;
    EXPECT_EQ(
        parsed.SerializeAsString(), serialize(data, false).SerializeAsString());
    EXPECT_EQ(text.find("\"id\""), std::string::npos);

    auto blank = protobuf::ContactData{};
    ASSERT_TRUE(google::protobuf::util::JsonStringToMessage(
                    wot::claim::Data::Null().Print(), &blank)
                    .ok());
    EXPECT_EQ(blank.ByteSizeLong(), 0U);
}

// A profile claim is also filed in the communication and then the
// identifier section when they admit its type; other claims once.
TEST_F(ClaimData, RelatedSections)
{
    struct Case
    {
        int type_;
        std::vector<Section> sections_;
    };
    for (const auto& c : {
             Case{
                 45,
                 {Section::Identifier, Section::Communication,
                  Section::Profile}},
             Case{39, {Section::Communication, Section::Profile}},
             Case{55, {Section::Identifier, Section::Profile}},
             Case{43, {Section::Profile}},
         }) {
        SCOPED_TRACE(c.type_);
        auto data = empty();
        ASSERT_TRUE(data.AddSocialMediaProfile(
            api_, "handle", type(c.type_), false, false));
        EXPECT_EQ(section_types(data), c.sections_);

        for (const auto section : c.sections_) {
            const auto& category = data.get(section, type(c.type_));
            ASSERT_EQ(category.All().size(), 1U);
            EXPECT_EQ(category.All()[0].Section(), section);
            EXPECT_TRUE(category.Primary().HasAttribute(Attribute::Active));
        }

        EXPECT_EQ(data.BestSocialMediaProfile(type(c.type_)), "handle");
        EXPECT_EQ(
            data.SocialMediaProfiles(type(c.type_), true),
            std::set<std::string>{"handle"});

        // An item added whole goes to the related sections too.
        auto whole = empty();
        ASSERT_TRUE(whole.AddItem(factory_.Claim(
            claimant_, Section::Profile, type(c.type_), "handle", "", {}, {},
            {}, 6)));
        EXPECT_EQ(section_types(whole), c.sections_);
    }

    auto data = empty();
    ASSERT_TRUE(data.AddEmail(api_, "alice@example.com", false, false));
    EXPECT_EQ(
        section_types(data), std::vector<Section>{Section::Communication});
    EXPECT_EQ(wot::claim::Data::AllowedSocialMediaProfileTypes().size(), 22U);
}

TEST_F(ClaimData, ScopeRules)
{
    auto data = empty();
    EXPECT_EQ(data.Scope(), type(180));
    EXPECT_TRUE(data.Name().empty());

    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(data.SetName(api_, "Alice", true));
    auto log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("scope not set"), std::string::npos) << log;
    EXPECT_TRUE(data.All().empty());

    ASSERT_TRUE(data.SetScope(api_, individual_, "Alice"));
    ASSERT_TRUE(data.SetScope(api_, individual_, "Al"));
    EXPECT_EQ(data.Scope(), individual_);
    const auto& names = data.get(Section::Scope, individual_);
    EXPECT_EQ(names.All().size(), 2U);
    EXPECT_EQ(data.Name(), "Al");
    EXPECT_EQ(names.Primary().Value(), "Al");

    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(data.SetScope(api_, organization_, "Acme"));
    log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(
        log.find("requested scope Organization conflicts with existing scope "
                 "Individual"),
        std::string::npos)
        << log;

    auto& scope = data.Internal().GetOrCreate(Section::Scope);
    try {
        scope.Internal().GetOrCreate(data.Internal(), organization_);
        ADD_FAILURE() << "a second scope category";
    } catch (const std::out_of_range& e) {
        EXPECT_EQ(
            std::string{e.what()},
            "maximum number of categories (1) already reached for section "
            "Scope");
    }
    EXPECT_FALSE(
        scope.Internal().GetOrCreate(data.Internal(), individual_).IsNull());

    // A name added later is not primary unless asked.
    ASSERT_TRUE(data.SetName(api_, "Alice L.", false));
    EXPECT_EQ(data.Name(), "Al");
    ASSERT_TRUE(data.SetName(api_, "A. Liddell", true));
    EXPECT_EQ(data.Name(), "A. Liddell");
}

TEST_F(ClaimData, PrimaryAndActiveRules)
{
    auto data = empty();
    ASSERT_TRUE(data.AddEmail(api_, "first@example.com", false, false));
    ASSERT_TRUE(data.AddEmail(api_, "second@example.com", false, false));
    ASSERT_TRUE(data.AddEmail(api_, "third@example.com", false, true));
    const auto& category = data.get(Section::Communication, email_);

    EXPECT_EQ(category.Primary().Value(), "first@example.com");
    EXPECT_TRUE(category.Primary().HasAttribute(Attribute::Active));
    EXPECT_EQ(data.BestEmail(), "first@example.com");
    EXPECT_EQ(
        data.EmailAddresses(true),
        (std::set<std::string>{"first@example.com", "third@example.com"}));
    EXPECT_EQ(data.EmailAddresses(false).size(), 3U);

    // A new primary strips the old one of Primary but not of Active.
    ASSERT_TRUE(data.AddEmail(api_, "fourth@example.com", true, false));
    const auto old = category.get(category.Internal().PrimaryID());
    EXPECT_EQ(category.Primary().Value(), "fourth@example.com");
    EXPECT_TRUE(category.Primary().HasAttribute(Attribute::Active));

    auto primaries = 0;
    for (const auto& item : category.All()) {
        if (item.HasAttribute(Attribute::Primary)) { ++primaries; }
    }
    EXPECT_EQ(primaries, 1);

    // Erasing the primary item leaves no best item until a new primary.
    const auto id = wot::ClaimID{category.Primary().ID()};
    ASSERT_TRUE(data.Erase(id));
    EXPECT_TRUE(category.Primary().IsNull());
    EXPECT_TRUE(category.Best().IsNull());
    EXPECT_TRUE(category.Internal().NeedPrimary());
    EXPECT_EQ(category.Internal().PrimaryID(), id);
    EXPECT_FALSE(data.Internal().contains(id));
    EXPECT_TRUE(
        data.contains(Section::Communication, email_, "first@example.com"));
    EXPECT_FALSE(
        data.contains(Section::Communication, email_, "First@example.com"));
}

TEST_F(ClaimData, BestWithoutPrimaryIsTheFirstActiveItem)
{
    auto data = empty();
    auto& section = data.Internal().GetOrCreate(Section::Communication);
    auto& category = section.Internal().GetOrCreate(data.Internal(), email_);
    auto items = std::vector<wot::claim::Item>{};

    for (const auto* value : {"a", "b", "c"}) {
        items.emplace_back(factory::claim_item(
            factory_.Claim(
                claimant_, Section::Communication, email_, value, "", {}, {},
                {}, 6),
            {}));
    }

    items[1].Add(Attribute::Active);
    items[2].Add(Attribute::Active);

    for (const auto& item : items) {
        category.Internal().AddItem(data.Internal(), section.Internal(), item);
    }

    // Items are ordered by id; the best is the first active one in that
    // order.
    const auto all = category.All();
    ASSERT_EQ(all.size(), 3U);
    EXPECT_TRUE(all[0].ID() < all[1].ID());
    EXPECT_TRUE(all[1].ID() < all[2].ID());
    const auto* expected = &all[0];

    for (const auto& item : all) {
        if (item.HasAttribute(Attribute::Active)) {
            expected = &item;
            break;
        }
    }

    EXPECT_EQ(category.Best().ID(), expected->ID());
    EXPECT_TRUE(category.Primary().IsNull());

    // An item of another type or section is refused, changing nothing.
    auto other = factory::claim_item(
        factory_.Claim(
            claimant_, Section::Profile, email_, "x", "", {}, {}, {}, 6),
        {});
    EXPECT_THROW(
        category.Internal().AddItem(data.Internal(), section.Internal(), other),
        std::invalid_argument);
    EXPECT_EQ(category.All().size(), 3U);
}

TEST_F(ClaimData, VersionsRiseToAdmitTheirContent)
{
    auto data = empty(1);
    ASSERT_TRUE(data.AddEmail(api_, "alice@example.com", false, false));
    EXPECT_EQ(data.Version(), 1U);
    EXPECT_EQ(data.get(Section::Communication).Version(), 1U);

    ASSERT_TRUE(data.AddItem(factory_.Claim(
        claimant_, Section::Procedure, btc_, "code", "", {}, {}, {}, 1)));
    EXPECT_EQ(data.Version(), 3U);
    EXPECT_EQ(data.get(Section::Procedure).Version(), 3U);

    // No claim type 0 in any section version: the section stays, empty.
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(data.AddItem(factory_.Claim(
        claimant_, Section::Contract, type(0), "x", "", {}, {}, {}, 1)));
    (void)::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(data.get(Section::Contract).All().empty());
}

TEST_F(ClaimData, MergeEraseAndEquality)
{
    auto a = empty(3);
    ASSERT_TRUE(a.AddEmail(api_, "a@example.com", false, true));
    auto b = empty(6);
    ASSERT_TRUE(b.AddEmail(api_, "b@example.com", false, true));
    ASSERT_TRUE(b.AddPhoneNumber(api_, "+1 555 0100", false, true));

    ASSERT_TRUE(a.Merge(b));
    EXPECT_EQ(a.Version(), 6U);
    EXPECT_EQ(a.EmailAddresses(false).size(), 2U);
    EXPECT_EQ(a.BestPhoneNumber(), "+1 555 0100");
    EXPECT_EQ(
        wot::get_identifier(a.Internal().Claimant()),
        wot::get_identifier(claimant_));

    // Merged items are indexed: each can be found and erased by id.
    const auto& phones = a.get(Section::Communication, type(27));
    const auto id = wot::ClaimID{phones.All()[0].ID()};
    EXPECT_FALSE(a.Internal().get(id).IsNull());
    ASSERT_TRUE(a.Erase(id));
    EXPECT_TRUE(a.get(Section::Communication, type(27)).IsNull());
    EXPECT_FALSE(a.get(Section::Communication).IsNull());
    EXPECT_TRUE(a.Erase(id));

    // Erasing the last claim of a section removes the section.
    auto c = empty();
    ASSERT_TRUE(c.AddEmail(api_, "c@example.com", false, true));
    const auto last =
        wot::ClaimID{c.get(Section::Communication, email_).All()[0].ID()};
    ASSERT_TRUE(c.Erase(last));
    EXPECT_TRUE(c.All().empty());
    EXPECT_EQ(serialize(c, true).section_size(), 0);

    // Equal content, other claimant: not equal; copies are equal.
    auto other = factory::claim_data(
        wot::Claimant{std::in_place_index<0>, factory_.NymIDFromRandom()}, 6,
        {});
    ASSERT_TRUE(other.AddEmail(api_, "b@example.com", false, true));
    EXPECT_FALSE(other == b);
    auto pool = std::pmr::monotonic_buffer_resource{};
    const auto copy = wot::claim::Data{b, &pool};
    EXPECT_TRUE(copy == b);
    EXPECT_EQ(
        serialize(copy, true).SerializeAsString(),
        serialize(b, true).SerializeAsString());
}

TEST_F(ClaimData, TheBlankTree)
{
    const auto& blank = wot::claim::Data::Null();
    auto copy = wot::claim::Data{};

    EXPECT_TRUE(blank.Internal().IsNull());
    EXPECT_FALSE(blank == copy);
    EXPECT_FALSE(blank == blank);
    EXPECT_TRUE(blank.All().empty());
    EXPECT_EQ(blank.Version(), 0U);
    EXPECT_TRUE(blank.get(Section::Scope).IsNull());
    EXPECT_TRUE(blank.get(Section::Scope, individual_).IsNull());
    EXPECT_TRUE(copy.Internal().GetOrCreate(Section::Scope).IsNull());
    EXPECT_EQ(
        wot::get_identifier(blank.Internal().Claimant()),
        base::identifier::Nym::Null());
    // Nothing is added: an item is ignored, a loose value is refused (no
    // section version 0 admits an item).
    EXPECT_TRUE(copy.AddItem(factory_.Claim(
        claimant_, Section::Communication, email_, "x", "", {}, {}, {}, 6)));
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(copy.AddEmail(api_, "x", true, true));
    (void)::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(copy.All().empty());
    EXPECT_EQ(blank.Scope(), type(180));
    EXPECT_TRUE(blank.BestEmail().empty());
    EXPECT_TRUE(blank.EmailAddresses(false).empty());
    EXPECT_FALSE(wot::claim::Section::Null() == wot::claim::Section::Null());
    EXPECT_FALSE(wot::claim::Category::Null() == wot::claim::Category::Null());
}
}  // namespace
}  // namespace lumvex
