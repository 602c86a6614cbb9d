#pragma once

#include "lumvex/v2/protobuf/syntax/Check.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
LUMVEX_PROTOBUF_SYNTAX_DECLARE(RPCSendMessage)
LUMVEX_PROTOBUF_SYNTAX_GATE(RPCSendMessage)
}  // namespace syntax
}  // namespace lumvex::protobuf
