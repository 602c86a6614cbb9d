#pragma once

#include "lumvex/v2/protobuf/syntax/Check.hpp"
#include "lumvex/v2/protobuf/syntax/ContactValidity.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// The item's own rules, for a claim.
LUMVEX_PROTOBUF_SYNTAX_DECLARE(ContactItem)
LUMVEX_PROTOBUF_SYNTAX_GATE(ContactItem)
// An item of a section: its own rules, then whether it must carry an id, and
// whether its type belongs to the section (version, name) that holds it.
LUMVEX_PROTOBUF_SYNTAX_DECLARE(
    ContactItem,
    ClaimCheckType,
    contact::ContactSectionVersion)
}  // namespace syntax
}  // namespace lumvex::protobuf
