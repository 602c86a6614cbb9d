#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/api/Factory.hpp"
#include "lumvex/base/web_of_trust/Claim.hpp"
#include "lumvex/protobuf/Claim.pb.h"
#include "lumvex/protobuf/ContactItem.pb.h"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/base/IdentifierPrivate.hpp"
#include "lumvex/v2/base/web_of_trust/Claim.internal.hpp"
#include "lumvex/v2/base/web_of_trust/imp/Factory.hpp"
#include "test/Hex.hpp"

namespace lumvex
{
namespace
{
namespace wot = base::web_of_trust;
using Attribute = wot::claim::Attribute;
using Section = wot::claim::SectionType;
using wot::Time;

constexpr auto email_ = static_cast<wot::claim::Type>(28);

auto seconds(std::int64_t s) -> Time
{
    return Time{std::chrono::microseconds{s * 1000000}};
}

auto attributes(const wot::Claim& claim) -> std::vector<Attribute>
{
    auto out = std::vector<Attribute>{};
    claim.ForEachAttribute([&](auto a) { out.emplace_back(a); });

    return out;
}

class Claims : public ::testing::Test
{
protected:
    test::FakeSession session_{};
    const api::Factory& factory_{session_.ContextFactory().Self()};
    const base::identifier::Nym nym_{factory_.NymIDFromHash(
        [] {
            auto out = std::string{};

            for (auto i = 0; i < 32; ++i) { out += static_cast<char>(i); }

            return out;
        }(),
        base::identifier::Algorithm::blake2b256)};
    const wot::Claimant claimant_{std::in_place_index<0>, nym_};

