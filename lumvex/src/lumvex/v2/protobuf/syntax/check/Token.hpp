#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "lumvex/v2/protobuf/syntax/Check.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// The purse's cash type and admitted states, then its running figures:
// total value, latest valid-from and earliest valid-to.
LUMVEX_PROTOBUF_SYNTAX_DECLARE(
    Token,
    CashType,
    const std::set<TokenState>&,
    std::string&,
    std::int64_t&,
    std::int64_t&)
}  // namespace syntax
}  // namespace lumvex::protobuf
