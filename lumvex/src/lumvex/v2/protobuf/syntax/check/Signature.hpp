#pragma once

#include "lumvex/v2/protobuf/syntax/Check.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// Role-only form; SIGROLE_ERROR asks for no particular role.
LUMVEX_PROTOBUF_SYNTAX_DECLARE(Signature, SignatureRole = SignatureRole{})
// Full form: the credential and its master, and the four signature counters.
LUMVEX_PROTOBUF_SYNTAX_DECLARE(
    Signature,
    const Identifier&,
    const Identifier&,
    unsigned int&,
    unsigned int&,
    unsigned int&,
    unsigned int&,
    SignatureRole = SignatureRole{})
LUMVEX_PROTOBUF_SYNTAX_GATE(Signature)
}  // namespace syntax
}  // namespace lumvex::protobuf
