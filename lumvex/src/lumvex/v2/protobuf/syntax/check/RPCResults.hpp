#pragma once

#include "lumvex/v2/protobuf/syntax/Check.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
LUMVEX_PROTOBUF_SYNTAX_DECLARE(RPCResults)
LUMVEX_PROTOBUF_SYNTAX_GATE(RPCResults)
}  // namespace syntax
}  // namespace lumvex::protobuf
