#pragma once

#include "lumvex/v2/protobuf/syntax/Check.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// The check type is handed down to every item of every section.
LUMVEX_PROTOBUF_SYNTAX_DECLARE(ContactData, ClaimCheckType)
}  // namespace syntax
}  // namespace lumvex::protobuf
