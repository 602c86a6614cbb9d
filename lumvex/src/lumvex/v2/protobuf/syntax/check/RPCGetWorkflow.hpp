#pragma once

#include "lumvex/v2/protobuf/syntax/Check.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
LUMVEX_PROTOBUF_SYNTAX_DECLARE(RPCGetWorkflow)
LUMVEX_PROTOBUF_SYNTAX_GATE(RPCGetWorkflow)
}  // namespace syntax
}  // namespace lumvex::protobuf
