#include "lumvex/v2/protobuf/syntax/check/RPCGetWorkflow.hpp"

#include <cstdint>
#include <string_view>

#include "lumvex/protobuf/RPCGetWorkflow.pb.h"
#include "lumvex/v2/protobuf/syntax/RPCIdentifier.internal.hpp"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
auto version_1(const RPCGetWorkflow& input, const util::Logger& log) -> bool
{
    return check_required_identifier(
               input, log, input.nymid(), "missing nymid",
               "invalid nymid size") &&
           check_required_identifier(
               input, log, input.workflowid(), "missing workflowid",
               "invalid workflowid size");
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(RPCGetWorkflow, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(RPCGetWorkflow)
}  // namespace syntax
}  // namespace lumvex::protobuf
