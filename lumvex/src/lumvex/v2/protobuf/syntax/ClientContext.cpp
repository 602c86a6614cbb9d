#include "lumvex/v2/protobuf/syntax/check/ClientContext.hpp"

#include "lumvex/protobuf/ClientContext.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// A notary's list of a client's open cron items has no rules of its own.
auto version_1(const ClientContext&, const util::Logger&) -> bool
{
    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(ClientContext, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(ClientContext)
}  // namespace syntax
}  // namespace lumvex::protobuf
