#pragma once

#include "lumvex/v2/protobuf/syntax/Check.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
LUMVEX_PROTOBUF_SYNTAX_DECLARE(
    Authority,
    const Identifier&,
    const KeyMode&,
    bool&,
    const AuthorityMode& = AuthorityMode{})
}  // namespace syntax
}  // namespace lumvex::protobuf
