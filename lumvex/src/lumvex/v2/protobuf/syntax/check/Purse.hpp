#pragma once

#include <string>

#include "lumvex/v2/protobuf/syntax/Check.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
LUMVEX_PROTOBUF_SYNTAX_DECLARE(Purse)
LUMVEX_PROTOBUF_SYNTAX_GATE(Purse)
// The purse check with its running total (a serialised amount), which every
// version runs.
LUMVEX_PROTOBUF_SYNTAX_VERSION(1, Purse, std::string&);
}  // namespace syntax
}  // namespace lumvex::protobuf
