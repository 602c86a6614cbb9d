#include "lumvex/v2/protobuf/syntax/check/Cashtoken.hpp"

#include "lumvex/protobuf/Cashtoken.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// A transaction output's token data has no rules of its own yet.
auto version_1(const Cashtoken&, const util::Logger&) -> bool
{
    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(Cashtoken, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(Cashtoken)
}  // namespace syntax
}  // namespace lumvex::protobuf
