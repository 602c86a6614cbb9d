#include "lumvex/v2/protobuf/syntax/check/RPCSessionData.hpp"

#include "lumvex/protobuf/RPCSessionData.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// Any session instance is acceptable.
auto version_1(const RPCSessionData&, const util::Logger&) -> bool
{
    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(RPCSessionData, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(RPCSessionData)
}  // namespace syntax
}  // namespace lumvex::protobuf
