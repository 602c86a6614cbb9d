#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "lumvex/protobuf/ActivityEnums.pb.h"
#include "lumvex/protobuf/InstrumentRevision.pb.h"
#include "lumvex/protobuf/PaymentEvent.pb.h"
#include "lumvex/protobuf/PaymentWorkflow.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/PaymentWorkflow.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto event(std::uint32_t version, PaymentEventType type) -> PaymentEvent
{
    auto out = PaymentEvent{};
    out.set_version(version);
    out.set_type(type);

    if (PAYMENTEVENTTYPE_EXPIRE == type) {
        out.set_method(EVENTTRANSPORTMETHOD_NONE);
    } else {
        out.set_method(EVENTTRANSPORTMETHOD_LV);
        out.set_transport(std::string(32, 't'));
    }

    return out;
}

constexpr auto create = PAYMENTEVENTTYPE_CREATE;
constexpr auto convey = PAYMENTEVENTTYPE_CONVEY;
constexpr auto cancel = PAYMENTEVENTTYPE_CANCEL;
constexpr auto accept = PAYMENTEVENTTYPE_ACCEPT;
constexpr auto complete = PAYMENTEVENTTYPE_COMPLETE;
constexpr auto abort_ = PAYMENTEVENTTYPE_ABORT;
constexpr auto acknowledge = PAYMENTEVENTTYPE_ACKNOWLEDGE;
constexpr auto expire = PAYMENTEVENTTYPE_EXPIRE;
constexpr auto reject = PAYMENTEVENTTYPE_REJECT;

// A workflow of the given kind and state holding the given events, with
// the parties, accounts and notary its kind asks for in most states.
auto workflow(
    std::uint32_t version,
    PaymentWorkflowType type,
    PaymentWorkflowState state,
    std::initializer_list<PaymentEventType> events) -> PaymentWorkflow
{
    auto out = PaymentWorkflow{};
    out.set_version(version);
    out.set_id(std::string(32, 'w'));
    out.set_type(type);
    out.set_state(state);
    auto& source = *out.add_source();
    source.set_version(1);
    source.set_id(std::string(32, 'i'));
    source.set_revision(1);
    source.set_item("serialized instrument");
    out.set_notary(std::string(32, 'n'));
    out.add_unit(std::string(32, 'u'));

    const auto cash = (PAYMENTWORKFLOWTYPE_OUTGOINGCASH == type) ||
                      (PAYMENTWORKFLOWTYPE_INCOMINGCASH == type);
    const auto internal = PAYMENTWORKFLOWTYPE_INTERNALTRANSFER == type;

    if (false == (cash || internal)) { out.add_party(std::string(32, 'p')); }

    if (internal) {
        out.add_account(std::string(32, 'a'));
        out.add_account(std::string(32, 'b'));
    } else if (false == cash) {
        out.add_account(std::string(32, 'a'));
    }

    for (const auto kind : events) { *out.add_event() = event(version, kind); }

    return out;
}

auto l(std::uint32_t version, const std::string& text) -> std::string
{
    return line<PaymentWorkflow>(version, text);
}

// The count line up to its dump.
auto count_line(
    std::uint32_t version,
    const std::string& text,
    int count,
    int type,
    int state) -> std::string
{
    return l(
        version, text + "(" + std::to_string(count) + ") Type: (" +
                     std::to_string(type) + ") State: (" +
                     std::to_string(state) + ")");
}

auto check_rows(const std::vector<Row<PaymentWorkflow>>& rows) -> void
{
    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}

