#include "lumvex/v2/protobuf/syntax/check/VerificationRequest.hpp"

#include "lumvex/protobuf/VerificationRequest.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/Claim.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// The claim the recipient is asked to verify.
auto version_4(const VerificationRequest& input, const util::Logger& log)
    -> bool
{
    if (false == input.has_claim()) {
        return fail(input, log, "missing claim");
    }

    return check_child(
        input, log, VerificationRequestAllowedClaim(), "claim", input.claim());
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(VerificationRequest, (), 1, 3)
LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(VerificationRequest, (), 5, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(VerificationRequest)
}  // namespace syntax
}  // namespace lumvex::protobuf
