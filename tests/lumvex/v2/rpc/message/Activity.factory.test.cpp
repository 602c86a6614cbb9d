#include "lumvex/v2/rpc/message/Activity.factory.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>

#include "lumvex/protobuf/AccountData.pb.h"
#include "lumvex/protobuf/AccountEvent.pb.h"
#include "lumvex/protobuf/BlockchainEvent.pb.h"
#include "lumvex/protobuf/ContactEvent.pb.h"
#include "lumvex/rpc/message/request/ListNyms.hpp"
#include "lumvex/v2/base/activity/AccountData.internal.hpp"
#include "lumvex/v2/base/activity/AccountEvent.internal.hpp"
#include "lumvex/v2/base/activity/BlockchainEvent.internal.hpp"
#include "lumvex/v2/base/activity/ContactEvent.internal.hpp"
#include "lumvex/v2/protobuf/syntax/Output.hpp"
#include "test/CountingResource.hpp"

namespace lumvex::base::activity
{
namespace
{
using namespace std::literals;

constexpr auto account_ = "lv2Account000000000000000000000000000000A"sv;
constexpr auto contact_ = "lv2Contact000000000000000000000000000000C"sv;
constexpr auto unit_ = "lv2Unit000000000000000000000000000000000U"sv;
constexpr auto nym_ = "lv2Nym0000000000000000000000000000000000N"sv;
constexpr auto uuid_ = "lv2Uuid000000000000000000000000000000000U"sv;
constexpr auto workflow_ = "lv2Workflow00000000000000000000000000000W"sv;

auto at(std::chrono::microseconds since) -> util::Time
{
    return util::Time{since};
}

auto account_event(util::alloc::Strategy& alloc, util::Time time = at(2s))
    -> AccountEvent
{
    return factory::ActivityAccountEvent(
        2U, account_, AccountEventType::IncomingBlockchain, contact_, workflow_,
        "1.50"sv, "0.25"sv, Amount{150}, Amount{25}, time, "memo"sv, uuid_,
        PaymentWorkflowState::Completed, alloc);
}

template <typename Handle, typename Record>
auto record(const Handle& in) -> Record
{
    auto out = Record{};
    EXPECT_TRUE(in.Internal().Serialize(out));

    return out;
}

TEST(ActivityRecords, AccountDataRoundTrips)
{
    auto alloc = util::alloc::Strategy{};
    const auto data = factory::ActivityAccountData(
        2U, account_, "savings"sv, unit_, nym_, nym_, "1.00"sv, "2.00"sv,
        Amount{100}, Amount{200}, AccountType::Blockchain, alloc);
    const auto out = record<AccountData, protobuf::AccountData>(data);

    EXPECT_EQ(out.balanceformatted(), "1.00");
    EXPECT_EQ(out.pendingbalanceformatted(), "2.00");
    EXPECT_EQ(out.label(), "savings");

    const auto back = factory::ActivityAccountData(out, alloc);
    const auto& imp = back.Internal();

    EXPECT_EQ(imp.Version(), 2U);
    EXPECT_EQ(imp.ID(), account_);
    EXPECT_EQ(imp.ConfirmedBalanceStr(), "1.00");
    EXPECT_EQ(imp.PendingBalanceStr(), "2.00");
    EXPECT_EQ(imp.ConfirmedBalance(), Amount{100});
    EXPECT_EQ(imp.PendingBalance(), Amount{200});
    EXPECT_EQ(imp.Type(), AccountType::Blockchain);
    EXPECT_EQ(back.ID(), account_);
    EXPECT_EQ(back.Unit(), unit_);
    EXPECT_EQ(
        (record<AccountData, protobuf::AccountData>(back).SerializeAsString()),
        out.SerializeAsString());
}

TEST(ActivityRecords, AccountEventRoundTripsAndWritesWholeSeconds)
{
    auto alloc = util::alloc::Strategy{};
    const auto event = account_event(alloc, at(1900ms));
    const auto out = record<AccountEvent, protobuf::AccountEvent>(event);

    EXPECT_EQ(out.timestamp(), 1);

    const auto back = factory::ActivityAccountEvent(out, alloc);
    const auto& imp = back.Internal();

    EXPECT_EQ(back.Version(), 2U);
    EXPECT_EQ(imp.AccountID(), account_);
    EXPECT_EQ(imp.ContactID(), contact_);
    EXPECT_EQ(imp.ConfirmedAmount(), Amount{150});
    EXPECT_EQ(imp.PendingAmount(), Amount{25});
    EXPECT_EQ(imp.ConfirmedAmountStr(), "1.50");
    EXPECT_EQ(imp.Timestamp(), at(1s));
    EXPECT_EQ(imp.UUID(), uuid_);
    EXPECT_EQ(imp.State(), PaymentWorkflowState::Completed);
    EXPECT_EQ(internal::AccountEvent::LVXEventVersion(), 2U);

    const auto before = account_event(alloc, at(-1900ms));
    EXPECT_EQ(
        (record<AccountEvent, protobuf::AccountEvent>(before).timestamp()), -1);
}

TEST(ActivityRecords, NegativeTimeStampsGiveBlanks)
{
    auto alloc = util::alloc::Strategy{};
    auto account =
        record<AccountEvent, protobuf::AccountEvent>(account_event(alloc));
    account.set_timestamp(-1);

    {
        auto output = protobuf::test::Output{};
        const auto event = factory::ActivityAccountEvent(account, alloc);
        EXPECT_EQ(event.Internal().Version(), 0U);
        EXPECT_FALSE(output.Text().empty());
    }

    auto contact = protobuf::ContactEvent{};
    contact.set_version(1U);
    contact.set_id(std::string{contact_});
    contact.set_type(protobuf::CONTACTEVENTTYPE_INCOMINGMESSAGE);
    contact.set_timestamp(-1);
    contact.set_message("hi");
    const auto event = factory::ActivityContactEvent(contact, alloc);
    EXPECT_EQ(event.Internal().Version(), 0U);
    EXPECT_EQ(event.Internal().ContactID(), "");
}

TEST(ActivityRecords, ContactEventsWriteWhatTheirKindCarries)
{
    auto alloc = util::alloc::Strategy{};
    const auto payment = factory::ActivityContactEvent(
        2U, contact_, ContactEventType::IncomingPayment, account_, at(5s),
        "x"sv, account_event(alloc), alloc);
    const auto p = record<ContactEvent, protobuf::ContactEvent>(payment);

    EXPECT_EQ(p.id(), contact_);
    EXPECT_EQ(p.account(), account_);
    EXPECT_TRUE(p.has_accountevent());
    EXPECT_FALSE(p.has_timestamp());
    EXPECT_FALSE(p.has_message());

    const auto back = factory::ActivityContactEvent(p, alloc);
    EXPECT_EQ(back.Internal().ContactID(), contact_);
    EXPECT_EQ(back.Internal().AccountID(), account_);
    EXPECT_EQ(back.Internal().Timestamp(), util::Time{});
    EXPECT_EQ(back.Internal().AccountEvent().Internal().UUID(), uuid_);

    const auto message =
        factory::ActivityNewMessage(contact_, false, at(7s), "hello"sv, alloc);
    const auto m = record<ContactEvent, protobuf::ContactEvent>(message);
    EXPECT_EQ(message.Internal().Version(), 1U);
    EXPECT_EQ(message.Internal().Type(), ContactEventType::OutgoingMessage);
    EXPECT_EQ(m.timestamp(), 7);
    EXPECT_EQ(m.message(), "hello");
    EXPECT_FALSE(m.has_account());
    EXPECT_FALSE(m.has_accountevent());
    const auto again = factory::ActivityContactEvent(m, alloc);
    EXPECT_EQ(again.Internal().Timestamp(), at(7s));
    EXPECT_EQ(again.Internal().Message(), "hello");

    // A payment event with a blank account event does not serialise.
    const auto blank = factory::ActivityContactEvent(
        2U, contact_, ContactEventType::OutgoingPayment, account_, at(5s), ""sv,
        AccountEvent{}, alloc);
    auto out = protobuf::ContactEvent{};
    EXPECT_FALSE(blank.Internal().Serialize(out));

    // The contact event's check covers its account event: a bad embedded
    // event refuses the whole record.
    auto bad = p;
    bad.mutable_accountevent()->set_uuid("short");
    const auto refused = factory::ActivityContactEvent(bad, alloc);
    EXPECT_EQ(refused.Internal().ContactID(), "");
    EXPECT_EQ(refused.Internal().Version(), 0U);
}

TEST(ActivityRecords, NewContactWritesOnlyVersionIdAndType)
{
    auto alloc = util::alloc::Strategy{};
    const auto event = factory::ActivityNewContact(contact_, alloc);
    const auto& imp = event.Internal();
    const auto out = record<ContactEvent, protobuf::ContactEvent>(event);

    EXPECT_EQ(event.Version(), 3U);
    EXPECT_EQ(static_cast<std::uint32_t>(event.Type()), 2147483647U);
    EXPECT_EQ(imp.Message(), "");
    EXPECT_EQ(imp.Timestamp(), util::Time{});
    EXPECT_EQ(out.version(), 3U);
    EXPECT_EQ(out.id(), contact_);
    EXPECT_EQ(out.type(), protobuf::CONTACTEVENTTYPE_NEWCONTACT);
    EXPECT_FALSE(out.has_timestamp());
    EXPECT_FALSE(out.has_message());
    EXPECT_FALSE(out.has_account());
    EXPECT_FALSE(out.has_accountevent());
}

TEST(ActivityRecords, BlockchainEventRoundTrips)
{
    auto alloc = util::alloc::Strategy{};
    const auto event = factory::ActivityBlockchainEvent(
        unit_, BlockchainEventType::Stopped, alloc);
    const auto out = record<BlockchainEvent, protobuf::BlockchainEvent>(event);

    EXPECT_EQ(out.version(), 1U);
    EXPECT_EQ(out.id(), unit_);

    const auto back = factory::ActivityBlockchainEvent(out, alloc);
    EXPECT_EQ(back.Internal().Unit(), unit_);
    EXPECT_EQ(back.Internal().Event(), BlockchainEventType::Stopped);
    EXPECT_EQ(back.Version(), 1U);

    auto refused = out;
    refused.clear_version();
    EXPECT_EQ(
        factory::ActivityBlockchainEvent(refused, alloc).Internal().Version(),
        0U);
}

TEST(ActivityRecords, RequestVersionsChooseTheRecordVersion)
{
    auto alloc = util::alloc::Strategy{};
    const auto v5 = rpc::message::request::ListNyms{0};
    const auto data = factory::ActivityAccountData(
        v5, account_, ""sv, unit_, nym_, ""sv, ""sv, ""sv, Amount{}, Amount{},
        AccountType::Normal, alloc);
    EXPECT_EQ(data.Internal().Version(), 2U);

    // A request version the table has no row for gives a blank.
    const auto& blank = rpc::message::Request::Null();
    const auto none = factory::ActivityAccountEvent(
        blank, account_, AccountEventType::IncomingBlockchain, contact_,
        workflow_, ""sv, ""sv, Amount{}, Amount{}, at(1s), ""sv, uuid_,
        PaymentWorkflowState::Completed, alloc);
    EXPECT_EQ(none.Internal().Version(), 0U);
}

TEST(ActivityRecords, BlanksAndHandles)
{
    EXPECT_EQ(&AccountData::Null(), &AccountData::Null());
    EXPECT_EQ(
        &AccountData::Null().Internal().ConfirmedBalance(), &Amount::Null());
    auto a = protobuf::AccountData{};
    auto b = protobuf::AccountEvent{};
    auto c = protobuf::ContactEvent{};
    auto d = protobuf::BlockchainEvent{};
    EXPECT_FALSE(AccountData::Null().Internal().Serialize(a));
    EXPECT_FALSE(AccountEvent::Null().Internal().Serialize(b));
    EXPECT_FALSE(ContactEvent::Null().Internal().Serialize(c));
    EXPECT_FALSE(BlockchainEvent::Null().Internal().Serialize(d));

    auto one = test::CountingResource{};
    auto two = test::CountingResource{};

    {
        auto alloc = util::alloc::Strategy{&one, {}};
        auto original = account_event(alloc);
        const auto copy = AccountEvent{original, &two};
        auto moved = AccountEvent{std::move(original), &two};

        EXPECT_EQ(original.Internal().Version(), 0U);
        EXPECT_EQ(moved.Internal().UUID(), uuid_);
        EXPECT_EQ(copy.Internal().UUID(), uuid_);
        EXPECT_EQ(copy.get_allocator().resource(), &two);

        // Move assignment between compatible allocators swaps.
        auto other = AccountEvent{&two};
        other = std::move(moved);
        EXPECT_EQ(other.Internal().UUID(), uuid_);
        EXPECT_EQ(moved.Internal().Version(), 0U);
    }

    EXPECT_EQ(one.live(), 0U);
    EXPECT_EQ(two.live(), 0U);
    EXPECT_EQ(one.mismatched_, 0U);
    EXPECT_EQ(two.mismatched_, 0U);
}
}  // namespace
}  // namespace lumvex::base::activity