constexpr auto out_cheque = PAYMENTWORKFLOWTYPE_OUTGOINGCHEQUE;
constexpr auto in_cheque = PAYMENTWORKFLOWTYPE_INCOMINGCHEQUE;
constexpr auto out_invoice = PAYMENTWORKFLOWTYPE_OUTGOINGINVOICE;
constexpr auto in_invoice = PAYMENTWORKFLOWTYPE_INCOMINGINVOICE;
constexpr auto out_transfer = PAYMENTWORKFLOWTYPE_OUTGOINGTRANSFER;
constexpr auto in_transfer = PAYMENTWORKFLOWTYPE_INCOMINGTRANSFER;
constexpr auto internal = PAYMENTWORKFLOWTYPE_INTERNALTRANSFER;
constexpr auto out_cash = PAYMENTWORKFLOWTYPE_OUTGOINGCASH;
constexpr auto in_cash = PAYMENTWORKFLOWTYPE_INCOMINGCASH;
constexpr auto unsent = PAYMENTWORKFLOWSTATE_UNSENT;
constexpr auto conveyed = PAYMENTWORKFLOWSTATE_CONVEYED;
constexpr auto cancelled = PAYMENTWORKFLOWSTATE_CANCELLED;
constexpr auto accepted = PAYMENTWORKFLOWSTATE_ACCEPTED;
constexpr auto completed = PAYMENTWORKFLOWSTATE_COMPLETED;
constexpr auto expired = PAYMENTWORKFLOWSTATE_EXPIRED;
constexpr auto initiated = PAYMENTWORKFLOWSTATE_INITIATED;
constexpr auto aborted = PAYMENTWORKFLOWSTATE_ABORTED;
constexpr auto acknowledged = PAYMENTWORKFLOWSTATE_ACKNOWLEDGED;
constexpr auto rejected = PAYMENTWORKFLOWSTATE_REJECTED;
}  // namespace

TEST(PaymentWorkflowValidator, FieldsSourcesAndParties)
{
    auto rows = std::vector<Row<PaymentWorkflow>>{};

    for (const auto v : {1u, 2u, 3u}) {
        const auto label = [&](const char* text) {
            return "version " + std::to_string(v) + ": " + text;
        };
        const auto valid = workflow(v, out_cheque, unsent, {create});
        rows.insert(
            rows.end(),
            {
                {label("unsent cheque"), valid, ""},
                {label("ids of 20 and 116 bytes"),
                 changed(
                     valid,
                     [](auto& r) {
                         r.set_id(std::string(20, 'w'));
                         r.set_notary(std::string(116, 'n'));
                         r.set_party(0, std::string(116, 'p'));
                     }),
                 ""},
                {label("no id"), changed(valid, [](auto& r) { r.clear_id(); }),
                 l(v, "missing id")},
                {label("empty id"),
                 changed(valid, [](auto& r) { r.set_id(""); }),
                 l(v, "missing id")},
                {label("19-byte id"),
                 changed(
                     valid, [](auto& r) { r.set_id(std::string(19, 'w')); }),
                 l(v, "invalid id size(19)")},
                {label("117-byte id"),
                 changed(
                     valid, [](auto& r) { r.set_id(std::string(117, 'w')); }),
                 l(v, "invalid id size(117)")},
                {label("unsent incoming cheque"),
                 workflow(v, in_cheque, unsent, {convey}),
                 l(v, "Invalid state(42)")},
                {label("two sources before either is checked"),
                 changed(
                     valid,
                     [](auto& r) {
                         r.add_source();
                         r.mutable_source(0)->clear_id();
                     }),
                 l(v, "Incorrect number of source objects(2)")},
                {label("no party"),
                 changed(valid, [](auto& r) { r.clear_party(); }),
                 l(v, "Incorrect number of parties(0)")},
                {label("source without an item"),
                 changed(
                     valid, [](auto& r) { r.mutable_source(0)->clear_item(); }),
                 line<InstrumentRevision>(1, "missing item"), 2,
                 l(v, "invalid source")},
                {label("19-byte party"),
                 changed(
                     valid,
                     [](auto& r) { r.set_party(0, std::string(19, 'p')); }),
                 l(v, "invalid party size(19)")},
                // Lengths come before the rules of the type and state.
                {label("117-byte unit without events"),
                 changed(
                     workflow(v, out_cheque, unsent, {}),
                     [](auto& r) { r.set_unit(0, std::string(117, 'u')); }),
                 l(v, "invalid unit size(117)")},
                {label("empty account"),
                 changed(
                     workflow(v, out_cheque, unsent, {}),
                     [](auto& r) { r.set_account(0, ""); }),
                 l(v, "invalid account size(0)")},
                {label("two units"),
                 changed(
                     valid, [](auto& r) { r.add_unit(std::string(32, 'v')); }),
                 l(v, "Missing unit")},
                {label("no unit"),
                 changed(valid, [](auto& r) { r.clear_unit(); }),
                 l(v, "Missing unit")},
                {label("no notary"),
                 changed(valid, [](auto& r) { r.clear_notary(); }),
                 l(v, "missing notary")},
                {label("19-byte notary of an incoming cheque"),
                 changed(
                     workflow(v, in_cheque, conveyed, {convey}),
                     [](auto& r) {
                         r.clear_account();
                         r.set_notary(std::string(19, 'n'));
                     }),
                 l(v, "invalid notary size(19)")},
                {label("version 4"),
                 changed(valid, [](auto& r) { r.set_version(4); }),
                 l(4, "undefined version(4)"), 0},
            });
    }

    check_rows(rows);
}

