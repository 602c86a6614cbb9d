#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/AccountEvent.pb.h"
#include "lumvex/protobuf/ContactEvent.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/ContactEvent.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto account_event(std::uint32_t version) -> AccountEvent
{
    auto out = AccountEvent{};
    out.set_version(version);
    out.set_id(std::string(32, 'i'));
    out.set_type(ACCOUNTEVENTTYPE_INCOMINGCHEQUE);
    out.set_contact(std::string(32, 'c'));
    out.set_workflow(std::string(32, 'w'));
    out.set_amount("100");
    out.set_timestamp(1'700'000'000);

    if (2u == version) { out.set_uuid(std::string(32, 'u')); }

    return out;
}

auto message(std::uint32_t version, ContactEventType type) -> ContactEvent
{
    auto out = ContactEvent{};
    out.set_version(version);
    out.set_id(std::string(32, 'e'));
    out.set_type(type);
    out.set_timestamp(1'700'000'000);
    out.set_message("hello");

    return out;
}

// A payment event as the activity code writes it: at version 3, with an
// account event of version 2.
auto payment(
    std::uint32_t version,
    ContactEventType type,
    std::uint32_t accountEvent = 1) -> ContactEvent
{
    auto out = ContactEvent{};
    out.set_version(version);
    out.set_id(std::string(32, 'e'));
    out.set_type(type);
    out.set_account(std::string(32, 'a'));
    *out.mutable_accountevent() = account_event(accountEvent);

    return out;
}

auto new_contact() -> ContactEvent
{
    auto out = ContactEvent{};
    out.set_version(3);
    out.set_id(std::string(20, 'e'));
    out.set_type(CONTACTEVENTTYPE_NEWCONTACT);

    return out;
}
}  // namespace

TEST(ContactEventValidator, MessagesPaymentsAndNewContacts)
{
    const auto in = CONTACTEVENTTYPE_INCOMINGPAYMENT;
    const auto out = CONTACTEVENTTYPE_OUTGOINGPAYMENT;
    const auto rows = std::vector<Row<ContactEvent>>{
        {"incoming message", message(1, CONTACTEVENTTYPE_INCOMINGMESSAGE), ""},
        {"outgoing message without timestamp",
         changed(
             message(2, CONTACTEVENTTYPE_OUTGOINGMESSAGE),
             [](auto& r) { r.clear_timestamp(); }),
         ""},
        {"incoming payment", payment(1, in), ""},
        {"payment with an account event of version 2", payment(2, out, 2), ""},
        // Payment events of version 3 take the window of version 2.
        {"payment of version 3", payment(3, in, 2), ""},
        {"payment of version 3, account event of version 1", payment(3, out, 1),
         ""},
        {"message of version 3", message(3, CONTACTEVENTTYPE_OUTGOINGMESSAGE),
         ""},
        {"new contact", new_contact(), ""},
        {"empty id", changed(payment(1, in), [](auto& r) { r.set_id(""); }),
         line<ContactEvent>(1, "missing id")},
        {"id of 19 bytes",
         changed(
             payment(1, in), [](auto& r) { r.set_id(std::string(19, 'e')); }),
         line<ContactEvent>(1, "invalid id size(19)")},
        {"id of 117 bytes",
         changed(
             new_contact(), [](auto& r) { r.set_id(std::string(117, 'e')); }),
         line<ContactEvent>(3, "invalid id size(117)")},
        {"no type",
         changed(
             message(1, CONTACTEVENTTYPE_INCOMINGMESSAGE),
             [](auto& r) { r.clear_type(); }),
         line<ContactEvent>(1, "Invalid type(0)")},
        {"new contact at version 2",
         changed(new_contact(), [](auto& r) { r.set_version(2); }),
         line<ContactEvent>(2, "Invalid type(2147483647)")},
        {"empty message",
         changed(
             message(1, CONTACTEVENTTYPE_INCOMINGMESSAGE),
             [](auto& r) { r.set_message(""); }),
         line<ContactEvent>(1, "missing message")},
        {"message with an empty account",
         changed(
             message(1, CONTACTEVENTTYPE_INCOMINGMESSAGE),
             [](auto& r) { r.set_account(""); }),
         line<ContactEvent>(1, "unexpected account present")},
        {"message with an account event",
         changed(
             message(1, CONTACTEVENTTYPE_OUTGOINGMESSAGE),
             [](auto& r) { *r.mutable_accountevent() = account_event(1); }),
         line<ContactEvent>(1, "unexpected accountevent present")},
        {"payment with a timestamp and no account",
         changed(
             payment(1, out),
             [](auto& r) {
                 r.set_timestamp(5);
                 r.clear_account();
             }),
         line<ContactEvent>(1, "unexpected timestamp present")},
        {"payment with a message",
         changed(payment(1, out), [](auto& r) { r.set_message(""); }),
         line<ContactEvent>(1, "unexpected message present")},
        {"payment without account",
         changed(payment(1, in), [](auto& r) { r.clear_account(); }),
         line<ContactEvent>(1, "missing account")},
        {"payment account of 10 bytes",
         changed(
             payment(1, in),
             [](auto& r) { r.set_account(std::string(10, 'a')); }),
         line<ContactEvent>(1, "invalid account size(10)")},
        {"payment without account event",
         changed(payment(1, in), [](auto& r) { r.clear_accountevent(); }),
         line<ContactEvent>(1, "missing accountevent")},
        {"account event of version 2 in version 1", payment(1, in, 2),
         "verify version 2 lumvex.protobuf.AccountEvent failed: version "
         "outside "
         "allowed range [1, 1](2)",
         2, line<ContactEvent>(1, "invalid accountevent")},
        {"version 3 payment with an account event of version 3",
         changed(
             payment(3, in, 2),
             [](auto& r) { r.mutable_accountevent()->set_version(3); }),
         "verify version 3 lumvex.protobuf.AccountEvent failed: version "
         "outside "
         "allowed range [1, 2](3)",
         2, line<ContactEvent>(3, "invalid accountevent")},
        {"new contact with an empty message",
         changed(new_contact(), [](auto& r) { r.set_message(""); }),
         line<ContactEvent>(3, "unexpected message present")},
        {"new contact with a timestamp",
         changed(new_contact(), [](auto& r) { r.set_timestamp(0); }),
         line<ContactEvent>(3, "unexpected timestamp present")},
        {"new contact with an account event",
         changed(
             new_contact(),
             [](auto& r) { *r.mutable_accountevent() = account_event(1); }),
         line<ContactEvent>(3, "unexpected accountevent present")},
        {"version 4", changed(new_contact(), [](auto& r) { r.set_version(4); }),
         line<ContactEvent>(4, "undefined version(4)"), 0},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}

TEST(ContactEventValidator, VersionWithoutARowRefusesTheAccountEvent)
{
    const auto row = Row<ContactEvent>{
        "version 3 payment under the version-1 rules",
        payment(3, CONTACTEVENTTYPE_INCOMINGPAYMENT, 2),
        line<ContactEvent>(
            3, "allowed accountevent version not defined for version(3)")};

    expect_row(row, [](const auto& record) {
        return version_1(record, util::LogError());
    });
}
}  // namespace lumvex::protobuf::test
