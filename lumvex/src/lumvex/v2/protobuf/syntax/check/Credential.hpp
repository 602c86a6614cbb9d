#pragma once

#include "lumvex/v2/protobuf/syntax/Check.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// The expected mode and role (KEYMODE_ERROR and CREDROLE_ERROR demand
// nothing), and whether the signatures are checked.
LUMVEX_PROTOBUF_SYNTAX_DECLARE(
    Credential,
    const KeyMode& = KeyMode{},
    CredentialRole = CredentialRole{},
    bool = true)
}  // namespace syntax
}  // namespace lumvex::protobuf