TEST(PaymentWorkflowValidator, VersionOneChequesAndInvoices)
{
    const auto account = "Wrong number of accounts";
    check_rows({
        {"outgoing transfer", workflow(1, out_transfer, initiated, {create}),
         l(1, "Invalid type(45)")},
        {"unsent cheque with a convey event",
         workflow(1, out_cheque, unsent, {create, convey}), ""},
        {"two create events", workflow(1, out_cheque, unsent, {create, create}),
         count_line(1, "Wrong number of create events", 2, 1, 1)},
        {"no events", workflow(1, out_invoice, conveyed, {}),
         count_line(1, "Wrong number of create events", 0, 3, 2)},
        {"completed invoice",
         workflow(
             1, out_invoice, completed,
             {create, convey, convey, convey, accept, complete, complete}),
         ""},
        {"outgoing cheque without an account",
         changed(
             workflow(1, out_cheque, unsent, {create}),
             [](auto& r) { r.clear_account(); }),
         l(1, "Wrong number of accounts(0)")},
        {"conveyed incoming cheque with an account",
         workflow(1, in_cheque, conveyed, {convey}),
         count_line(1, account, 1, 2, 2)},
        {"incoming cheque without events, no account",
         changed(
             workflow(1, in_cheque, conveyed, {}),
             [](auto& r) { r.clear_account(); }),
         count_line(1, "Wrong number of convey events", 0, 2, 2)},
        {"conveyed incoming cheque without a notary",
         changed(
             workflow(1, in_cheque, conveyed, {convey}),
             [](auto& r) {
                 r.clear_account();
                 r.clear_notary();
             }),
         ""},
        {"completed incoming invoice without a notary",
         changed(
             workflow(1, in_invoice, completed, {convey, accept}),
             [](auto& r) { r.set_notary(""); }),
         l(1, "missing notary")},
        {"expired incoming invoice with one account",
         workflow(1, in_invoice, expired, {convey}), ""},
        {"expired incoming invoice with two accounts",
         changed(
             workflow(1, in_invoice, expired, {convey}),
             [](auto& r) { r.add_account(std::string(32, 'b')); }),
         count_line(1, account, 2, 4, 6)},
        // Events of later versions and kinds are the event check's to refuse.
        {"version 2 event",
         changed(
             workflow(1, out_cheque, unsent, {create}),
             [](auto& r) { r.mutable_event(0)->set_version(2); }),
         "verify version 2 lumvex.protobuf.PaymentEvent failed: version "
         "outside "
         "allowed range [1, 1](2)",
         2, l(1, "invalid event")},
    });
}

