#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/ContactItem.pb.h"
#include "lumvex/protobuf/ContactSectionName.pb.h"
#include "lumvex/protobuf/RPCAPIArgument.pb.h"
#include "lumvex/protobuf/RPCAcceptPendingPayment.pb.h"
#include "lumvex/protobuf/RPCAddClaim.pb.h"
#include "lumvex/protobuf/RPCAddContact.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCAPIArgument.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCAcceptPendingPayment.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCAddClaim.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCAddContact.hpp"
#include "Output.hpp"
#include "Records.hpp"

// The small argument records of a command: named arguments, pending
// payments to accept, claims and contacts to add.
namespace lumvex::protobuf::test
{
namespace
{
auto argument() -> RPCAPIArgument
{
    auto out = RPCAPIArgument{};
    out.set_version(1);
    out.set_key("chain");
    out.add_value("btc");
    out.add_value("ltc");

    return out;
}

auto accept(std::size_t account = 32, std::size_t workflow = 32)
    -> RPCAcceptPendingPayment
{
    auto out = RPCAcceptPendingPayment{};
    out.set_version(1);
    out.set_destinationaccount(std::string(account, 'a'));
    out.set_workflow(std::string(workflow, 'w'));

    return out;
}

// A published claim of a nym's scope, its item of the given version.
auto claim(std::uint32_t version, std::uint32_t item = 1) -> RPCAddClaim
{
    auto out = RPCAddClaim{};
    out.set_version(version);
    out.set_sectionversion(1);
    out.set_sectiontype(CONTACTSECTION_SCOPE);
    *out.mutable_item() = contact_item(item);

    return out;
}

auto contact() -> RPCAddContact
{
    auto out = RPCAddContact{};
    out.set_version(1);
    out.set_label("Bob");
    out.set_paymentcode(std::string(112, 'P'));
    out.set_nymid(std::string(32, 'n'));

    return out;
}
}  // namespace

TEST(RPCAPIArgumentValidator, KeyAndValues)
{
    using Record = RPCAPIArgument;
    const auto rows = std::vector<Row<Record>>{
        {"two values", argument(), ""},
        {"no values", changed(argument(), [](auto& r) { r.clear_value(); }),
         ""},
        {"key and value of 512 bytes",
         changed(
             argument(),
             [](auto& r) {
                 r.set_key(std::string(512, 'k'));
                 r.set_value(0, std::string(512, 'v'));
             }),
         ""},
        {"no key", changed(argument(), [](auto& r) { r.clear_key(); }),
         line<Record>(1, "missing key")},
        {"empty key", changed(argument(), [](auto& r) { r.set_key(""); }),
         line<Record>(1, "missing key")},
        {"key of 513 bytes",
         changed(argument(), [](auto& r) { r.set_key(std::string(513, 'k')); }),
         line<Record>(1, "invalid key size(513)")},
        {"second value empty",
         changed(argument(), [](auto& r) { r.set_value(1, ""); }),
         line<Record>(1, "invalid value size(0)")},
        {"first value of 513 bytes",
         changed(
             argument(),
             [](auto& r) { r.set_value(0, std::string(513, 'v')); }),
         line<Record>(1, "invalid value size(513)")},
        {"version 2", changed(argument(), [](auto& r) { r.set_version(2); }),
         line<Record>(2, "undefined version(2)"), 0},
        {"version 20", changed(argument(), [](auto& r) { r.set_version(20); }),
         line<Record>(20, "undefined version(20)"), 0},
    };

    expect_checked_rows(rows);
}

TEST(RPCAcceptPendingPaymentValidator, AccountAndWorkflow)
{
    using Record = RPCAcceptPendingPayment;
    const auto rows = std::vector<Row<Record>>{
        {"identifiers of 32 bytes", accept(), ""},
        {"identifiers of 20 bytes", accept(20, 20), ""},
        {"identifiers of 116 bytes", accept(116, 116), ""},
        {"no account",
         changed(accept(), [](auto& r) { r.clear_destinationaccount(); }),
         line<Record>(1, "missing destinationaccount")},
        {"empty account",
         changed(accept(), [](auto& r) { r.set_destinationaccount(""); }),
         line<Record>(1, "missing destinationaccount")},
        // The account is judged before the workflow.
        {"account of 19 bytes, no workflow",
         changed(accept(19), [](auto& r) { r.clear_workflow(); }),
         line<Record>(1, "invalid destinationaccount size(19)")},
        {"account of 117 bytes", accept(117),
         line<Record>(1, "invalid destinationaccount size(117)")},
        {"no workflow", changed(accept(), [](auto& r) { r.clear_workflow(); }),
         line<Record>(1, "missing workflow")},
        {"workflow of 19 bytes", accept(32, 19),
         line<Record>(1, "invalid workflow size(19)")},
        {"workflow of 117 bytes", accept(32, 117),
         line<Record>(1, "invalid workflow size(117)")},
        {"version 2", changed(accept(), [](auto& r) { r.set_version(2); }),
         line<Record>(2, "undefined version(2)"), 0},
    };

    expect_checked_rows(rows);
}

TEST(RPCAddClaimValidator, SectionAndItem)
{
    using Record = RPCAddClaim;
    const auto rows = std::vector<Row<Record>>{
        {"version 1, item of version 1", claim(1), ""},
        {"version 1, item of version 5", claim(1, 5), ""},
        // Version 2 runs the rules of version 1 with its own window.
        {"version 2, item of version 6", claim(2, 6), ""},
        {"nothing set",
         changed(
             claim(1),
             [](auto& r) {
                 r.clear_sectionversion();
                 r.clear_sectiontype();
                 r.clear_item();
             }),
         line<Record>(1, "missing sectionversion")},
        {"no section type",
         changed(claim(1), [](auto& r) { r.clear_sectiontype(); }),
         line<Record>(1, "missing sectiontype")},
        {"no item", changed(claim(2), [](auto& r) { r.clear_item(); }),
         line<Record>(2, "missing item")},
        {"version 1, item of version 6", claim(1, 6),
         outside_range("ContactItem", 6, "[1, 5]"), 2,
         line<Record>(1, "invalid item")},
        {"item with an id",
         changed(
             claim(1),
             [](auto& r) {
                 *r.mutable_item()->mutable_id() = identifier('i');
             }),
         line<ContactItem>(1, "unexpected id present"), 2,
         line<Record>(1, "invalid item")},
        {"item type outside the section",
         changed(
             claim(2),
             [](auto& r) { r.set_sectiontype(CONTACTSECTION_CONTRACT); }),
         line<ContactItem>(1, "invalid type"), 2,
         line<Record>(2, "invalid item")},
        {"version 3", changed(claim(1), [](auto& r) { r.set_version(3); }),
         line<Record>(3, "undefined version(3)"), 0},
    };

    expect_checked_rows(rows);
}

TEST(RPCAddClaimValidator, VersionWithoutAWindow)
{
    using Record = RPCAddClaim;
    const auto rows = std::vector<Row<Record>>{
        {"version 0", changed(claim(1), [](auto& r) { r.set_version(0); }),
         line<Record>(0, "allowed item version not defined for version(0)")},
        {"version 3", changed(claim(1), [](auto& r) { r.set_version(3); }),
         line<Record>(3, "allowed item version not defined for version(3)")},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return version_1(record, util::LogError());
        });
    }
}

