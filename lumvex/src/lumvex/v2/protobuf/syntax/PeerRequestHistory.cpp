#include "lumvex/v2/protobuf/syntax/check/PeerRequestHistory.hpp"

#include "lumvex/protobuf/PeerEnums.pb.h"
#include "lumvex/protobuf/PeerRequestHistory.pb.h"
#include "lumvex/protobuf/PeerRequestWorkflow.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/PeerRequestWorkflow.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
auto version_1(const PeerRequestHistory& input, const util::Logger& log) -> bool
{
    // Every request type from bailments to faucets; verification requests
    // are not kept in a history.
    const auto type = input.type();

    if ((PEERREQUEST_BAILMENT > type) || (PEERREQUEST_FAUCET < type)) {
        return fail(input, log, "Unsupported type.");
    }

    for (const auto& workflow : input.workflow()) {
        if (false == check_child(
                         input, log,
                         PeerRequestHistoryAllowedPeerRequestWorkflow(),
                         "workflow", workflow)) {
            return false;
        }
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(PeerRequestHistory, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(PeerRequestHistory)
}  // namespace syntax
}  // namespace lumvex::protobuf
