#include "lumvex/v2/protobuf/syntax/check/Claim.hpp"

#include "lumvex/protobuf/Claim.pb.h"
#include "lumvex/protobuf/ContactItem.pb.h"
#include "lumvex/protobuf/Identifier.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/ContactItem.hpp"
#include "lumvex/v2/protobuf/syntax/check/Identifier.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
auto version_1(const Claim& input, const util::Logger& log) -> bool
{
    if (false == input.has_nym()) { return fail(input, log, "missing nym"); }

    if (false ==
        check_child(input, log, ClaimAllowedIdentifier(), "nym", input.nym())) {
        return false;
    }

    if (false == input.has_item()) { return fail(input, log, "missing item"); }

    // The item's own rules only: it may carry an id or not, and its type is
    // not judged against the section.
    return check_child(
        input, log, ClaimAllowedContactItem(), "item", input.item());
}

LUMVEX_PROTOBUF_SYNTAX_FORWARD(Claim, (), 2, 6, 1)
LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(Claim, (), 7, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(Claim)
}  // namespace syntax
}  // namespace lumvex::protobuf
