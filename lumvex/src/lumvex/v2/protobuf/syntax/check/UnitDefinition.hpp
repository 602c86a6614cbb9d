#pragma once

#include "lumvex/v2/protobuf/syntax/Check.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// Without a flag the signature is required.
LUMVEX_PROTOBUF_SYNTAX_DECLARE(UnitDefinition, bool = true)
LUMVEX_PROTOBUF_SYNTAX_GATE(UnitDefinition)
}  // namespace syntax
}  // namespace lumvex::protobuf
