#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/ContactItem.pb.h"
#include "lumvex/protobuf/Identifier.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/ContactItem.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
namespace
{
const auto scope_ = contact::ContactSectionVersion{1, CONTACTSECTION_SCOPE};

auto with_id(ContactItem item) -> ContactItem
{
    *item.mutable_id() = identifier('i');

    return item;
}
}  // namespace

TEST(ContactItemValidator, OwnRules)
{
    const auto rows = std::vector<Row<ContactItem>>{
        {"version 1", contact_item(1), ""},
        {"version 6 with id, subtype, supersession and commitment",
         changed(
             with_id(contact_item(6)),
             [](auto& r) {
                 r.set_subtype("");
                 *r.mutable_commitment() = identifier('c');
                 *r.add_superscedes() = identifier('o');
                 *r.add_superscedes() = identifier('o');
                 r.add_attribute(CITEMATTR_LOCAL);
                 r.add_attribute(CITEMATTR_LOCAL);
             }),
         ""},
        {"empty value",
         changed(contact_item(1), [](auto& r) { r.set_value(""); }), ""},
        {"type 0",
         changed(contact_item(1), [](auto& r) { r.set_type(CITEMTYPE_ERROR); }),
         ""},
        {"start equal to end",
         changed(
             contact_item(1),
             [](auto& r) {
                 r.set_start(50);
                 r.set_end(50);
             }),
         ""},
        {"negative start, no end",
         changed(contact_item(1), [](auto& r) { r.set_start(-10); }), ""},
        {"start without end",
         changed(contact_item(1), [](auto& r) { r.set_start(100); }),
         line<ContactItem>(1, "invalid time range")},
        {"no type and no data",
         changed(
             contact_item(1),
             [](auto& r) {
                 r.clear_type();
                 r.clear_data();
             }),
         line<ContactItem>(1, "missing type")},
        {"no data", changed(contact_item(1), [](auto& r) { r.clear_data(); }),
         line<ContactItem>(1, "missing commitment")},
        {"local attribute at version 2",
         changed(
             contact_item(2),
             [](auto& r) {
                 r.add_attribute(CITEMATTR_LOCAL);
                 r.set_subtype("x");
             }),
         line<ContactItem>(2, "invalid attribute")},
        {"subtype at version 2",
         changed(contact_item(2), [](auto& r) { r.set_subtype(""); }),
         line<ContactItem>(2, "Subtype present but not allowed")},
        {"subtype at version 3",
         changed(contact_item(3), [](auto& r) { r.set_subtype("legal"); }), ""},
        // A child's own report and dump come first.
        {"id of version 2",
         changed(
             with_id(contact_item(1)),
             [](auto& r) { r.mutable_id()->set_version(2); }),
         "verify version 2 lumvex.protobuf.Identifier failed: version outside "
         "allowed range [1, 1](2)",
         2, line<ContactItem>(1, "invalid id")},
        {"commitment hash of 65 bytes",
         changed(
             contact_item(4),
             [](auto& r) {
                 *r.mutable_commitment() = identifier('c');
                 r.mutable_commitment()->set_hash(std::string(65, 'h'));
             }),
         "verify version 1 lumvex::protobuf::Identifier failed: hash too long",
         2, line<ContactItem>(4, "invalid commitment")},
        {"second superseded id of version 2",
         changed(
             contact_item(5),
             [](auto& r) {
                 *r.add_superscedes() = identifier('a');
                 *r.add_superscedes() = identifier('b');
                 r.mutable_superscedes(1)->set_version(2);
             }),
         "verify version 2 lumvex.protobuf.Identifier failed: version outside "
         "allowed range [1, 1](2)",
         2, line<ContactItem>(5, "invalid superscedes")},
        {"version 7",
         changed(contact_item(1), [](auto& r) { r.set_version(7); }),
         line<ContactItem>(7, "undefined version(7)"), 0},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}

TEST(ContactItemValidator, ClaimRules)
{
    const auto withoutId = std::vector<Row<ContactItem>>{
        {"published item", contact_item(1), ""},
        {"published item with id", with_id(contact_item(1)),
         line<ContactItem>(1, "unexpected id present")},
        // The id is judged before it is refused.
        {"published item with a bad id",
         changed(
             with_id(contact_item(1)),
             [](auto& r) { r.mutable_id()->set_hash(std::string(65, 'h')); }),
         "verify version 1 lumvex::protobuf::Identifier failed: hash too long",
         2, line<ContactItem>(1, "invalid id")},
        {"type the section does not admit",
         changed(contact_item(1), [](auto& r) { r.set_type(CITEMTYPE_BTC); }),
         line<ContactItem>(1, "invalid type")},
        {"version 7",
         changed(contact_item(1), [](auto& r) { r.set_version(7); }),
         line<ContactItem>(7, "undefined version(7)"), 0},
    };
    const auto withId = std::vector<Row<ContactItem>>{
        {"stored claim", with_id(contact_item(3)), ""},
        {"stored claim without id", contact_item(3),
         line<ContactItem>(3, "missing id")},
        {"stored claim without id or data",
         changed(contact_item(3), [](auto& r) { r.clear_data(); }),
         line<ContactItem>(3, "missing commitment")},
    };

    for (const auto& row : withoutId) {
        expect_row(row, [](const auto& record) {
            return check_version(
                record, util::LogError(), 1, 20, ClaimCheckType::WithoutId,
                scope_);
        });
    }

    for (const auto& row : withId) {
        expect_row(row, [](const auto& record) {
            return check_version(
                record, util::LogError(), 1, 20, ClaimCheckType::WithId,
                scope_);
        });
    }
}

TEST(ContactItemValidator, TypesAreJudgedByTheSectionPassedIn)
{
    auto email = contact_item(1);
    email.set_type(CITEMTYPE_EMAIL);
    const auto communication =
        contact::ContactSectionVersion{1, CONTACTSECTION_COMMUNICATION};
    ASSERT_TRUE(ValidContactItemType(communication, CITEMTYPE_EMAIL));
    auto output = Output{};

    EXPECT_TRUE(version_1(
        email, util::LogError(), ClaimCheckType::WithoutId, communication));
    EXPECT_FALSE(
        version_1(email, util::LogError(), ClaimCheckType::WithoutId, scope_));
    // A section without a row admits nothing.
    EXPECT_FALSE(version_1(
        contact_item(1), util::LogError(), ClaimCheckType::WithoutId,
        {1, CONTACTSECTION_ERROR}));
    EXPECT_EQ(count(output.Text(), "failed: invalid type"), 2u)
        << output.Text();
}
}  // namespace lumvex::protobuf::test
