#include "lumvex/v2/protobuf/syntax/check/Bailment.hpp"

#include "lumvex/protobuf/Bailment.pb.h"
#include "lumvex/protobuf/Identifier.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/Identifier.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
auto version_1(const Bailment& input, const util::Logger& log) -> bool
{
    if (false == input.has_unitid()) {
        return fail(input, log, "missing unitid");
    }

    if (false == check_child(
                     input, log, BailmentAllowedIdentifier(), "unitid",
                     input.unitid())) {
        return false;
    }

    if (false == input.has_serverid()) {
        return fail(input, log, "missing serverid");
    }

    return check_child(
        input, log, BailmentAllowedIdentifier(), "serverid", input.serverid());
}

// Later request versions carry the same body.
LUMVEX_PROTOBUF_SYNTAX_FORWARD(Bailment, (), 2, 4, 1)
LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(Bailment, (), 5, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(Bailment)
}  // namespace syntax
}  // namespace lumvex::protobuf
