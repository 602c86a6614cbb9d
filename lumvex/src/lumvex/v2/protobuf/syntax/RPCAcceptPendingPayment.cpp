#include "lumvex/v2/protobuf/syntax/check/RPCAcceptPendingPayment.hpp"

#include <cstdint>
#include <string_view>

#include "lumvex/protobuf/RPCAcceptPendingPayment.pb.h"
#include "lumvex/v2/protobuf/syntax/RPCIdentifier.internal.hpp"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
auto version_1(const RPCAcceptPendingPayment& input, const util::Logger& log)
    -> bool
{
    return check_required_identifier(
               input, log, input.destinationaccount(),
               "missing destinationaccount",
               "invalid destinationaccount size") &&
           check_required_identifier(
               input, log, input.workflow(), "missing workflow",
               "invalid workflow size");
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(RPCAcceptPendingPayment, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(RPCAcceptPendingPayment)
}  // namespace syntax
}  // namespace lumvex::protobuf
