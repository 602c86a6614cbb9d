#include <gtest/gtest.h>

#include <google/protobuf/descriptor.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "lumvex/protobuf/ActivityEnums.pb.h"
#include "lumvex/protobuf/ConsensusEnums.pb.h"
#include "lumvex/protobuf/Enums.pb.h"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"

namespace lumvex::protobuf::test
{
namespace
{
using Entries =
    std::vector<std::tuple<VersionNumber, VersionNumber, VersionNumber>>;

auto entries(const AllowedVersionTable& table) -> Entries
{
    auto out = Entries{};

    for (const auto& [parent, range] : table) {
        out.emplace_back(parent, range.first, range.second);
    }

    return out;
}
}  // namespace

TEST(AllowedVersions, RangeTablesHoldTheirRows)
{
    struct Case
    {
        const AllowedVersionTable& table_;
        Entries entries_;
    };
    const auto cases = std::vector<Case>{
        {NymAllowedAuthority(),
         {{1, 1, 1},
          {2, 1, 2},
          {3, 1, 3},
          {4, 1, 4},
          {5, 1, 5},
          {6, 1, 6},
          {7, 7, 7}}},
        {CredentialAllowedContactData(),
         {{1, 1, 1},
          {2, 2, 2},
          {3, 3, 3},
          {4, 4, 4},
          {5, 5, 5},
          {6, 6, 6},
          {7, 6, 6}}},
        {ServerContextAllowedIdentifier(), {{3, 1, 1}}},
        {AuthorityAllowedPaymentCode(), {{7, 1, 5}}},
        {RPCCommandAllowedRPCModifyAccount(),
         {{2, 1, 1}, {3, 1, 1}, {4, 1, 1}, {5, 1, 1}, {6, 1, 1}, {7, 1, 1}}},
        {PeerRequestAllowedVerificationOffer(),
         {{1, 0, 0}, {2, 0, 0}, {3, 3, 3}, {4, 4, 4}}},
        {VerificationRequestAllowedClaim(),
         {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 1, 6}}},
        {StorageNymAllowedStorageItemHash(),
         {{1, 1, 1},
          {2, 1, 2},
          {3, 2, 3},
          {4, 2, 4},
          {5, 2, 5},
          {6, 2, 6},
          {7, 2, 7},
          {8, 2, 8},
          {9, 2, 9},
          {10, 2, 9},
          {11, 2, 9}}},
        {StorageItemsAllowedSymmetricKey(), {{6, 1, 2}}},
        // Offers are made at versions 3 and 4 (what a peer request of those
        // versions admits); a notary record of version 2 keeps version 1
        // series lists.
        {VerificationOfferAllowedClaim(), {{1, 1, 6}, {3, 1, 6}, {4, 1, 6}}},
        {VerificationOfferAllowedIdentifier(),
         {{1, 1, 1}, {3, 1, 1}, {4, 1, 1}}},
        {VerificationOfferAllowedVerificationItem(),
         {{1, 1, 1}, {3, 1, 1}, {4, 1, 1}}},
        {StorageNotaryAllowedBlindedSeriesList(), {{1, 1, 1}, {2, 1, 1}}},
    };

    for (const auto& [table, expected] : cases) {
        EXPECT_EQ(entries(table), expected);
    }

    EXPECT_THROW(
        (void)ServerContextAllowedIdentifier().at(1), std::out_of_range);
    EXPECT_THROW(
        (void)ServerContextAllowedPendingCommand().at(2), std::out_of_range);
    EXPECT_EQ(&NymAllowedAuthority(), &NymAllowedAuthority());
    EXPECT_EQ(
        minimum_parent_version(
            CredentialAllowedContactData(), 6, "Credential", "ContactData"),
        6u);
    EXPECT_EQ(
        highest_defined_version(StorageNymAllowedHDAccount(), "StorageNym"),
        11u);
}

