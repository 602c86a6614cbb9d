#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "lumvex/protobuf/AccountEvent.pb.h"
#include "lumvex/protobuf/BlockchainEvent.pb.h"
#include "lumvex/protobuf/ContactEvent.pb.h"
#include "lumvex/protobuf/RPCPush.pb.h"
#include "lumvex/protobuf/RPCTaskComplete.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCPush.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto text(std::size_t size, char fill) -> std::string
{
    return std::string(size, fill);
}

auto account_event(std::uint32_t version) -> AccountEvent
{
    auto out = AccountEvent{};
    out.set_version(version);
    out.set_id(text(32, 'i'));
    out.set_type(ACCOUNTEVENTTYPE_INCOMINGCHEQUE);
    out.set_contact(text(32, 'c'));
    out.set_workflow(text(32, 'w'));
    out.set_amount("100");
    out.set_timestamp(1'700'000'000);

    if (2u <= version) { out.set_uuid(text(32, 'u')); }

    return out;
}

// A message event; any version from 1 to 3 admits it.
auto contact_event(std::uint32_t version) -> ContactEvent
{
    auto out = ContactEvent{};
    out.set_version(version);
    out.set_id(text(32, 'e'));
    out.set_type(CONTACTEVENTTYPE_INCOMINGMESSAGE);
    out.set_timestamp(1'700'000'000);
    out.set_message("hello");

    return out;
}

auto new_contact() -> ContactEvent
{
    auto out = ContactEvent{};
    out.set_version(3);
    out.set_id(text(20, 'e'));
    out.set_type(CONTACTEVENTTYPE_NEWCONTACT);

    return out;
}

auto completion(std::uint32_t version) -> RPCTaskComplete
{
    auto out = RPCTaskComplete{};
    out.set_version(version);
    out.set_id(text(32, 't'));
    out.set_result(true);

    if (2u <= version) {
        out.set_code(RPCRESPONSE_SUCCESS);
        out.set_identifier(text(32, 'n'));
    }

    return out;
}

auto blockchain_event(std::uint32_t version) -> BlockchainEvent
{
    auto out = BlockchainEvent{};
    out.set_version(version);
    out.set_id(text(20, 'u'));
    out.set_type(BLOCKCHAINEVENTTYPE_STARTED);

    return out;
}

// A push of the version and type carrying an event of the given version,
// with an id where the push version's rules ask for one.
auto push(std::uint32_t version, RPCPushType type, std::uint32_t event)
    -> RPCPush
{
    auto out = RPCPush{};
    out.set_version(version);
    out.set_type(type);

    switch (type) {
    case RPCPUSH_ACCOUNT: {
        *out.mutable_accountevent() = account_event(event);
    } break;
    case RPCPUSH_CONTACT: {
        *out.mutable_contactevent() = contact_event(event);
    } break;
    case RPCPUSH_TASK: {
        *out.mutable_taskcomplete() = completion(event);
    } break;
    case RPCPUSH_BLOCKCHAIN: {
        *out.mutable_blockchainevent() = blockchain_event(event);
    } break;
    case RPCPUSH_ERROR:
    default: {
    }
    }

    if ((RPCPUSH_BLOCKCHAIN != type) || (4u > version)) {
        out.set_id(text(32, 'p'));
    }

    return out;
}

auto field(RPCPushType type) -> std::string
{
    switch (type) {
    case RPCPUSH_ACCOUNT:
        return "accountevent";
    case RPCPUSH_CONTACT:
        return "contactevent";
    case RPCPUSH_TASK:
        return "taskcomplete";
    case RPCPUSH_BLOCKCHAIN:
        return "blockchainevent";
    case RPCPUSH_ERROR:
    default:
        return {};
    }
}

auto record(RPCPushType type) -> std::string
{
    switch (type) {
    case RPCPUSH_ACCOUNT:
        return "AccountEvent";
    case RPCPUSH_CONTACT:
        return "ContactEvent";
    case RPCPUSH_TASK:
        return "RPCTaskComplete";
    case RPCPUSH_BLOCKCHAIN:
        return "BlockchainEvent";
    case RPCPUSH_ERROR:
    default:
        return {};
    }
}
}  // namespace

// The event versions each push version admits, written out here as the
// push readers expect them: {highest account, contact, task, block-chain
// event}; 0 where the push version has no block-chain pushes.
TEST(RPCPushValidator, EventWindowsByVersion)
{
    using Record = RPCPush;
    struct Windows
    {
        std::uint32_t push_;
        std::uint32_t account_;
        std::uint32_t contact_;
        std::uint32_t task_;
        std::uint32_t blockchain_;
    };
    const auto windows = std::vector<Windows>{
        {1, 1, 1, 1, 0}, {2, 2, 2, 1, 0}, {3, 2, 2, 2, 0}, {4, 2, 2, 2, 1},
        {5, 2, 3, 2, 1}, {6, 2, 3, 2, 1}, {7, 2, 3, 2, 1},
    };
    auto rows = std::vector<Row<Record>>{};

    for (const auto& w : windows) {
        const auto v = std::to_string(w.push_);

        for (const auto& [type, highest] :
             std::vector<std::pair<RPCPushType, std::uint32_t>>{
                 {RPCPUSH_ACCOUNT, w.account_},
                 {RPCPUSH_CONTACT, w.contact_},
                 {RPCPUSH_TASK, w.task_},
                 {RPCPUSH_BLOCKCHAIN, w.blockchain_}}) {
            const auto label = "push " + v + " " + field(type) + " ";

            if (0u == highest) {
                rows.push_back(
                    {label + "1", push(w.push_, type, 1),
                     line<Record>(w.push_, "Invalid type(4)")});

                continue;
            }

            rows.push_back({label + "1", push(w.push_, type, 1), ""});
            rows.push_back(
                {label + std::to_string(highest), push(w.push_, type, highest),
                 ""});
            rows.push_back(
                {label + std::to_string(highest + 1u),
                 push(w.push_, type, highest + 1u),
                 outside_range(
                     record(type), highest + 1u,
                     "[1, " + std::to_string(highest) + "]"),
                 2, line<Record>(w.push_, "invalid " + field(type))});
        }
    }

    expect_checked_rows(rows);
}

// The versions the push writers use for each event version pass; a task
// completion of version 2 goes into a push of version 3 or later.
TEST(RPCPushValidator, WritersVersionsPass)
{
    using Record = RPCPush;
    struct Written
    {
        RPCPushType type_;
        std::uint32_t event_;
        std::uint32_t push_;
    };
    const auto written = std::vector<Written>{
        {RPCPUSH_ACCOUNT, 1, 1},    {RPCPUSH_ACCOUNT, 2, 2},
        {RPCPUSH_BLOCKCHAIN, 1, 4}, {RPCPUSH_CONTACT, 1, 1},
        {RPCPUSH_CONTACT, 2, 2},    {RPCPUSH_CONTACT, 3, 5},
        {RPCPUSH_TASK, 1, 1},       {RPCPUSH_TASK, 2, 3},
    };
    auto rows = std::vector<Row<Record>>{};

    for (const auto& w : written) {
        rows.push_back(
            {field(w.type_) + " " + std::to_string(w.event_) + " in push " +
                 std::to_string(w.push_),
             push(w.push_, w.type_, w.event_), ""});
    }

    // A new contact is written at version 3, without an id of the push.
    rows.push_back(
        {"new contact in push 5",
         changed(
             push(5, RPCPUSH_CONTACT, 3),
             [](auto& r) {
                 r.clear_id();
                 *r.mutable_contactevent() = new_contact();
             }),
         ""});
    // One push version lower refuses each.
    rows.push_back(
        {"task completion 2 in push 2", push(2, RPCPUSH_TASK, 2),
         outside_range("RPCTaskComplete", 2, "[1, 1]"), 2,
         line<Record>(2, "invalid taskcomplete")});
    rows.push_back(
        {"contact event 3 in push 4", push(4, RPCPUSH_CONTACT, 3),
         outside_range("ContactEvent", 3, "[1, 2]"), 2,
         line<Record>(4, "invalid contactevent")});

    expect_checked_rows(rows);
}

TEST(RPCPushValidator, IdTypeAndFields)
{
    using Record = RPCPush;
    const auto account = push(1, RPCPUSH_ACCOUNT, 1);
    const auto chain = push(4, RPCPUSH_BLOCKCHAIN, 1);
    const auto id = [](RPCPush r, std::size_t size) {
        r.set_id(text(size, 'p'));
        return r;
    };
    const auto rows = std::vector<Row<Record>>{
        {"id of 20 bytes", id(account, 20), ""},
        {"id of 116 bytes", id(account, 116), ""},
        {"no id", changed(account, [](auto& r) { r.clear_id(); }),
         line<Record>(1, "missing id")},
        {"empty id", id(account, 0), line<Record>(1, "missing id")},
        {"id of 19 bytes", id(account, 19),
         line<Record>(1, "invalid id size(19)")},
        {"id of 117 bytes", id(push(4, RPCPUSH_TASK, 2), 117),
         line<Record>(4, "invalid id size(117)")},
        {"version 1 without type",
         changed(account, [](auto& r) { r.clear_type(); }),
         line<Record>(1, "Invalid type(0)")},
        // Version 1 judges the id before the type.
        {"version 1 block chain without id",
         changed(push(1, RPCPUSH_BLOCKCHAIN, 1), [](auto& r) { r.clear_id(); }),
         line<Record>(1, "missing id")},
        {"version 1 account without event",
         changed(account, [](auto& r) { r.clear_accountevent(); }),
         line<Record>(1, "missing accountevent")},
        {"version 1 account with a contact event",
         changed(
             account,
             [](auto& r) { *r.mutable_contactevent() = contact_event(1); }),
         line<Record>(1, "unexpected contactevent present")},
        {"version 3 account with a task completion",
         changed(
             push(3, RPCPUSH_ACCOUNT, 2),
             [](auto& r) { *r.mutable_taskcomplete() = completion(1); }),
         line<Record>(3, "unexpected taskcomplete present")},
        {"version 1 contact with an account event",
         changed(
             push(1, RPCPUSH_CONTACT, 1),
             [](auto& r) { *r.mutable_accountevent() = account_event(1); }),
         line<Record>(1, "unexpected accountevent present")},
        {"version 2 contact with a block-chain event",
         changed(
             push(2, RPCPUSH_CONTACT, 2),
             [](auto& r) {
                 *r.mutable_blockchainevent() = blockchain_event(1);
             }),
         line<Record>(2, "unexpected blockchainevent present")},
        {"version 1 task with a contact event",
         changed(
             push(1, RPCPUSH_TASK, 1),
             [](auto& r) { *r.mutable_contactevent() = contact_event(1); }),
         line<Record>(1, "unexpected contactevent present")},
        {"version 1 task without completion",
         changed(
             push(1, RPCPUSH_TASK, 1), [](auto& r) { r.clear_taskcomplete(); }),
         line<Record>(1, "missing taskcomplete")},
        // Version 1 refuses a session after every other rule passed.
        {"version 1 with session 0",
         changed(account, [](auto& r) { r.set_session(0); }),
         line<Record>(1, "unexpected session present")},
        {"version 3 with a session",
         changed(push(3, RPCPUSH_TASK, 2), [](auto& r) { r.set_session(4); }),
         line<Record>(3, "unexpected session present")},
        {"version 4 with a session",
         changed(
             push(4, RPCPUSH_ACCOUNT, 2), [](auto& r) { r.set_session(4); }),
         ""},
        {"version 4 block chain with an empty id", id(chain, 0),
         line<Record>(4, "unexpected id present")},
        {"version 4 block chain with an account event",
         changed(
             chain,
             [](auto& r) { *r.mutable_accountevent() = account_event(1); }),
         line<Record>(4, "unexpected accountevent present")},
        {"version 4 block chain with a task completion",
         changed(
             chain, [](auto& r) { *r.mutable_taskcomplete() = completion(1); }),
         line<Record>(4, "unexpected taskcomplete present")},
        {"version 4 block chain without event",
         changed(chain, [](auto& r) { r.clear_blockchainevent(); }),
         line<Record>(4, "missing blockchainevent")},
        // Version 4 reads the type first: no id is asked for.
        {"version 4 without type or id",
         changed(
             push(4, RPCPUSH_ACCOUNT, 1),
             [](auto& r) {
                 r.clear_type();
                 r.clear_id();
             }),
         line<Record>(4, "Invalid type(0)")},
        {"version 4 contact without id",
         changed(push(4, RPCPUSH_CONTACT, 2), [](auto& r) { r.clear_id(); }),
         line<Record>(4, "missing id")},
        // Version 5 and later judge a contact push's id after its event.
        {"version 5 new contact with an id",
         changed(
             push(5, RPCPUSH_CONTACT, 3),
             [](auto& r) { *r.mutable_contactevent() = new_contact(); }),
         line<Record>(5, "unexpected id present")},
        {"version 6 new contact with an empty id",
         changed(
             push(6, RPCPUSH_CONTACT, 3),
             [](auto& r) {
                 r.set_id("");
                 *r.mutable_contactevent() = new_contact();
             }),
         line<Record>(6, "unexpected id present")},
        {"version 5 message without id",
         changed(push(5, RPCPUSH_CONTACT, 3), [](auto& r) { r.clear_id(); }),
         line<Record>(5, "missing id")},
        {"version 7 message with an id of 19 bytes",
         id(push(7, RPCPUSH_CONTACT, 1), 19),
         line<Record>(7, "invalid id size(19)")},
        {"version 5 message without id and with a task completion",
         changed(
             push(5, RPCPUSH_CONTACT, 3),
             [](auto& r) {
                 r.clear_id();
                 *r.mutable_taskcomplete() = completion(1);
             }),
         line<Record>(5, "unexpected taskcomplete present")},
        {"version 5 contact with an account event",
         changed(
             push(5, RPCPUSH_CONTACT, 3),
             [](auto& r) { *r.mutable_accountevent() = account_event(1); }),
         line<Record>(5, "unexpected accountevent present")},
        // Other pushes of version 5 to 7 run the version-4 rules and print
        // their own version.
        {"version 6 account without id",
         changed(push(6, RPCPUSH_ACCOUNT, 2), [](auto& r) { r.clear_id(); }),
         line<Record>(6, "missing id")},
        {"version 7 block chain with an id",
         id(push(7, RPCPUSH_BLOCKCHAIN, 1), 32),
         line<Record>(7, "unexpected id present")},
        {"version 5 without type",
         changed(push(5, RPCPUSH_TASK, 2), [](auto& r) { r.clear_type(); }),
         line<Record>(5, "Invalid type(0)")},
        {"version 8", changed(account, [](auto& r) { r.set_version(8); }),
         line<Record>(8, "undefined version(8)"), 0},
        {"version 20", changed(account, [](auto& r) { r.set_version(20); }),
         line<Record>(20, "undefined version(20)"), 0},
    };

    expect_checked_rows(rows);
}

TEST(RPCPushValidator, VersionWithoutAWindow)
{
    using Record = RPCPush;
    const auto row = Row<Record>{
        "block-chain push of version 3 under the version-4 rules",
        changed(
            push(4, RPCPUSH_BLOCKCHAIN, 1), [](auto& r) { r.set_version(3); }),
        line<Record>(
            3, "allowed blockchainevent version not defined for version(3)")};

    expect_row(row, [](const auto& record) {
        return version_4(record, util::LogError());
    });
}

// Push types arrive as the schema knows them: an unknown type (9) is kept
// aside and reads as none.
TEST(RPCPushValidator, UnknownTypeFromTheWire)
{
    auto bytes = std::string{"\x08\x05\x10\x09\x1a\x14", 6};
    bytes.append(text(20, 'p'));
    auto record = RPCPush{};

    ASSERT_TRUE(record.ParseFromString(bytes));
    EXPECT_EQ(record.type(), RPCPUSH_ERROR);

    expect_checked_rows(std::vector<Row<RPCPush>>{
        {"type 9", record, line<RPCPush>(5, "Invalid type(0)")}});
}

// A refused event leaves its own report and dump, then the push's.
TEST(RPCPushValidator, RefusedEventReportsInnermostFirst)
{
    const auto record = changed(push(5, RPCPUSH_CONTACT, 2), [](auto& r) {
        r.mutable_contactevent()->set_message("");
    });
    auto output = Output{};

    EXPECT_FALSE(check(util::LogError(), record));

    const auto text = output.Text();
    const auto event =
        text.find(" * " + line<ContactEvent>(2, "missing message") + "\n");
    const auto parent =
        text.find(" * " + line<RPCPush>(5, "invalid contactevent") + "\n");
    const auto first = text.find("input object:\n");

    ASSERT_NE(event, std::string::npos) << text;
    ASSERT_NE(parent, std::string::npos) << text;
    EXPECT_LT(event, first);
    EXPECT_LT(first, parent);
    EXPECT_NE(text.find("input object:\n", parent), std::string::npos);
    EXPECT_EQ(count(text, " failed: "), 2u) << text;
    EXPECT_EQ(count(text, "input object:\n"), 2u) << text;
}
}  // namespace lumvex::protobuf::test
