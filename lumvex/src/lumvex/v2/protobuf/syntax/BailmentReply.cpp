#include "lumvex/v2/protobuf/syntax/check/BailmentReply.hpp"

#include "lumvex/protobuf/BailmentReply.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// The instructions are free text for the person who deposits; empty ones
// are still an answer.
auto version_1(const BailmentReply& input, const util::Logger& log) -> bool
{
    if (false == input.has_instructions()) {
        return fail(input, log, "missing instructions");
    }

    return true;
}

// Later reply versions carry the same body.
LUMVEX_PROTOBUF_SYNTAX_FORWARD(BailmentReply, (), 2, 4, 1)
LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(BailmentReply, (), 5, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(BailmentReply)
}  // namespace syntax
}  // namespace lumvex::protobuf
