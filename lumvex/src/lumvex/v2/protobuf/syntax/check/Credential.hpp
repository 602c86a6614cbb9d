#pragma once

#include "lumvex/v2/protobuf/syntax/Check.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
LUMVEX_PROTOBUF_SYNTAX_DECLARE(Credential, const KeyMode&, CredentialRole, bool)
}  // namespace syntax
}  // namespace lumvex::protobuf
