#pragma once

#include "lumvex/v2/protobuf/syntax/Check.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
LUMVEX_PROTOBUF_SYNTAX_DECLARE(Bip47Channel)
LUMVEX_PROTOBUF_SYNTAX_GATE(Bip47Channel)
}  // namespace syntax
}  // namespace lumvex::protobuf
