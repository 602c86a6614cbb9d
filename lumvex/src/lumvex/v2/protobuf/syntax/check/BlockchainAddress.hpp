#pragma once

#include "lumvex/v2/protobuf/syntax/Check.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
LUMVEX_PROTOBUF_SYNTAX_DECLARE(BlockchainAddress, bool, bool)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(BlockchainAddress)
LUMVEX_PROTOBUF_SYNTAX_GATE(BlockchainAddress)
}  // namespace syntax
}  // namespace lumvex::protobuf
