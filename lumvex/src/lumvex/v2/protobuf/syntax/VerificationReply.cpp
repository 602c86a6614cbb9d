#include "lumvex/v2/protobuf/syntax/check/VerificationReply.hpp"

#include "lumvex/protobuf/VerificationReply.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/Verification.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// A reply may decline by carrying no verification.
auto version_4(const VerificationReply& input, const util::Logger& log) -> bool
{
    if (false == input.has_response()) { return true; }

    return check_child(
        input, log, VerificationReplyAllowedVerification(), "response",
        input.response());
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(VerificationReply, (), 1, 3)
LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(VerificationReply, (), 5, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(VerificationReply)
}  // namespace syntax
}  // namespace lumvex::protobuf