TEST(PaymentWorkflowValidator, VersionTwoTransfers)
{
    const auto account = std::string{"Wrong number of accounts "};
    check_rows({
        {"outgoing cash", workflow(2, out_cash, unsent, {create}),
         l(2, "Invalid type(45)")},
        {"error type", workflow(2, PAYMENTWORKFLOWTYPE_ERROR, unsent, {create}),
         l(2, "Invalid type(45)")},
        {"outgoing cheque initiated",
         workflow(2, out_cheque, initiated, {create}),
         l(2, "Invalid state(42)")},
        {"outgoing transfer conveyed",
         workflow(2, out_transfer, conveyed, {create}),
         l(2, "Invalid state(42)")},
        {"two create events", workflow(2, out_cheque, unsent, {create, create}),
         count_line(2, "Wrong number of create events ", 2, 1, 1)},
        {"version 1 events in a version 2 workflow",
         changed(
             workflow(2, out_cheque, unsent, {create}),
             [](auto& r) { r.mutable_event(0)->set_version(1); }),
         ""},
        {"version 3 event",
         changed(
             workflow(2, out_cheque, unsent, {create}),
             [](auto& r) { r.mutable_event(0)->set_version(3); }),
         "verify version 3 lumvex.protobuf.PaymentEvent failed: version "
         "outside "
         "allowed range [1, 2](3)",
         2, l(2, "invalid event")},
        {"outgoing cheque without an account",
         changed(
             workflow(2, out_cheque, unsent, {create}),
             [](auto& r) { r.clear_account(); }),
         l(2, account + "(0)")},
        {"conveyed incoming cheque with an account",
         workflow(2, in_cheque, conveyed, {convey}),
         count_line(2, account, 1, 2, 2)},
        {"initiated outgoing transfer without a party",
         changed(
             workflow(2, out_transfer, initiated, {create}),
             [](auto& r) { r.clear_party(); }),
         ""},
        {"accepted outgoing transfer without a party",
         changed(
             workflow(2, out_transfer, accepted, {create, accept}),
             [](auto& r) { r.clear_party(); }),
         l(2, "Incorrect number of parties(0)")},
        {"aborted outgoing transfer with two parties",
         changed(
             workflow(2, out_transfer, aborted, {create, abort_}),
             [](auto& r) { r.add_party(std::string(32, 'q')); }),
         l(2, "Incorrect number of parties(2)")},
        {"accepted outgoing transfer acknowledged twice",
         workflow(
             2, out_transfer, accepted,
             {create, accept, acknowledge, acknowledge}),
         count_line(2, "Wrong number of acknowledge events ", 2, 5, 4)},
        {"completed outgoing transfer",
         workflow(
             2, out_transfer, completed,
             {create, accept, complete, complete, complete}),
         ""},
        {"completed outgoing transfer, acknowledged",
         workflow(
             2, out_transfer, completed,
             {create, accept, complete, acknowledge}),
         ""},
        {"acknowledged outgoing transfer",
         workflow(2, out_transfer, acknowledged, {create, acknowledge}), ""},
        {"outgoing transfer without events",
         workflow(2, out_transfer, initiated, {}),
         count_line(2, "Wrong number of create events ", 0, 5, 7)},
        {"completed incoming transfer",
         workflow(2, in_transfer, completed, {convey, accept}), ""},
        {"incoming transfer without events",
         workflow(2, in_transfer, conveyed, {}),
         count_line(2, "Wrong number of convey events ", 0, 6, 2)},
        {"incoming transfer without a notary",
         changed(
             workflow(2, in_transfer, conveyed, {convey}),
             [](auto& r) { r.clear_notary(); }),
         l(2, "missing notary")},
        {"conveyed internal transfer",
         workflow(2, internal, conveyed, {create, convey}), ""},
        {"conveyed internal transfer, acknowledged",
         workflow(2, internal, conveyed, {create, convey, acknowledge}), ""},
        {"acknowledged internal transfer conveyed twice",
         workflow(
             2, internal, acknowledged, {create, convey, convey, acknowledge}),
         count_line(2, "Wrong number of convey events ", 2, 7, 9)},
        {"internal transfer with one account",
         changed(
             workflow(2, internal, initiated, {create}),
             [](auto& r) { r.mutable_account()->RemoveLast(); }),
         l(2, account + "(1)")},
        {"internal transfer with a party",
         changed(
             workflow(2, internal, initiated, {create}),
             [](auto& r) { r.add_party(std::string(32, 'p')); }),
         l(2, "Incorrect number of parties(1)")},
        {"expired incoming invoice with two accounts",
         changed(
             workflow(2, in_invoice, expired, {convey}),
             [](auto& r) { r.add_account(std::string(32, 'b')); }),
         count_line(2, account, 2, 4, 6)},
    });
}

