#include "lumvex/v2/protobuf/syntax/check/RPCResults.hpp"

#include "lumvex/protobuf/RPCResult.pb.h"
#include "lumvex/protobuf/RPCResults.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCResult.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// The outcomes of one item a command names. The index is the caller's
// business.
auto version_1(const RPCResults& input, const util::Logger& log) -> bool
{
    for (const auto& result : input.result()) {
        if (false ==
            check_child(
                input, log, RPCResultsAllowedRPCResult(), {"result"}, result)) {
            return false;
        }
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(RPCResults, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(RPCResults)
}  // namespace syntax
}  // namespace lumvex::protobuf
