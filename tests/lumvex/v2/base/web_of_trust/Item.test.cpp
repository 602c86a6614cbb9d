#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/api/Factory.hpp"
#include "lumvex/base/web_of_trust/Claim.hpp"
#include "lumvex/base/web_of_trust/claim/Item.hpp"
#include "lumvex/protobuf/ContactItem.pb.h"
#include "lumvex/protobuf/Identifier.pb.h"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/base/IdentifierPrivate.hpp"
#include "lumvex/v2/base/web_of_trust/claim/Item.internal.hpp"
#include "lumvex/v2/base/web_of_trust/imp/Factory.hpp"

namespace lumvex
{
namespace
{
namespace wot = base::web_of_trust;
using Attribute = wot::claim::Attribute;
using Section = wot::claim::SectionType;
using wot::Time;

constexpr auto email_ = static_cast<wot::claim::Type>(28);

class ClaimItems : public ::testing::Test
{
protected:
    test::FakeSession session_{};
    const api::Factory& factory_{session_.ContextFactory().Self()};
    const wot::Claimant claimant_{
        std::in_place_index<0>, factory_.NymIDFromRandom()};

    auto make(
        std::string_view value,
        std::vector<Attribute> attr = {},
        std::string_view subtype = {},
        Time start = {},
        Time end = {}) const -> wot::claim::Item
    {
        return factory::claim_item(
            factory_.Claim(
                claimant_, Section::Communication, email_, value, subtype, attr,
                start, end, 6),
            {});
    }
};

TEST_F(ClaimItems, PriorityFollowsValueAndAttributes)
{
    struct Case
    {
        const char* value_;
        std::vector<Attribute> attributes_;
        std::uint64_t priority_;
    };
    for (const auto& c : {
             Case{"", {Attribute::Primary, Attribute::Active}, 0},
             Case{"a", {Attribute::Primary}, 0x80008001},
             Case{"a", {Attribute::Primary, Attribute::Active}, 0x80008001},
             Case{"a", {Attribute::Active}, 0x8001},
             Case{"a", {Attribute::Local}, 1},
             Case{"a", {}, 1},
         }) {
        SCOPED_TRACE(c.value_);
        EXPECT_EQ(
            make(c.value_, c.attributes_).Internal().Priority(), c.priority_);
    }
}

TEST_F(ClaimItems, RecordFormAndItsIdFlag)
{
    const auto item = make(
        "alice@example.com", {Attribute::Active}, "work",
        Time{std::chrono::microseconds{1500000}},
        Time{std::chrono::microseconds{-1500000}});
    auto without = protobuf::ContactItem{};
    auto with = protobuf::ContactItem{};

    ASSERT_TRUE(item.Internal().Serialize(without, false));
    ASSERT_TRUE(item.Internal().Serialize(with, true));
    EXPECT_FALSE(without.has_id());
    ASSERT_TRUE(with.has_id());
    EXPECT_EQ(factory_.Internal().Identifier(with.id()), item.ID());
    EXPECT_EQ(without.version(), 6U);
    EXPECT_EQ(without.type(), protobuf::CITEMTYPE_EMAIL);
    EXPECT_EQ(without.value(), "alice@example.com");
    EXPECT_EQ(without.start(), 1);
    EXPECT_EQ(without.end(), -1);
    // The subtype is kept, so that the claim read back has the same id; an
    // empty subtype is left out.
    ASSERT_TRUE(without.has_subtype());
    EXPECT_EQ(without.subtype(), "work");
    {
        // Times in whole seconds, as the record holds them.
        const auto kept = make(
            "alice@example.com", {Attribute::Active}, "work",
            Time{std::chrono::seconds{1700000000}},
            Time{std::chrono::seconds{1800000000}});
        auto out = protobuf::ContactItem{};
        ASSERT_TRUE(kept.Internal().Serialize(out, false));
        const auto reread = factory::claim_item(
            factory_, out, claimant_, Section::Communication, {});
        EXPECT_EQ(reread.Subtype(), "work");
        EXPECT_EQ(reread.ID(), kept.ID());
    }
    auto plain = protobuf::ContactItem{};
    ASSERT_TRUE(make(
                    "alice@example.com", {Attribute::Active}, "",
                    Time{std::chrono::microseconds{1500000}},
                    Time{std::chrono::microseconds{-1500000}})
                    .Internal()
                    .Serialize(plain, false));
    EXPECT_FALSE(plain.has_subtype());
    auto stripped = without;
    stripped.clear_subtype();
    EXPECT_EQ(plain.SerializeAsString(), stripped.SerializeAsString());

    // Records before version 3 have no subtype field.
    auto old = protobuf::ContactItem{};
    ASSERT_TRUE(factory::claim_item(
                    factory_.Claim(
                        claimant_, Section::Communication, email_,
                        "alice@example.com", "work", {}, {}, {}, 2),
                    {})
                    .Internal()
                    .Serialize(old, false));
    EXPECT_EQ(old.version(), 2U);
    EXPECT_FALSE(old.has_subtype());

    // A commitment gives way to the value; attributes are appended.
    auto filled = protobuf::ContactItem{};
    factory_.IdentifierFromRandom().Internal().Serialize(
        *filled.mutable_commitment());
    filled.add_attribute(protobuf::CITEMATTR_LOCAL);
    ASSERT_TRUE(item.Internal().Serialize(filled, false));
    EXPECT_EQ(filled.data_case(), protobuf::ContactItem::kValue);
    ASSERT_EQ(filled.attribute_size(), 2);
    EXPECT_EQ(filled.attribute(0), protobuf::CITEMATTR_LOCAL);
    EXPECT_EQ(filled.attribute(1), protobuf::CITEMATTR_ACTIVE);

    auto bytes = std::string{};
    ASSERT_TRUE(item.Internal().Serialize(util::writer(bytes), false));
    EXPECT_EQ(bytes, without.SerializeAsString());
}

TEST_F(ClaimItems, NegativeRecordTimesGiveTheBlankClaim)
{
    auto record = protobuf::ContactItem{};
    record.set_version(6);
    record.set_type(protobuf::CITEMTYPE_EMAIL);
    record.set_value("x");
    record.set_start(-1);
    ::testing::internal::CaptureStderr();
    const auto item = factory::claim_item(
        factory_, record, claimant_, Section::Communication, {});
    (void)::testing::internal::GetCapturedStderr();

    EXPECT_FALSE(item.IsNull());
    EXPECT_TRUE(item.ID().empty());
    EXPECT_TRUE(item.Value().empty());
}

TEST_F(ClaimItems, TheBlankItem)
{
    const auto& blank = wot::claim::Item::Null();
    auto record = protobuf::ContactItem{};
    auto bytes = std::string{};
    auto copy = wot::claim::Item{};

    EXPECT_TRUE(blank.IsNull());
    EXPECT_TRUE(blank.ID().empty());
    EXPECT_TRUE(blank.Value().empty());
    EXPECT_TRUE(blank.Subtype().empty());
    EXPECT_EQ(blank.Version(), 0U);
    EXPECT_EQ(blank.Section(), Section::Error);
    EXPECT_FALSE(blank.Internal().Serialize(record, true));
    EXPECT_FALSE(blank.Internal().Serialize(util::writer(bytes), true));
    copy.Add(Attribute::Active);
    EXPECT_FALSE(copy.HasAttribute(Attribute::Active));
    EXPECT_EQ(record.ByteSizeLong(), 0U);
}

TEST_F(ClaimItems, CompareExactAndCopies)
{
    auto a = make("x", {Attribute::Active});
    const auto b = make("x", {Attribute::Active});
    EXPECT_TRUE(a.CompareExact(b));

    auto pool = std::pmr::monotonic_buffer_resource{};
    const auto copy = wot::claim::Item{a, &pool};
    a.Add(Attribute::Local);
    EXPECT_FALSE(a.CompareExact(b));
    // Each copy holds its own claim.
    EXPECT_TRUE(copy.CompareExact(b));

    const auto modified = copy.Internal().CreateModified("y", {}, {}, {}, {});
    EXPECT_EQ(modified->Value(), "y");
    EXPECT_EQ(copy.Value(), "x");
    EXPECT_NE(modified->ID(), copy.ID());
}
}  // namespace
}  // namespace lumvex
