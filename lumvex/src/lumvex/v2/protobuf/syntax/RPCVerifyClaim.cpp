#include "lumvex/v2/protobuf/syntax/check/RPCVerifyClaim.hpp"

#include <cstdint>
#include <string_view>

#include "lumvex/protobuf/RPCVerifyClaim.pb.h"
#include "lumvex/v2/protobuf/syntax/RPCIdentifier.internal.hpp"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// The validity window (start, end) and the verdict are the verifier's own.
auto version_1(const RPCVerifyClaim& input, const util::Logger& log) -> bool
{
    return check_required_identifier(
               input, log, input.targetnym(), "missing targetnym",
               "invalid targetnym size") &&
           check_required_identifier(
               input, log, input.claimid(), "missing claimid",
               "invalid claimid size");
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(RPCVerifyClaim, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(RPCVerifyClaim)
}  // namespace syntax
}  // namespace lumvex::protobuf
