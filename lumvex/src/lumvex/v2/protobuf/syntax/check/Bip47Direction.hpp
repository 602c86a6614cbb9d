#pragma once

#include "lumvex/v2/protobuf/syntax/Check.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
LUMVEX_PROTOBUF_SYNTAX_DECLARE(Bip47Direction)
LUMVEX_PROTOBUF_SYNTAX_GATE(Bip47Direction)
}  // namespace syntax
}  // namespace lumvex::protobuf
