#pragma once

#include "lumvex/v2/protobuf/syntax/Check.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// WithId: the item must carry its id; WithoutId: it must not.
LUMVEX_PROTOBUF_SYNTAX_DECLARE(VerificationItem, VerificationCheckType)
}  // namespace syntax
}  // namespace lumvex::protobuf
