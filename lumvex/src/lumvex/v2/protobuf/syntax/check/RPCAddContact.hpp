#pragma once

#include "lumvex/v2/protobuf/syntax/Check.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
LUMVEX_PROTOBUF_SYNTAX_DECLARE(RPCAddContact)
LUMVEX_PROTOBUF_SYNTAX_GATE(RPCAddContact)
}  // namespace syntax
}  // namespace lumvex::protobuf