    auto make(
        std::string_view value,
        std::span<const Attribute> attr = {},
        wot::VersionNumber version = 6,
        Time start = seconds(1),
        Time end = seconds(2)) const -> wot::Claim
    {
        return factory_.Claim(
            claimant_, Section::Communication, email_, value, "work", attr,
            start, end, version);
    }
};

// Known answer from claim_id.py beside this test: the record form's bytes,
// their BLAKE2b-256 digest and the identifier's text. The start and end
// times carry microseconds that the record form truncates.
TEST_F(Claims, ClaimIdIsTheHashOfTheRecordForm)
{
    const auto claim = make(
        "alice@example.com", {}, 6,
        seconds(1) + std::chrono::microseconds{999999},
        seconds(2) + std::chrono::microseconds{1});
    auto record = protobuf::Claim{};

    ASSERT_TRUE(claim.Internal().IsValid());
    ASSERT_TRUE(claim.Internal().Serialize(record));
    EXPECT_EQ(
        test::Hex(record.SerializeAsString()),
        "0806122808011220000102030405060708090a0b0c0d0e0f101112131415161718191a"
        "1b1c1d1e1f18032002180422210806181c2211616c696365406578616d706c652e636f"
        "6d280230044204776f726b");
    EXPECT_EQ(
        claim.ID().AsHex(),
        "dde1df4785761a5e0218849482eac694c14cd241b1247fe2b123dcdc471a30a4");
    EXPECT_EQ(
        claim.ID().AsBase58(session_.Self().Crypto()),
        "lv2xkvaPnt7ikkyzgU2LPwm1PmSkw29fStnF7WsL77xuARpChyNHMY2");
    EXPECT_EQ(claim.ID().Type(), base::identifier::Type::generic);
}

// Attributes and the version never enter the id; the content does.
TEST_F(Claims, IdDependsOnContentOnly)
{
    constexpr auto primary = std::array{Attribute::Primary};
    auto a = make("alice@example.com");
    const auto b = make("alice@example.com", primary);
    const auto id = a.ID();

    EXPECT_EQ(a.ID(), b.ID());
    a.Add(Attribute::Local);
    a.SetVersion(3);
    EXPECT_EQ(a.ID(), id);
    EXPECT_EQ(a.Version(), 3U);
    EXPECT_NE(make("bob@example.com").ID(), id);
    EXPECT_NE(make("alice@example.com", {}, 5).ID(), id);
    EXPECT_NE(make("alice@example.com", {}, 6, seconds(7)).ID(), id);
}

// Primary brings Active when added; removing Active takes Primary; a list
// given to the factory is taken as it is.
TEST_F(Claims, AttributeRules)
{
    using List = std::vector<Attribute>;
    constexpr auto given = std::array{Attribute::Primary};
    EXPECT_EQ(attributes(make("x", given)), List{Attribute::Primary});

    auto claim = make("x");
    claim.Add(Attribute::Primary);
    EXPECT_EQ(attributes(claim), (List{Attribute::Active, Attribute::Primary}));
    claim.Remove(Attribute::Primary);
    EXPECT_EQ(attributes(claim), List{Attribute::Active});
    claim.Add(Attribute::Primary);
    claim.Add(Attribute::Local);
    claim.Remove(Attribute::Active);
    EXPECT_EQ(attributes(claim), List{Attribute::Local});
    EXPECT_TRUE(claim.HasAttribute(Attribute::Local));
    EXPECT_FALSE(claim.HasAttribute(Attribute::Primary));
}

TEST_F(Claims, ValidForTimeTreatsZeroAsOpen)
{
    struct Case
    {
        std::int64_t start_;
        std::int64_t end_;
        std::int64_t at_;
        bool valid_;
    };
    for (const auto& c : {
             Case{100, 0, 99, false},
             Case{100, 0, 100, true},
             Case{0, 200, 200, true},
             Case{0, 200, 201, false},
             Case{100, 200, 150, true},
             Case{100, 200, 99, false},
             Case{100, 200, 201, false},
             Case{0, 0, 12345, true},
             Case{100, 200, 0, true},
         }) {
        SCOPED_TRACE(
            std::to_string(c.start_) + " " + std::to_string(c.end_) + " " +
            std::to_string(c.at_));
        const auto claim = make("x", {}, 6, seconds(c.start_), seconds(c.end_));
        EXPECT_EQ(claim.ValidForTime(seconds(c.at_)), c.valid_);
    }

    EXPECT_FALSE(wot::Claim::Null().ValidForTime({}));
}

TEST_F(Claims, CreateModifiedRebuildsTheId)
{
    constexpr auto given = std::array{Attribute::Active};
    auto claim = make("alice@example.com", given);
    const auto same = claim.CreateModified({}, {}, {}, {});

    EXPECT_EQ(same.ID(), claim.ID());
    EXPECT_TRUE(same.CompareExact(claim));

    const auto other = claim.CreateModified("carol@example.com", {}, {}, {});
    EXPECT_NE(other.ID(), claim.ID());
    EXPECT_EQ(other.Value(), "carol@example.com");
    EXPECT_EQ(other.Subtype(), "work");
    EXPECT_TRUE(other.HasAttribute(Attribute::Active));
    EXPECT_EQ(claim.Value(), "alice@example.com");

    claim.SetVersion(5);
    EXPECT_NE(claim.CreateModified({}, {}, {}, {}).ID(), claim.ID());
}

TEST_F(Claims, RecordFormsAndTheirRefusals)
{
    auto record = protobuf::Claim{};
    make("alice@example.com").Internal().Serialize(record);
    record.mutable_item()->add_attribute(protobuf::CITEMATTR_PRIMARY);

    // Read from a Claim record: the record as received is the record form,
    // its attributes are not read.
    const auto read = factory_.Internal().Claim(record, {});
    auto back = protobuf::Claim{};
    EXPECT_TRUE(read.Internal().IsValid());
    EXPECT_TRUE(attributes(read).empty());
    read.Internal().Serialize(back);
    EXPECT_EQ(back.SerializeAsString(), record.SerializeAsString());
    EXPECT_EQ(read.Claimant().index(), 0U);
    EXPECT_EQ(wot::get_identifier(read.Claimant()), nym_);
    EXPECT_EQ(factory_.Claim(record.SerializeAsString()).ID(), read.ID());

    struct Case
    {
        const char* name_;
        protobuf::Claim record_;
        const char* log_;
    };
    auto notary = record;
    factory_.NotaryIDFromRandom().Internal().Serialize(*notary.mutable_nym());
    auto negative = record;
    negative.mutable_item()->set_start(-1);
    for (const auto& c : {
             Case{"notary claimant", notary, "invalid identifier type: notary"},
             Case{"negative start", negative, "negative time"},
         }) {
        SCOPED_TRACE(c.name_);
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        const auto out = factory_.Internal().Claim(c.record_, {});
        const auto log = ::testing::internal::GetCapturedStderr() +
                         ::testing::internal::GetCapturedStdout();
        EXPECT_FALSE(out.Internal().IsValid());
        EXPECT_TRUE(out.ID().empty());
        EXPECT_NE(log.find(c.log_), std::string::npos) << log;
    }
}

TEST_F(Claims, ContactItemFormReadsAttributesAndRefusesNegativeTimes)
{
    auto item = protobuf::ContactItem{};
    item.set_version(6);
    item.set_type(protobuf::CITEMTYPE_EMAIL);
    item.set_value("alice@example.com");
    item.set_subtype("work");
    item.set_start(1);
    item.set_end(2);
    item.add_attribute(protobuf::CITEMATTR_LOCAL);
    item.add_attribute(protobuf::CITEMATTR_ACTIVE);
    factory_.IdentifierFromRandom().Internal().Serialize(*item.mutable_id());

    const auto claim =
        factory_.Internal().Claim(claimant_, Section::Communication, item, {});
    EXPECT_EQ(claim.ID(), make("alice@example.com").ID());
    EXPECT_EQ(
        attributes(claim),
        (std::vector<Attribute>{Attribute::Active, Attribute::Local}));

    item.set_end(-1);
    ::testing::internal::CaptureStderr();
    const auto refused =
        factory_.Internal().Claim(claimant_, Section::Communication, item, {});
    (void)::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(refused.Internal().IsValid());
}

// Serialize(Writer) is the record form with the attributes appended.
TEST_F(Claims, WrittenBytesCarryTheAttributes)
{
    constexpr auto given = std::array{Attribute::Primary, Attribute::Active};
    const auto claim = make("alice@example.com", given);
    auto bytes = std::string{};
    ASSERT_TRUE(claim.Internal().Serialize(util::writer(bytes)));
    auto record = protobuf::Claim{};
    ASSERT_TRUE(record.ParseFromString(bytes));
    ASSERT_EQ(record.item().attribute_size(), 2);
    EXPECT_EQ(record.item().attribute(0), protobuf::CITEMATTR_ACTIVE);
    EXPECT_EQ(record.item().attribute(1), protobuf::CITEMATTR_PRIMARY);
    EXPECT_FALSE(wot::Claim::Null().Internal().Serialize(util::writer(bytes)));
}

TEST_F(Claims, CompareExactAndTheBlankClaim)
{
    constexpr auto given = std::array{Attribute::Active};
    auto a = make("x", given);
    const auto b = make("x", given);
    const auto& blank = wot::Claim::Null();

    EXPECT_TRUE(a.CompareExact(b));
    a.Add(Attribute::Local);
    EXPECT_FALSE(a.CompareExact(b));
    EXPECT_FALSE(a.CompareExact(blank));
    EXPECT_TRUE(blank.CompareExact(wot::Claim{}));
    EXPECT_TRUE(blank.ID().empty());
    EXPECT_EQ(
        wot::get_identifier(blank.Claimant()), base::identifier::Nym::Null());
    EXPECT_EQ(blank.Version(), 0U);
    EXPECT_TRUE(blank.Value().empty());
}

// Copies and moves follow the memory resources.
TEST_F(Claims, HandlesFollowTheirResources)
{
    auto pool = std::pmr::monotonic_buffer_resource{};
    auto claim = make("alice@example.com");
    const auto copy = wot::Claim{claim, &pool};
    EXPECT_EQ(copy.get_allocator().resource(), &pool);
    EXPECT_TRUE(copy.CompareExact(claim));

    auto moved = wot::Claim{std::move(claim), &pool};
    EXPECT_EQ(moved.get_allocator().resource(), &pool);
    EXPECT_EQ(moved.ID(), copy.ID());

    auto target = wot::Claim{};
    target = std::move(moved);
    EXPECT_EQ(target.ID(), copy.ID());
    EXPECT_NE(target.get_allocator().resource(), &pool);

    const auto claimant = wot::copy(claimant_, &pool);
    EXPECT_EQ(claimant.index(), 0U);
    EXPECT_EQ(std::get<0>(claimant).get_allocator().resource(), &pool);
}
}  // namespace
}  // namespace lumvex
