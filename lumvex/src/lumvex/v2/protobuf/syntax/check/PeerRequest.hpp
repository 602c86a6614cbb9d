#pragma once

#include "lumvex/v2/protobuf/syntax/Check.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
LUMVEX_PROTOBUF_SYNTAX_DECLARE(PeerRequest)
LUMVEX_PROTOBUF_SYNTAX_GATE(PeerRequest)
}  // namespace syntax
}  // namespace lumvex::protobuf
