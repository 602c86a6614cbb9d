#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/Claim.pb.h"
#include "lumvex/protobuf/ContactItem.pb.h"
#include "lumvex/protobuf/Identifier.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/Claim.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto claim(std::uint32_t version, std::uint32_t itemVersion) -> Claim
{
    auto out = Claim{};
    out.set_version(version);
    *out.mutable_nym() = identifier('n');
    out.set_section(CONTACTSECTION_SCOPE);
    *out.mutable_item() = contact_item(itemVersion);

    return out;
}
}  // namespace

TEST(ClaimValidator, NymAndItem)
{
    const auto rows = std::vector<Row<Claim>>{
        {"version 1", claim(1, 1), ""},
        {"version 6 with an item of version 1", claim(6, 1), ""},
        {"version 6 with an item of version 6", claim(6, 6), ""},
        // Neither the item's id nor its section is judged.
        {"item with an id and a type outside the section",
         changed(
             claim(1, 1),
             [](auto& r) {
                 *r.mutable_item()->mutable_id() = identifier('i');
                 r.mutable_item()->set_type(CITEMTYPE_BTC);
                 r.set_section(CONTACTSECTION_ERROR);
             }),
         ""},
        {"no nym and no item",
         changed(
             claim(1, 1),
             [](auto& r) {
                 r.clear_nym();
                 r.clear_item();
             }),
         line<Claim>(1, "missing nym")},
        {"nym of version 2",
         changed(claim(1, 1), [](auto& r) { r.mutable_nym()->set_version(2); }),
         "verify version 2 lumvex.protobuf.Identifier failed: version outside "
         "allowed range [1, 1](2)",
         2, line<Claim>(1, "invalid nym")},
        {"no item", changed(claim(1, 1), [](auto& r) { r.clear_item(); }),
         line<Claim>(1, "missing item")},
        {"item without type",
         changed(claim(2, 2), [](auto& r) { r.mutable_item()->clear_type(); }),
         line<ContactItem>(2, "missing type"), 2,
         line<Claim>(2, "invalid item")},
        {"item of version 7", claim(6, 7),
         "verify version 7 lumvex.protobuf.ContactItem failed: version outside "
         "allowed range [1, 6](7)",
         2, line<Claim>(6, "invalid item")},
        {"version 7", changed(claim(1, 1), [](auto& r) { r.set_version(7); }),
         line<Claim>(7, "undefined version(7)"), 0},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}
}  // namespace lumvex::protobuf::test
