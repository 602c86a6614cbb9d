#include "lumvex/base/activity/Types.hpp"

#include <gtest/gtest.h>

#include <cstdint>

#include "lumvex/protobuf/ActivityEnums.pb.h"

namespace lumvex::base::activity
{
namespace
{
// Each enumeration: its largest dense value, an extra value beyond the run
// (or 0), and values that name no member.
template <typename Ours, typename Record>
auto check(std::uint32_t last, std::uint32_t extra) -> void
{
    for (auto value = 0U; value <= last; ++value) {
        SCOPED_TRACE(value);
        EXPECT_EQ(
            static_cast<std::uint32_t>(translate(static_cast<Ours>(value))),
            value);
        EXPECT_EQ(
            static_cast<std::uint32_t>(
                protobuf::translate(static_cast<Record>(value))),
            value);
    }

    if (0U != extra) {
        EXPECT_EQ(
            static_cast<std::uint32_t>(translate(static_cast<Ours>(extra))),
            extra);
        EXPECT_EQ(
            static_cast<std::uint32_t>(
                protobuf::translate(static_cast<Record>(extra))),
            extra);
    }

    for (const auto value : {last + 1U, last + 2U, 2147483646U, 0xffffffffU}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(static_cast<int>(translate(static_cast<Ours>(value))), 0);
    }

    for (const auto value : {-1, static_cast<int>(last + 1U), 2147483646}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(
            static_cast<std::uint32_t>(
                protobuf::translate(static_cast<Record>(value))),
            0U);
    }
}

TEST(ActivityTypes, SameNumbersBothWaysAndZeroOutside)
{
    check<AccountEventType, protobuf::AccountEventType>(10U, 0U);
    check<AccountType, protobuf::AccountType>(3U, 0U);
    check<BlockchainEventType, protobuf::BlockchainEventType>(2U, 0U);
    check<ContactEventType, protobuf::ContactEventType>(4U, 2147483647U);
    check<PaymentType, protobuf::PaymentType>(6U, 0U);
    check<PaymentWorkflowState, protobuf::PaymentWorkflowState>(10U, 0U);
    check<PaymentWorkflowType, protobuf::PaymentWorkflowType>(9U, 0U);
}

TEST(ActivityTypes, NamedEdges)
{
    EXPECT_EQ(
        translate(ContactEventType::NewContact),
        protobuf::CONTACTEVENTTYPE_NEWCONTACT);
    EXPECT_EQ(
        protobuf::translate(protobuf::CONTACTEVENTTYPE_NEWCONTACT),
        ContactEventType::NewContact);
    EXPECT_EQ(
        translate(static_cast<AccountEventType>(11U)),
        protobuf::ACCOUNTEVENTTYPE_ERROR);
    EXPECT_EQ(
        translate(static_cast<BlockchainEventType>(3U)),
        protobuf::BLOCKCHAINEVENTTYPE_ERROR);
    EXPECT_EQ(
        translate(PaymentType::Blockchain), protobuf::PAYMENTTYPE_BLOCKCHAIN);
}
}  // namespace
}  // namespace lumvex::base::activity
