#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/RPCSendMessage.pb.h"
#include "lumvex/protobuf/RPCSendPayment.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCSendMessage.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCSendPayment.hpp"
#include "Output.hpp"
#include "Records.hpp"

// The arguments of the send-payment and send-message commands.
namespace lumvex::protobuf::test
{
namespace
{
auto text(std::size_t size, char fill) -> std::string
{
    return std::string(size, fill);
}

// A payment of the given kind with what that kind asks for.
auto payment(PaymentType type) -> RPCSendPayment
{
    auto out = RPCSendPayment{};
    out.set_version(1);
    out.set_type(type);
    out.set_contact(text(32, 'c'));
    out.set_sourceaccount(text(32, 's'));
    out.set_memo("rent");
    out.set_amount("100");

    if (PAYMENTTYPE_TRANSFER == type) {
        out.set_destinationaccount(text(32, 'd'));
    }

    return out;
}

auto message() -> RPCSendMessage
{
    auto out = RPCSendMessage{};
    out.set_version(1);
    out.set_sender(text(32, 's'));
    out.add_contact(text(32, 'c'));
    out.set_message("hello");

    return out;
}
}  // namespace

TEST(RPCSendPaymentValidator, KindsAndParties)
{
    using Record = RPCSendPayment;
    const auto cheque = PAYMENTTYPE_CHEQUE;
    const auto transfer = PAYMENTTYPE_TRANSFER;
    const auto chain = PAYMENTTYPE_BLOCKCHAIN;
    auto rows = std::vector<Row<Record>>{
        {"transfer", payment(transfer), ""},
        {"block chain", payment(chain), ""},
        // A block-chain payment may name no recipient at all.
        {"block chain without contact or destination",
         changed(payment(chain), [](auto& r) { r.clear_contact(); }), ""},
        {"block chain with empty contact and destination",
         changed(
             payment(chain),
             [](auto& r) {
                 r.set_contact("");
                 r.set_destinationaccount("");
             }),
         ""},
        {"block chain to an address of 116 bytes",
         changed(
             payment(chain),
             [&](auto& r) { r.set_destinationaccount(text(116, 'd')); }),
         ""},
        {"no amount, no memo",
         changed(
             payment(cheque),
             [](auto& r) {
                 r.clear_amount();
                 r.clear_memo();
             }),
         ""},
        {"memo of 512 bytes",
         changed(payment(cheque), [&](auto& r) { r.set_memo(text(512, 'm')); }),
         ""},
        {"contact and source of 20 and 116 bytes",
         changed(
             payment(cheque),
             [&](auto& r) {
                 r.set_contact(text(20, 'c'));
                 r.set_sourceaccount(text(116, 's'));
             }),
         ""},
        {"no type", changed(payment(cheque), [](auto& r) { r.clear_type(); }),
         line<Record>(1, "Invalid type(0)")},
        {"block chain with a contact of 117 bytes",
         changed(
             payment(chain), [&](auto& r) { r.set_contact(text(117, 'c')); }),
         line<Record>(1, "invalid contact size(117)")},
        {"block chain without source",
         changed(payment(chain), [](auto& r) { r.clear_sourceaccount(); }),
         line<Record>(1, "missing sourceaccount")},
        {"block chain to an address of 19 bytes",
         changed(
             payment(chain),
             [&](auto& r) { r.set_destinationaccount(text(19, 'd')); }),
         line<Record>(1, "invalid destinationaccount size(19)")},
        // Only the first fault is reported.
        {"transfer with a short contact and no source",
         changed(
             payment(transfer),
             [&](auto& r) {
                 r.set_contact(text(10, 'c'));
                 r.clear_sourceaccount();
             }),
         line<Record>(1, "invalid contact size(10)")},
        {"source of 117 bytes",
         changed(
             payment(transfer),
             [&](auto& r) { r.set_sourceaccount(text(117, 's')); }),
         line<Record>(1, "invalid sourceaccount size(117)")},
        {"memo of 513 bytes",
         changed(payment(chain), [&](auto& r) { r.set_memo(text(513, 'm')); }),
         line<Record>(1, "invalid memo size(513)")},
        {"transfer without destination",
         changed(
             payment(transfer), [](auto& r) { r.clear_destinationaccount(); }),
         line<Record>(1, "missing destinationaccount")},
        {"transfer with an empty destination",
         changed(
             payment(transfer), [](auto& r) { r.set_destinationaccount(""); }),
         line<Record>(1, "missing destinationaccount")},
        {"transfer to a destination of 117 bytes",
         changed(
             payment(transfer),
             [&](auto& r) { r.set_destinationaccount(text(117, 'd')); }),
         line<Record>(1, "invalid destinationaccount size(117)")},
        {"version 2",
         changed(payment(cheque), [](auto& r) { r.set_version(2); }),
         line<Record>(2, "undefined version(2)"), 0},
    };

    // What every kind that pays a contact asks and forbids.
    for (const auto type :
         {PAYMENTTYPE_CHEQUE, PAYMENTTYPE_VOUCHER, PAYMENTTYPE_INVOICE,
          PAYMENTTYPE_BLINDED}) {
        const auto name = PaymentType_Name(type);
        rows.push_back({name, payment(type), ""});
        rows.push_back(
            {name + " without contact",
             changed(payment(type), [](auto& r) { r.clear_contact(); }),
             line<Record>(1, "missing contact")});
        rows.push_back(
            {name + " with an empty contact",
             changed(payment(type), [](auto& r) { r.set_contact(""); }),
             line<Record>(1, "missing contact")});
        rows.push_back(
            {name + " with a contact of 19 bytes",
             changed(
                 payment(type), [&](auto& r) { r.set_contact(text(19, 'c')); }),
             line<Record>(1, "invalid contact size(19)")});
        rows.push_back(
            {name + " with an empty destination",
             changed(
                 payment(type), [](auto& r) { r.set_destinationaccount(""); }),
             line<Record>(1, "unexpected destinationaccount present")});
    }

    expect_checked_rows(rows);
}

TEST(RPCSendMessageValidator, SenderContactAndText)
{
    using Record = RPCSendMessage;
    const auto rows = std::vector<Row<Record>>{
        {"message", message(), ""},
        {"identifiers of 20 and 116 bytes",
         changed(
             message(),
             [](auto& r) {
                 r.set_sender(text(20, 's'));
                 r.set_contact(0, text(116, 'c'));
             }),
         ""},
        {"one-byte text",
         changed(message(), [](auto& r) { r.set_message("x"); }), ""},
        {"long text",
         changed(message(), [](auto& r) { r.set_message(text(20'000, 'x')); }),
         ""},
        {"no sender", changed(message(), [](auto& r) { r.clear_sender(); }),
         line<Record>(1, "missing sender")},
        {"empty sender", changed(message(), [](auto& r) { r.set_sender(""); }),
         line<Record>(1, "missing sender")},
        {"sender of 19 bytes",
         changed(message(), [](auto& r) { r.set_sender(text(19, 's')); }),
         line<Record>(1, "invalid sender size(19)")},
        {"sender of 117 bytes",
         changed(message(), [](auto& r) { r.set_sender(text(117, 's')); }),
         line<Record>(1, "invalid sender size(117)")},
        // The count follows a blank.
        {"no contact", changed(message(), [](auto& r) { r.clear_contact(); }),
         line<Record>(1, "unexpected contact present (0)")},
        {"two valid contacts",
         changed(message(), [](auto& r) { r.add_contact(text(32, 'd')); }),
         line<Record>(1, "unexpected contact present (2)")},
        {"empty contact",
         changed(message(), [](auto& r) { r.set_contact(0, ""); }),
         line<Record>(1, "invalid contact size(0)")},
        {"no text", changed(message(), [](auto& r) { r.clear_message(); }),
         line<Record>(1, "missing message")},
        {"empty text", changed(message(), [](auto& r) { r.set_message(""); }),
         line<Record>(1, "missing message")},
        {"version 2", changed(message(), [](auto& r) { r.set_version(2); }),
         line<Record>(2, "undefined version(2)"), 0},
    };

    expect_checked_rows(rows);
}
}  // namespace lumvex::protobuf::test