// A refused item leaves its own line and dump first, then the claim's.
TEST(RPCAddClaimValidator, RefusedItemReportsInnermostFirst)
{
    const auto record = changed(claim(1), [](auto& r) {
        *r.mutable_item()->mutable_id() = identifier('i');
    });
    auto output = Output{};

    EXPECT_FALSE(check(util::LogError(), record));

    const auto text = output.Text();
    const auto item = text.find(line<ContactItem>(1, "unexpected id present"));
    const auto parent = text.find(line<RPCAddClaim>(1, "invalid item"));
    const auto first = text.find("input object:\n");
    const auto second = text.find("input object:\n", first + 1u);

    ASSERT_NE(item, std::string::npos) << text;
    ASSERT_NE(parent, std::string::npos) << text;
    EXPECT_LT(item, first);
    EXPECT_LT(first, parent);
    EXPECT_LT(parent, second);
    EXPECT_EQ(count(text, "input object:\n"), 2u);
    EXPECT_EQ(count(text, " failed: "), 2u) << text;
}

TEST(RPCAddContactValidator, OptionalFields)
{
    using Record = RPCAddContact;
    const auto rows = std::vector<Row<Record>>{
        {"all three", contact(), ""},
        {"none",
         changed(
             contact(),
             [](auto& r) {
                 r.clear_label();
                 r.clear_paymentcode();
                 r.clear_nymid();
             }),
         ""},
        {"empty texts",
         changed(
             contact(),
             [](auto& r) {
                 r.set_label("");
                 r.set_paymentcode("");
                 r.set_nymid("");
             }),
         ""},
        {"nym id of 20 bytes",
         changed(contact(), [](auto& r) { r.set_nymid(std::string(20, 'n')); }),
         ""},
        {"nym id of 116 bytes",
         changed(
             contact(), [](auto& r) { r.set_nymid(std::string(116, 'n')); }),
         ""},
        // The label is judged before the other two.
        {"label of 513 bytes and a short nym id",
         changed(
             contact(),
             [](auto& r) {
                 r.set_label(std::string(513, 'l'));
                 r.set_nymid("short");
             }),
         line<Record>(1, "invalid label size(513)")},
        {"payment code of 513 bytes",
         changed(
             contact(),
             [](auto& r) { r.set_paymentcode(std::string(513, 'P')); }),
         line<Record>(1, "invalid paymentcode size(513)")},
        {"nym id of 19 bytes",
         changed(contact(), [](auto& r) { r.set_nymid(std::string(19, 'n')); }),
         line<Record>(1, "invalid nymid size(19)")},
        {"nym id of 117 bytes",
         changed(
             contact(), [](auto& r) { r.set_nymid(std::string(117, 'n')); }),
         line<Record>(1, "invalid nymid size(117)")},
        {"version 2", changed(contact(), [](auto& r) { r.set_version(2); }),
         line<Record>(2, "undefined version(2)"), 0},
    };

    expect_checked_rows(rows);
}
}  // namespace lumvex::protobuf::test