TEST(PaymentWorkflowValidator, VersionThreeCash)
{
    check_rows({
        {"error type", workflow(3, PAYMENTWORKFLOWTYPE_ERROR, unsent, {create}),
         l(3, "Allowed states not defined for this type")},
        {"outgoing cheque initiated",
         workflow(3, out_cheque, initiated, {create}),
         l(3, "Invalid state(42)")},
        {"unsent outgoing cash without party, account or unit",
         changed(
             workflow(3, out_cash, unsent, {create}),
             [](auto& r) { r.clear_unit(); }),
         ""},
        {"conveyed outgoing cash with two units and a party",
         changed(
             workflow(3, out_cash, conveyed, {create, convey}),
             [](auto& r) {
                 r.add_unit(std::string(32, 'v'));
                 r.add_party(std::string(32, 'p'));
             }),
         ""},
        {"outgoing cash with two parties",
         changed(
             workflow(3, out_cash, unsent, {create}),
             [](auto& r) {
                 r.add_party(std::string(32, 'p'));
                 r.add_party(std::string(32, 'q'));
             }),
         l(3, "Incorrect number of parties(2)")},
        {"outgoing cash with an account",
         changed(
             workflow(3, out_cash, unsent, {create}),
             [](auto& r) { r.add_account(std::string(32, 'a')); }),
         l(3, "Wrong number of accounts (1)")},
        {"outgoing cash without a notary",
         changed(
             workflow(3, out_cash, unsent, {create}),
             [](auto& r) { r.clear_notary(); }),
         l(3, "missing notary")},
        // The expiry is tested before the conveyance.
        {"conveyed outgoing cash that expired",
         workflow(3, out_cash, conveyed, {create, expire}),
         count_line(3, "Wrong number of expire events ", 1, 8, 2)},
        {"expired outgoing cash",
         workflow(3, out_cash, expired, {create, expire}), ""},
        {"expired incoming cash with everything else",
         workflow(
             3, in_cash, expired, {convey, accept, accept, expire, reject}),
         ""},
        {"accepted incoming cash",
         workflow(3, in_cash, accepted, {convey, accept}), ""},
        {"rejected incoming cash",
         workflow(3, in_cash, rejected, {convey, reject}), ""},
        {"rejected incoming cash that expired",
         workflow(3, in_cash, rejected, {convey, expire, reject}),
         count_line(3, "Wrong number of expire events ", 1, 9, 10)},
        {"incoming cash without events", workflow(3, in_cash, conveyed, {}),
         count_line(3, "Wrong number of convey events ", 0, 9, 2)},
        {"cancelled cheque",
         workflow(3, out_cheque, cancelled, {create, cancel}), ""},
        {"version 2 event",
         changed(
             workflow(3, out_cheque, unsent, {create}),
             [](auto& r) { r.mutable_event(0)->set_version(2); }),
         "verify version 2 lumvex.protobuf.PaymentEvent failed: version "
         "outside "
         "allowed range [3, 3](2)",
         2, l(3, "invalid event")},
        {"cash event in a cheque",
         workflow(3, out_cheque, unsent, {create, expire}),
         line<PaymentEvent>(
             3, "Invalid type. Workflow type: (1) Event type: (8)"),
         2, l(3, "invalid event")},
    });
}
}  // namespace lumvex::protobuf::test
