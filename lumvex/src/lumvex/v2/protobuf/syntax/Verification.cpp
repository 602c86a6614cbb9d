#include "lumvex/v2/protobuf/syntax/check/Verification.hpp"

#include "lumvex/protobuf/Verification.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/Identifier.hpp"
#include "lumvex/v2/protobuf/syntax/check/VerificationItem.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// The nym that verified and its item, which must carry its own identifier.
// The verifier is not compared with anything in the item.
auto version_1(const Verification& input, const util::Logger& log) -> bool
{
    if (false == input.has_verifier()) {
        return fail(input, log, "missing verifier");
    }

    if (false == check_child(
                     input, log, VerificationAllowedIdentifier(), "verifier",
                     input.verifier())) {
        return false;
    }

    if (false == input.has_item()) { return fail(input, log, "missing item"); }

    return check_child(
        input, log, VerificationAllowedVerificationItem(), "item", input.item(),
        VerificationCheckType::WithId);
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(Verification, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(Verification)
}  // namespace syntax
}  // namespace lumvex::protobuf
