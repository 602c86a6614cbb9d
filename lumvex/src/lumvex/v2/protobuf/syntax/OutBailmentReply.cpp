#include "lumvex/v2/protobuf/syntax/check/OutBailmentReply.hpp"

#include "lumvex/protobuf/OutBailmentReply.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// The instructions may be empty, but must be there.
auto version_1(const OutBailmentReply& input, const util::Logger& log) -> bool
{
    if (false == input.has_instructions()) {
        return fail(input, log, "missing instructions");
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_FORWARD(OutBailmentReply, (), 2, 4, 1)
LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(OutBailmentReply, (), 5, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(OutBailmentReply)
}  // namespace syntax
}  // namespace lumvex::protobuf
