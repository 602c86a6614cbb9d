#pragma once

#include "lumvex/v2/protobuf/syntax/Check.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
LUMVEX_PROTOBUF_SYNTAX_DECLARE(RPCPush)
LUMVEX_PROTOBUF_SYNTAX_GATE(RPCPush)
}  // namespace syntax
}  // namespace lumvex::protobuf