TEST(AllowedVersions, EveryRangeTableAdmitsARealChildField)
{
    const auto& pool = *google::protobuf::DescriptorPool::generated_pool();
    // Purse holds no Ciphertext of its own (its keys and envelopes carry
    // theirs); the table is kept for the code that reads it by name.
    constexpr auto without_field = std::string_view{"PurseAllowedCiphertext"};
    auto rows = std::size_t{0};

    ASSERT_EQ(version_table_count_, 220u);

    for (auto i = std::size_t{0}; i < version_table_count_; ++i) {
        const auto& info = describe(static_cast<VersionTable>(i));
        ASSERT_EQ(static_cast<std::size_t>(info.table_), i) << info.name_;
        const auto& table = allowed_versions(info.table_);
        EXPECT_FALSE(table.empty()) << info.name_;

        for (const auto& [parent, range] : table) {
            ++rows;
            EXPECT_GE(parent, 1u) << info.name_;
            EXPECT_LE(range.first, range.second)
                << info.name_ << " row " << parent;
            // 0-0 is the only range that starts at 0.
            EXPECT_EQ(0u == range.first, 0u == range.second)
                << info.name_ << " row " << parent;
        }

        const auto* parent = pool.FindMessageTypeByName(
            "lumvex.protobuf." + std::string{info.parent_});
        ASSERT_NE(parent, nullptr) << info.name_;
        const auto* child = pool.FindMessageTypeByName(
            "lumvex.protobuf." + std::string{info.child_});
        ASSERT_NE(child, nullptr) << info.name_;
        auto fields = 0;

        for (auto f = 0; f < parent->field_count(); ++f) {
            if (parent->field(f)->message_type() == child) { ++fields; }
        }

        if (info.name_ == without_field) {
            EXPECT_EQ(fields, 0) << info.name_;
        } else {
            EXPECT_GE(fields, 1) << info.name_ << ": " << info.parent_
                                 << " has no " << info.child_ << " field";
        }
    }

    EXPECT_EQ(rows, 774u);
}

TEST(AllowedVersions, SetTablesHoldTheirMembers)
{
    const auto& transport = PaymentEventAllowedTransportMethod();
    EXPECT_EQ(
        transport.at({3, PAYMENTEVENTTYPE_EXPIRE}),
        std::set<EventTransportMethod>{EVENTTRANSPORTMETHOD_NONE});
    EXPECT_EQ(
        transport.at({1, PAYMENTEVENTTYPE_CONVEY}),
        (std::set<EventTransportMethod>{
            EVENTTRANSPORTMETHOD_LV, EVENTTRANSPORTMETHOD_OOB}));
    EXPECT_FALSE(transport.contains({1, PAYMENTEVENTTYPE_ABORT}));
    EXPECT_EQ(transport.size(), 5u + 7u + 9u);

    const auto& events = PaymentWorkflowAllowedEventTypes();
    const auto& states = PaymentWorkflowAllowedState();
    EXPECT_FALSE(events.contains({1, PAYMENTWORKFLOWTYPE_OUTGOINGTRANSFER}));
    EXPECT_FALSE(states.contains({1, PAYMENTWORKFLOWTYPE_OUTGOINGTRANSFER}));
    EXPECT_FALSE(states.contains({2, PAYMENTWORKFLOWTYPE_INCOMINGCASH}));
    EXPECT_EQ(events.size(), 4u + 7u + 9u);
    EXPECT_EQ(
        states.at({3, PAYMENTWORKFLOWTYPE_INCOMINGCASH}),
        (std::set<PaymentWorkflowState>{
            PAYMENTWORKFLOWSTATE_CONVEYED, PAYMENTWORKFLOWSTATE_ACCEPTED,
            PAYMENTWORKFLOWSTATE_EXPIRED, PAYMENTWORKFLOWSTATE_REJECTED}));
    EXPECT_EQ(events.at({2, PAYMENTWORKFLOWTYPE_INTERNALTRANSFER}).size(), 6u);

    EXPECT_EQ(
        ServerContextAllowedState().at(3), (std::set<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(
        ServerContextAllowedStatus().at(3), (std::set<int>{1, 2, 3, 4, 5}));
    EXPECT_FALSE(ServerContextAllowedState().contains(2));

    const auto& keys = AsymmetricKeyAllowedAsymmetricKeyType();
    EXPECT_FALSE(keys.at(2).contains(AKEYTYPE_FIPS204));
    EXPECT_TRUE(keys.at(3).contains(AKEYTYPE_CURVE25519));
    EXPECT_EQ(keys.at(3).size(), 6u);
}
}  // namespace lumvex::protobuf::test
