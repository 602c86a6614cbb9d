#include "lumvex/v2/protobuf/syntax/check/ContactItem.hpp"

#include <stdexcept>

#include "lumvex/protobuf/ContactItem.pb.h"
#include "lumvex/protobuf/Identifier.pb.h"
#include "lumvex/v2/protobuf/syntax/ContactValidity.hpp"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/Identifier.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
auto valid_attribute(
    const std::uint32_t version,
    const ContactItemAttribute attribute) noexcept -> bool
{
    try {
        return ValidContactItemAttribute(version, attribute);
    } catch (const std::out_of_range&) {
        // An item version the contact tables do not hold admits nothing.
        return false;
    }
}
}  // namespace

auto version_1(const ContactItem& input, const util::Logger& log) -> bool
{
    const auto& identifiers = ContactItemAllowedIdentifier();

    if (input.has_id() &&
        (false == check_child(input, log, identifiers, "id", input.id()))) {
        return false;
    }

    // An absent start or end reads as 0.
    if (input.end() < input.start()) {
        return fail(input, log, "invalid time range");
    }

    // The type's value is judged against the section holding the item.
    if (false == input.has_type()) { return fail(input, log, "missing type"); }

    switch (input.data_case()) {
    case ContactItem::kValue: {
        // Any bytes, also none.
    } break;
    case ContactItem::kCommitment: {
        if (false ==
            check_child(
                input, log, identifiers, "commitment", input.commitment())) {
            return false;
        }
    } break;
    case ContactItem::DATA_NOT_SET: {
        return fail(input, log, "missing commitment");
    }
    }

    for (const auto attribute : input.attribute()) {
        if (false == valid_attribute(
                         input.version(),
                         static_cast<ContactItemAttribute>(attribute))) {
            return fail(input, log, "invalid attribute");
        }
    }

    if (input.has_subtype() && (input.version() <= 2u)) {
        return fail(input, log, "Subtype present but not allowed");
    }

    for (const auto& superseded : input.superscedes()) {
        if (false ==
            check_child(input, log, identifiers, "superscedes", superseded)) {
            return false;
        }
    }

    return true;
}

auto version_1(
    const ContactItem& input,
    const util::Logger& log,
    ClaimCheckType checkType,
    contact::ContactSectionVersion section) -> bool
{
    if (false == version_1(input, log)) { return false; }

    // Published profile data carries no ids; stored claims always do. Any
    // value but WithoutId asks for an id.
    if (ClaimCheckType::WithoutId == checkType) {
        if (false ==
            check_forbidden(
                input, log, {{input.has_id(), "unexpected id present"}})) {
            return false;
        }
    } else if (false == input.has_id()) {
        return fail(input, log, "missing id");
    }

    if (false == ValidContactItemType(section, input.type())) {
        return fail(input, log, "invalid type");
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_FORWARD(ContactItem, (), 2, 6, 1)
LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(ContactItem, (), 7, 20)
LUMVEX_PROTOBUF_SYNTAX_FORWARD(
    ContactItem,
    (ClaimCheckType, contact::ContactSectionVersion),
    2,
    6,
    1)
LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(
    ContactItem,
    (ClaimCheckType, contact::ContactSectionVersion),
    7,
    20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(ContactItem)
}  // namespace syntax
}  // namespace lumvex::protobuf
