#pragma once

#include "lumvex/v2/protobuf/syntax/Check.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
LUMVEX_PROTOBUF_SYNTAX_DECLARE(P2PBlockchainSync)
LUMVEX_PROTOBUF_SYNTAX_GATE(P2PBlockchainSync)
}  // namespace syntax
}  // namespace lumvex::protobuf
