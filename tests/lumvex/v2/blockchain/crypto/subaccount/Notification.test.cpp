// The notification subaccount of one of the nym's payment codes: scan
// progress kept in memory, no elements, shown among payment-code
// subaccounts.

#include <gtest/gtest.h>

#include <string>

#include "lumvex/base/PaymentCode.hpp"
#include "lumvex/blockchain/block/Position.hpp"
#include "lumvex/v2/api/session/Factory.internal.hpp"
#include "lumvex/v2/blockchain/crypto/subaccount/NotificationPrivate.hpp"
#include "tests/lumvex/v2/blockchain/crypto/subaccount/Fixture.hpp"

namespace lumvex::blockchain::crypto::test
{
namespace
{
class NotificationSubaccount : public SubaccountFixture
{
public:
    std::shared_ptr<internal::Subaccount> subaccount_{};
    base::PaymentCode code_{};

    void SetUp() override
    {
        auto alloc = util::alloc::Strategy{};
        code_ = session_.SessionFactory().PaymentCode(
            words_seed(), 0, blockchain::Type::Bitcoin, 3, false, 0, 0, reason_,
            alloc);
        ASSERT_TRUE(code_.IsValid());
        subaccount_ = lumvex::factory::BlockchainNotificationSubaccount(
            api(), parent_,
            internal::Notification::CalculateID(
                api(), Parent::Get().target_, code_),
            code_);
        ASSERT_TRUE(subaccount_->IsValid());
    }
};

TEST_F(NotificationSubaccount, StartsAtTheGenesisBlockOfItsChain)
{
    const auto progress = subaccount_->ScanProgress(Subchain::NotificationV3);
    EXPECT_EQ(progress.height_, 0);
    EXPECT_FALSE(progress.hash_.IsNull());
    EXPECT_EQ(
        subaccount_->AllowedSubchains(),
        std::set<Subchain>{Subchain::NotificationV3});
}

TEST_F(NotificationSubaccount, OtherSubchainsReportNoProgress)
{
    const auto position = block::Position{7, std::string(32, '\x01')};
    subaccount_->SetScanProgress(position, Subchain::NotificationV1);
    ::testing::internal::CaptureStderr();
    const auto progress = subaccount_->ScanProgress(Subchain::NotificationV1);
    const auto logged = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(progress, block::Position{});
    EXPECT_NE(logged.find("Invalid subchain version 1"), std::string::npos)
        << logged;
    // It has a birth date all the same.
    EXPECT_EQ(
        subaccount_->BirthDate(Subchain::NotificationV1),
        subaccount_->BirthDate(Subchain::NotificationV3));
    subaccount_->SetScanProgress(position, Subchain::NotificationV3);
    EXPECT_EQ(subaccount_->ScanProgress(Subchain::NotificationV3), position);
}

TEST_F(NotificationSubaccount, IsShownAmongPaymentCodesAndHoldsNoElements)
{
    EXPECT_EQ(subaccount_->Type(), SubaccountType::Notification);
    EXPECT_EQ(subaccount_->DisplayType(), SubaccountType::PaymentCode);
    EXPECT_EQ(
        std::string{subaccount_->Describe()},
        "Bitcoin payment code notification account " +
            subaccount_->ID().AsBase58(api().Crypto()));
    EXPECT_EQ(
        std::string{subaccount_->SourceDescription()},
        std::string{code_.AsBase58()} + " (local)");
    EXPECT_EQ(subaccount_->AsNotification().LocalPaymentCode(), code_);
    EXPECT_EQ(
        Subaccount{subaccount_}.AsNotification().LocalPaymentCode(), code_);

    try {
        std::ignore = subaccount_->BalanceElement(Subchain::NotificationV3, 0);
        ADD_FAILURE() << "no exception";
    } catch (const std::out_of_range& e) {
        EXPECT_EQ(
            std::string{e.what()},
            "no balance elements present in notification subaccounts");
    }

    const auto tx = blockchain::transaction::Hash{std::string(32, '\x01')};
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(subaccount_->Confirm(Subchain::NotificationV3, 0, tx));
    const auto logged = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(
        logged.find("no balance elements present in notification subaccounts"),
        std::string::npos);
}

TEST_F(NotificationSubaccount, IdIsStablePerCodeAndChain)
{
    const auto again = internal::Notification::CalculateID(
        api(), Parent::Get().target_, code_);
    const auto other = internal::Notification::CalculateID(
        api(), crypto::Target{blockchain::Type::Litecoin}, code_);
    EXPECT_EQ(subaccount_->ID(), again);
    EXPECT_NE(again, other);
}

TEST_F(NotificationSubaccount, ReleasedHandleAnswersAsTheNullSubaccount)
{
    auto handle = Subaccount{subaccount_};
    EXPECT_TRUE(handle.IsValid());
    subaccount_.reset();
    EXPECT_FALSE(handle.IsValid());
    EXPECT_EQ(handle.Type(), SubaccountType::Invalid);
    EXPECT_TRUE(handle.Describe().empty());
    EXPECT_TRUE(handle.ID().empty());
    EXPECT_FALSE(handle.Internal()->IsValid());
    EXPECT_THROW(
        std::ignore = handle.BalanceElement(Subchain::External, 0),
        std::out_of_range);
}
}  // namespace
}  // namespace lumvex::blockchain::crypto::test
