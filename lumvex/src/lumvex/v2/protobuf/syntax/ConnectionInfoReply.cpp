#include "lumvex/v2/protobuf/syntax/check/ConnectionInfoReply.hpp"

#include "lumvex/protobuf/ConnectionInfoReply.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// Only the answer is required; a refusal carries no details, and the
// details of an acceptance are the peer's to give. The password and the key
// never reach the log: the dump redacts them.
auto version_1(const ConnectionInfoReply& input, const util::Logger& log)
    -> bool
{
    if (false == input.has_success()) {
        return fail(input, log, "missing success");
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_FORWARD(ConnectionInfoReply, (), 2, 4, 1)
LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(ConnectionInfoReply, (), 5, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(ConnectionInfoReply)
}  // namespace syntax
}  // namespace lumvex::protobuf
