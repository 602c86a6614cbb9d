#pragma once

#include "lumvex/v2/protobuf/syntax/Check.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
LUMVEX_PROTOBUF_SYNTAX_DECLARE(RPCResponse)
// With the success flag computed by the caller.
LUMVEX_PROTOBUF_SYNTAX_DECLARE(RPCResponse, bool)
LUMVEX_PROTOBUF_SYNTAX_GATE(RPCResponse)
}  // namespace syntax
}  // namespace lumvex::protobuf
