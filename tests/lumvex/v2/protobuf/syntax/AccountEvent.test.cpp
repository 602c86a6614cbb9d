#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/AccountEvent.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/AccountEvent.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
namespace
{
using Record = AccountEvent;

// An incoming cheque from a contact in a workflow; version 2 adds a uuid.
auto account_event(
    std::uint32_t version,
    AccountEventType type = ACCOUNTEVENTTYPE_INCOMINGCHEQUE) -> Record
{
    auto out = Record{};
    out.set_version(version);
    out.set_id(std::string(32, 'i'));
    out.set_type(type);
    out.set_contact(std::string(32, 'c'));
    out.set_workflow(std::string(32, 'w'));
    out.set_amount("100");
    out.set_timestamp(1'700'000'000);
    out.set_memo("lunch");

    if (2u == version) { out.set_uuid(std::string(32, 'u')); }

    return out;
}

auto without_contact(Record record) -> Record
{
    record.clear_contact();

    return record;
}
}  // namespace

TEST(AccountEventValidator, VersionsOneAndTwo)
{
    auto rows = std::vector<Row<Record>>{};

    for (const auto v : {1u, 2u}) {
        rows.insert(
            rows.end(),
            {
                {"incoming cheque", account_event(v), ""},
                {"empty id",
                 changed(account_event(v), [](auto& r) { r.set_id(""); }), ""},
                {"no id",
                 changed(account_event(v), [](auto& r) { r.clear_id(); }), ""},
                {"id of 10 bytes",
                 changed(
                     account_event(v),
                     [](auto& r) { r.set_id(std::string(10, 'i')); }),
                 line<Record>(v, "invalid id size(10)")},
                {"no workflow",
                 changed(account_event(v), [](auto& r) { r.clear_workflow(); }),
                 line<Record>(v, "missing workflow")},
                {"workflow of 117 bytes",
                 changed(
                     account_event(v),
                     [](auto& r) { r.set_workflow(std::string(117, 'w')); }),
                 line<Record>(v, "invalid workflow size(117)")},
                {"incoming cheque without a contact",
                 without_contact(account_event(v)),
                 line<Record>(v, "missing contact")},
                {"incoming transfer with an empty contact",
                 changed(
                     account_event(v, ACCOUNTEVENTTYPE_INCOMINGTRANSFER),
                     [](auto& r) { r.set_contact(""); }),
                 line<Record>(v, "missing contact")},
                {"incoming voucher without a contact",
                 without_contact(
                     account_event(v, ACCOUNTEVENTTYPE_INCOMINGVOUCHER)),
                 line<Record>(v, "missing contact")},
                {"outgoing cheque without a contact",
                 without_contact(
                     account_event(v, ACCOUNTEVENTTYPE_OUTGOINGCHEQUE)),
                 ""},
                {"outgoing cheque with a contact of 5 bytes",
                 changed(
                     account_event(v, ACCOUNTEVENTTYPE_OUTGOINGCHEQUE),
                     [](auto& r) { r.set_contact("12345"); }),
                 line<Record>(v, "invalid contact size(5)")},
                {"outgoing voucher",
                 account_event(v, ACCOUNTEVENTTYPE_OUTGOINGVOUCHER), ""},
            });
    }

    rows.insert(
        rows.end(),
        {
            {"version 1 of type 9",
             account_event(1, ACCOUNTEVENTTYPE_INCOMINGBLOCKCHAIN),
             line<Record>(1, "Invalid type(9)")},
            {"version 1 of type 10",
             account_event(1, ACCOUNTEVENTTYPE_OUTGOINGBLOCKCHAIN),
             line<Record>(1, "Invalid type(10)")},
            // Version 1 asks for the workflow first, version 2 for the type.
            {"version 1 of type 0 without a workflow",
             changed(
                 account_event(1, ACCOUNTEVENTTYPE_ERROR),
                 [](auto& r) { r.clear_workflow(); }),
             line<Record>(1, "missing workflow")},
            {"version 2 of type 0 without a workflow",
             changed(
                 account_event(2, ACCOUNTEVENTTYPE_ERROR),
                 [](auto& r) { r.clear_workflow(); }),
             line<Record>(2, "Invalid type(0)")},
            {"version 2 without a type",
             changed(account_event(2), [](auto& r) { r.clear_type(); }),
             line<Record>(2, "Invalid type(0)")},
            {"version 2 of type 9",
             account_event(2, ACCOUNTEVENTTYPE_INCOMINGBLOCKCHAIN), ""},
            {"version 2 of type 9 without workflow or contact",
             changed(
                 account_event(2, ACCOUNTEVENTTYPE_INCOMINGBLOCKCHAIN),
                 [](auto& r) {
                     r.clear_workflow();
                     r.clear_contact();
                 }),
             ""},
            {"version 2 of type 10 with a workflow of 19 bytes",
             changed(
                 account_event(2, ACCOUNTEVENTTYPE_OUTGOINGBLOCKCHAIN),
                 [](auto& r) { r.set_workflow(std::string(19, 'w')); }),
             line<Record>(2, "invalid workflow size(19)")},
            {"version 1 with an empty uuid",
             changed(account_event(1), [](auto& r) { r.set_uuid(""); }),
             line<Record>(1, "unexpected uuid present")},
            {"version 2 with an empty uuid",
             changed(account_event(2), [](auto& r) { r.set_uuid(""); }), ""},
            {"version 2 without a uuid",
             changed(account_event(2), [](auto& r) { r.clear_uuid(); }), ""},
            {"version 2 with a uuid of 19 bytes",
             changed(
                 account_event(2),
                 [](auto& r) { r.set_uuid(std::string(19, 'u')); }),
             line<Record>(2, "invalid uuid size(19)")},
            {"version 3", account_event(3),
             line<Record>(3, "undefined version(3)"), 0},
        });

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}
}  // namespace lumvex::protobuf::test
