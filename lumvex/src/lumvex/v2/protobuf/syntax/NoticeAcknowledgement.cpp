#include "lumvex/v2/protobuf/syntax/check/NoticeAcknowledgement.hpp"

#include "lumvex/protobuf/NoticeAcknowledgement.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// A refusal is as good an answer as an acknowledgement; no answer is not.
auto version_1(const NoticeAcknowledgement& input, const util::Logger& log)
    -> bool
{
    if (false == input.has_ack()) {
        return fail(input, log, "missing ack/nack");
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_FORWARD(NoticeAcknowledgement, (), 2, 4, 1)
LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(NoticeAcknowledgement, (), 5, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(NoticeAcknowledgement)
}  // namespace syntax
}  // namespace lumvex::protobuf
