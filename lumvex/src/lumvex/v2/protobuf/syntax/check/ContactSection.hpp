#pragma once

#include <cstdint>

#include "lumvex/v2/protobuf/syntax/Check.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// The check type is handed down to every item; the number is the version of
// the contact data holding the section, which decides the names allowed.
LUMVEX_PROTOBUF_SYNTAX_DECLARE(ContactSection, ClaimCheckType, std::uint32_t)
}  // namespace syntax
}  // namespace lumvex::protobuf
