#pragma once

#include <string>

#include "lumvex/v2/protobuf/syntax/Check.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
LUMVEX_PROTOBUF_SYNTAX_DECLARE(Purse)
// The purse check with its running total (a serialised amount).
LUMVEX_PROTOBUF_SYNTAX_DECLARE(Purse, std::string&)
}  // namespace syntax
}  // namespace lumvex::protobuf
