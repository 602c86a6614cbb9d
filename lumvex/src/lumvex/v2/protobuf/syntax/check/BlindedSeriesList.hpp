#pragma once

#include <string>

#include "lumvex/v2/protobuf/syntax/Check.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
LUMVEX_PROTOBUF_SYNTAX_DECLARE(BlindedSeriesList, const std::string&)
}  // namespace syntax
}  // namespace lumvex::protobuf
