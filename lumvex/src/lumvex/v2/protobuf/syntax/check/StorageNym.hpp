#pragma once

#include "lumvex/v2/protobuf/syntax/Check.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
LUMVEX_PROTOBUF_SYNTAX_DECLARE(StorageNym)
LUMVEX_PROTOBUF_SYNTAX_GATE(StorageNym)
}  // namespace syntax
}  // namespace lumvex::protobuf
