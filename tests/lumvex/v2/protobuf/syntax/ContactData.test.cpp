#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/ContactData.pb.h"
#include "lumvex/protobuf/ContactItem.pb.h"
#include "lumvex/protobuf/ContactSection.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/ContactData.hpp"
#include "lumvex/v2/protobuf/syntax/check/ContactSection.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto section(std::uint32_t version, ContactSectionName name) -> ContactSection
{
    auto out = contact_section(version);
    out.set_name(name);
    // A type each section used here admits.
    if (CONTACTSECTION_SCOPE == name) {
        out.mutable_item(0)->set_type(CITEMTYPE_INDIVIDUAL);
    } else if (CONTACTSECTION_PROCEDURE == name) {
        out.mutable_item(0)->set_type(CITEMTYPE_BTC);
    } else {
        out.mutable_item(0)->set_type(CITEMTYPE_EMAIL);
    }

    return out;
}
}  // namespace

TEST(ContactSectionValidator, NamesAndItems)
{
    // The profile version (3) decides the names, the section's own version
    // the item types.
    const auto rows = std::vector<Row<ContactSection>>{
        {"version 1", contact_section(1), ""},
        {"version 5 without items",
         changed(contact_section(5), [](auto& r) { r.clear_item(); }), ""},
        {"version 6", contact_section(6), ""},
        {"two identical items",
         changed(
             contact_section(2),
             [](auto& r) { *r.add_item() = contact_item(2); }),
         ""},
        {"procedure section", section(3, CONTACTSECTION_PROCEDURE), ""},
        {"no name",
         changed(contact_section(1), [](auto& r) { r.clear_name(); }),
         line<ContactSection>(1, "missing name")},
        {"error name",
         changed(
             contact_section(1),
             [](auto& r) { r.set_name(CONTACTSECTION_ERROR); }),
         line<ContactSection>(1, "invalid name(0)")},
        {"version 6 without items",
         changed(contact_section(6), [](auto& r) { r.clear_item(); }),
         line<ContactSection>(6, "missing item")},
        {"item of version 4 in a section of version 3",
         changed(
             contact_section(3),
             [](auto& r) { r.mutable_item(0)->set_version(4); }),
         "verify version 4 lumvex.protobuf.ContactItem failed: version "
         "outside allowed range [1, 3](4)",
         2, line<ContactSection>(3, "invalid item")},
        {"item with an id",
         changed(
             contact_section(1),
             [](auto& r) {
                 *r.mutable_item(0)->mutable_id() = identifier('i');
             }),
         line<ContactItem>(1, "unexpected id present"), 2,
         line<ContactSection>(1, "invalid item")},
        {"version 7",
         changed(contact_section(1), [](auto& r) { r.set_version(7); }),
         line<ContactSection>(7, "undefined version(7)"), 0},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check_version(
                record, util::LogError(), 1, 20, ClaimCheckType::WithoutId, 3u);
        });
    }
}

TEST(ContactSectionValidator, NamesFollowTheProfileVersion)
{
    const auto row = Row<ContactSection>{
        "procedure section in a profile of version 2",
        section(2, CONTACTSECTION_PROCEDURE),
        line<ContactSection>(2, "invalid name(10)")};

    expect_row(row, [](const auto& record) {
        return check_version(
            record, util::LogError(), 1, 20, ClaimCheckType::WithoutId, 2u);
    });
}

TEST(ContactDataValidator, Sections)
{
    const auto rows = std::vector<Row<ContactData>>{
        {"no sections",
         changed(contact_data(1), [](auto& r) { r.clear_section(); }), ""},
        {"version 1", contact_data(1), ""},
        {"version 6, two sections",
         changed(
             contact_data(6),
             [](auto& r) {
                 *r.add_section() = section(6, CONTACTSECTION_COMMUNICATION);
             }),
         ""},
        {"sections of versions 2 and 1 in a profile of version 2",
         changed(
             contact_data(2),
             [](auto& r) {
                 *r.add_section() = section(1, CONTACTSECTION_COMMUNICATION);
             }),
         ""},
        {"duplicate section",
         changed(
             contact_data(1),
             [](auto& r) { *r.add_section() = contact_section(1); }),
         line<ContactData>(1, "duplicate section")},
        {"section of version 2 in a profile of version 1",
         changed(
             contact_data(1),
             [](auto& r) { r.mutable_section(0)->set_version(2); }),
         "verify version 2 lumvex.protobuf.ContactSection failed: version "
         "outside allowed range [1, 1](2)",
         2, line<ContactData>(1, "invalid section")},
        {"section of version 3 in a profile of version 4",
         changed(
             contact_data(4),
             [](auto& r) { *r.mutable_section(0) = contact_section(3); }),
         "verify version 3 lumvex.protobuf.ContactSection failed: version "
         "outside allowed range [4, 4](3)",
         2, line<ContactData>(4, "invalid section")},
        {"version 7",
         changed(contact_data(1), [](auto& r) { r.set_version(7); }),
         line<ContactData>(7, "undefined version(7)"), 0},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check_version(
                record, util::LogError(), 1, 20, ClaimCheckType::WithoutId);
        });
    }
}

TEST(ContactDataValidator, AFailingItemIsReportedInnermostFirst)
{
    auto profile = contact_data(5);
    *profile.mutable_section(0)->mutable_item(0)->mutable_id() =
        identifier('i');
    auto output = Output{};

    EXPECT_FALSE(check_version(
        profile, util::LogError(), 1, 20, ClaimCheckType::WithoutId));

    const auto text = output.Text();
    const auto item = text.find(line<ContactItem>(5, "unexpected id present"));
    const auto section = text.find(line<ContactSection>(5, "invalid item"));
    const auto data = text.find(line<ContactData>(5, "invalid section"));
    ASSERT_NE(item, std::string::npos) << text;
    ASSERT_NE(section, std::string::npos) << text;
    ASSERT_NE(data, std::string::npos) << text;
    EXPECT_LT(item, section);
    EXPECT_LT(section, data);
    EXPECT_EQ(count(text, "input object:"), 3u) << text;
}

TEST(ContactDataValidator, ProfileVersionWithoutARowRefusesItsSections)
{
    const auto row = Row<ContactData>{
        "version 7 under the version-1 rules",
        changed(contact_data(1), [](auto& r) { r.set_version(7); }),
        line<ContactData>(
            7, "allowed contact section version not defined for version(7)")};

    expect_row(row, [](const auto& record) {
        return version_1(record, util::LogError(), ClaimCheckType::WithoutId);
    });
}
}  // namespace lumvex::protobuf::test
