#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/Contact.pb.h"
#include "lumvex/protobuf/ContactData.pb.h"
#include "lumvex/protobuf/ContactItem.pb.h"
#include "lumvex/protobuf/ContactSection.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/Contact.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto contact(std::uint32_t version, std::uint32_t dataVersion) -> Contact
{
    auto out = Contact{};
    out.set_version(version);
    out.set_id(std::string(32, 'c'));
    out.set_revision(0);
    out.set_label("Alice");
    *out.mutable_contactdata() = contact_data(dataVersion);

    return out;
}

auto with_id(Contact record, std::size_t size) -> Contact
{
    record.set_id(std::string(size, 'c'));

    return record;
}
}  // namespace

TEST(ContactValidator, IdLabelProfileAndMerges)
{
    const auto rows = std::vector<Row<Contact>>{
        {"version 1", contact(1, 1), ""},
        {"version 1 with a profile of version 4", contact(1, 4), ""},
        {"version 2", contact(2, 5), ""},
        {"version 3", contact(3, 6), ""},
        {"id of 20 bytes, nothing else",
         changed(
             with_id(contact(1, 1), 20),
             [](auto& r) {
                 r.clear_label();
                 r.clear_contactdata();
             }),
         ""},
        {"id of 116 bytes, label of 512 bytes",
         changed(
             with_id(contact(1, 1), 116),
             [](auto& r) { r.set_label(std::string(512, 'l')); }),
         ""},
        {"merged into another",
         changed(
             contact(1, 1),
             [](auto& r) { r.set_mergedto(std::string(20, 'm')); }),
         ""},
        {"survivor of two merges",
         changed(
             contact(1, 1),
             [](auto& r) {
                 r.add_merged(std::string(20, 'a'));
                 r.add_merged(std::string(116, 'b'));
             }),
         ""},
        {"no id", changed(contact(1, 1), [](auto& r) { r.clear_id(); }),
         line<Contact>(1, "missing id")},
        {"id of 19 bytes", with_id(contact(1, 1), 19),
         line<Contact>(1, "invalid id(" + std::string(19, 'c') + ")")},
        {"id of 117 bytes", with_id(contact(1, 1), 117),
         line<Contact>(1, "invalid id(" + std::string(117, 'c') + ")")},
        // The report names the contact, not the label.
        {"label of 513 bytes",
         changed(
             contact(1, 1),
             [](auto& r) { r.set_label(std::string(513, 'l')); }),
         line<Contact>(1, "invalid label(" + std::string(32, 'c') + ")")},
        {"profile of version 4 in a contact of version 2", contact(2, 4),
         "verify version 4 lumvex.protobuf.ContactData failed: version outside "
         "allowed range [5, 5](4)",
         2, line<Contact>(2, "invalid contactdata")},
        {"profile item with an id",
         changed(
             contact(1, 1),
             [](auto& r) {
                 *r.mutable_contactdata()
                      ->mutable_section(0)
                      ->mutable_item(0)
                      ->mutable_id() = identifier('i');
             }),
         line<ContactItem>(1, "unexpected id present"), 4,
         line<Contact>(1, "invalid contactdata")},
        {"merged and survivor",
         changed(
             contact(1, 1),
             [](auto& r) {
                 r.set_mergedto("m");
                 r.add_merged("a");
             }),
         line<Contact>(1, "merged contact may not contain child merges")},
        {"mergedto of 10 bytes",
         changed(
             contact(1, 1),
             [](auto& r) { r.set_mergedto(std::string(10, 'm')); }),
         line<Contact>(1, "invalid mergedto size(10)")},
        {"empty mergedto, empty merged entry",
         changed(
             contact(1, 1),
             [](auto& r) {
                 r.set_mergedto("");
                 r.add_merged("");
             }),
         line<Contact>(1, "invalid merged size(0)")},
        {"version 4", changed(contact(3, 6), [](auto& r) { r.set_version(4); }),
         line<Contact>(4, "undefined version(4)"), 0},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}
}  // namespace lumvex::protobuf::test
