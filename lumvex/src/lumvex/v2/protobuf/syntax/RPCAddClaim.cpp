#include "lumvex/v2/protobuf/syntax/check/RPCAddClaim.hpp"

#include "lumvex/protobuf/RPCAddClaim.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/ContactItem.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// Versions 1 and 2 share these rules; the item's window is the one of the
// claim's own version. A claim to add is published data: its item carries
// no id, and its type must belong to the section the claim names.
auto version_1(const RPCAddClaim& input, const util::Logger& log) -> bool
{
    if (false == input.has_sectionversion()) {
        return fail(input, log, "missing sectionversion");
    }

    if (false == input.has_sectiontype()) {
        return fail(input, log, "missing sectiontype");
    }

    return check_required_child(
        input, log, RPCAddClaimAllowedContactItem(), {"item"}, input.has_item(),
        input.item(), ClaimCheckType::WithoutId,
        contact::ContactSectionVersion{
            input.sectionversion(), input.sectiontype()});
}

LUMVEX_PROTOBUF_SYNTAX_FORWARD(RPCAddClaim, (), 2, 2, 1)
LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(RPCAddClaim, (), 3, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(RPCAddClaim)
}  // namespace syntax
}  // namespace lumvex::protobuf
