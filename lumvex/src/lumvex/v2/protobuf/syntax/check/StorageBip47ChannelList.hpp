#pragma once

#include "lumvex/v2/protobuf/syntax/Check.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
LUMVEX_PROTOBUF_SYNTAX_DECLARE(StorageBip47ChannelList)
LUMVEX_PROTOBUF_SYNTAX_GATE(StorageBip47ChannelList)
}  // namespace syntax
}  // namespace lumvex::protobuf
