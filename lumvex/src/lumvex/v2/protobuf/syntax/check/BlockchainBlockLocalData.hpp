#pragma once

#include "lumvex/v2/protobuf/syntax/Check.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
LUMVEX_PROTOBUF_SYNTAX_DECLARE(BlockchainBlockLocalData)
LUMVEX_PROTOBUF_SYNTAX_GATE(BlockchainBlockLocalData)
}  // namespace syntax
}  // namespace lumvex::protobuf
