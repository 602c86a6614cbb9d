#pragma once

#include "lumvex/v2/protobuf/syntax/Check.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
LUMVEX_PROTOBUF_SYNTAX_DECLARE(StorageBip47Contexts)
LUMVEX_PROTOBUF_SYNTAX_GATE(StorageBip47Contexts)
}  // namespace syntax
}  // namespace lumvex::protobuf
