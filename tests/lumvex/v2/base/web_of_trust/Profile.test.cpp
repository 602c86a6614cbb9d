// The profile operations that turn typed values into claim values and back,
// and the object factory's claim forms as a session offers them.

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "FakeSession.hpp"
#include "lumvex/api/Factory.hpp"
#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Factory.hpp"
#include "lumvex/base/web_of_trust/Claim.hpp"
#include "lumvex/base/web_of_trust/claim/Data.hpp"
#include "lumvex/contract/UnitType.hpp"
#include "lumvex/display/Maps.hpp"
#include "lumvex/protobuf/Claim.pb.h"
#include "lumvex/protobuf/ContactItem.pb.h"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/base/web_of_trust/Claim.internal.hpp"
#include "lumvex/v2/base/web_of_trust/imp/Factory.hpp"

namespace lumvex
{
namespace
{
namespace wot = base::web_of_trust;
using Attribute = wot::claim::Attribute;
using Section = wot::claim::SectionType;
using Unit = contract::unittype::UnitType;

class Profiles : public ::testing::Test
{
protected:
    test::FakeSession session_{};
    const api::Session& api_{session_.Self()};
    const api::Factory& factory_{session_.ContextFactory().Self()};
    const wot::Claimant claimant_{
        std::in_place_index<0>, factory_.NymIDFromRandom()};
    wot::claim::Data data_{factory::claim_data(claimant_, 6, {})};
};

TEST_F(Profiles, IdentifiersReadBackFromTheirTextForm)
{
    const auto notary = factory_.NotaryIDFromRandom();
    const auto unit = factory_.UnitIDFromRandom();
    const auto inactive = factory_.UnitIDFromRandom();

    EXPECT_TRUE(data_.PreferredNotary(api_).empty());
    ASSERT_TRUE(data_.AddPreferredNotary(api_, notary, false, false));
    EXPECT_EQ(data_.PreferredNotary(api_), notary);

    ASSERT_TRUE(data_.AddContract(api_, unit, Unit::Btc, false, true));
    ASSERT_TRUE(data_.AddContract(api_, inactive, Unit::Btc, false, false));
    EXPECT_EQ(
        data_.Contracts(api_, Unit::Btc, false),
        (std::set<base::identifier::UnitDefinition>{unit, inactive}));
    EXPECT_EQ(
        data_.Contracts(api_, Unit::Btc, true),
        std::set<base::identifier::UnitDefinition>{unit});
    EXPECT_TRUE(data_.Contracts(api_, Unit::Bch, false).empty());
    EXPECT_TRUE(data_.contains(
        Section::Contract, contract::UnitToClaim(Unit::Btc),
        unit.AsBase58(api_.Crypto())));
}

// A unit without a claim type: no section version admits claim type 0. The
// section made on the way stays, empty, and is written without items.
TEST_F(Profiles, UnitsWithoutClaimTypeAreRefused)
{
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(data_.AddContract(
        api_, factory_.UnitIDFromRandom(), Unit::Error, true, true));
    const auto log = ::testing::internal::GetCapturedStderr();

    EXPECT_NE(log.find("no suitable claim section version"), std::string::npos)
        << log;
    EXPECT_FALSE(data_.get(Section::Contract).IsNull());
    EXPECT_TRUE(data_.get(Section::Contract).All().empty());
    EXPECT_TRUE(data_.BestPaymentCode(api_, Unit::Btc, {}).AsBase58().empty());
}

TEST_F(Profiles, PhoneNumbersAndTheirBest)
{
    EXPECT_TRUE(data_.BestPhoneNumber().empty());
    EXPECT_TRUE(data_.PhoneNumbers(false).empty());
    ASSERT_TRUE(data_.AddPhoneNumber(api_, "+1 555 0100", false, false));
    ASSERT_TRUE(data_.AddPhoneNumber(api_, "+1 555 0101", false, false));

    EXPECT_EQ(data_.BestPhoneNumber(), "+1 555 0100");
    EXPECT_EQ(data_.PhoneNumbers(true), std::set<std::string>{"+1 555 0100"});
    EXPECT_EQ(data_.PhoneNumbers(false).size(), 2U);
}

// Alice's payment code of the published BIP-47 vectors (tests/data/bip47):
// filed in the procedure section under the unit's claim type, read back as
// a payment code.
TEST_F(Profiles, PaymentCodesReadBackAsPaymentCodes)
{
    constexpr auto alice =
        "PM8TJTLJbPRGxSbc8EJi42Wrr6QbNSaSSVJ5Y3E4pbCYiTHUskHg13935Ubb7q8tx9GV"
        "bh2UuRnBc3WSyJHhUrw8KhprKnn9eDznYGieTzFcwQRya4GA";
    auto alloc = util::alloc::Strategy{};
    const auto code = api_.Factory().PaymentCodeFromBase58(alice, alloc);
    ASSERT_EQ(code.AsBase58(), alice);

    auto data = factory::claim_data(claimant_, 1, {});
    ASSERT_TRUE(data.AddPaymentCode(api_, code, Unit::Btc, false, false));
    EXPECT_EQ(data.Version(), 3U);
    EXPECT_EQ(data.get(Section::Procedure).Version(), 3U);
    EXPECT_TRUE(data.contains(
        Section::Procedure, contract::UnitToClaim(Unit::Btc), alice));
    EXPECT_EQ(data.BestPaymentCode(api_, Unit::Btc, {}).AsBase58(), alice);
    EXPECT_TRUE(data.BestPaymentCode(api_, Unit::Bch, {}).AsBase58().empty());
}

// The session's object factory offers the context factory's claim forms.
TEST_F(Profiles, SessionFactoryForwardsTheClaimForms)
{
    constexpr auto attributes = std::array{Attribute::Active};
    const auto& session = api_.Factory();
    const auto email = static_cast<wot::claim::Type>(28);
    const auto from_context = factory_.Claim(
        claimant_, Section::Communication, email, "a@b.c", "", attributes, {},
        {}, 6);
    const auto from_session = session.Claim(
        claimant_, Section::Communication, email, "a@b.c", "", attributes, {},
        {}, 6);

    EXPECT_TRUE(from_session.Internal().IsValid());
    EXPECT_TRUE(from_session.CompareExact(from_context));

    auto record = protobuf::Claim{};
    ASSERT_TRUE(from_context.Internal().Serialize(record));
    EXPECT_EQ(
        session.Claim(record.SerializeAsString()).ID(), from_context.ID());
    EXPECT_EQ(session.Internal().Claim(record, {}).ID(), from_context.ID());

    auto item = protobuf::ContactItem{record.item()};
    EXPECT_EQ(
        session.Internal()
            .Claim(claimant_, Section::Communication, item, {})
            .ID(),
        from_context.ID());

    // Bytes that are not a Claim record give the blank claim.
    ::testing::internal::CaptureStderr();
    const auto garbage = session.Claim("\xff\xff\xff");
    (void)::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(garbage.Internal().IsValid());
}
}  // namespace
}  // namespace lumvex
