#include "lumvex/v2/protobuf/syntax/check/DisplayDefinition.hpp"

#include "lumvex/protobuf/DisplayDefinition.pb.h"
#include "lumvex/protobuf/DisplayScale.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/DisplayScale.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// A unit's name for display and its scales; the scale numbers need not name
// one of the scales.
auto version_1(const DisplayDefinition& input, const util::Logger& log) -> bool
{
    if (false == input.has_short_name()) {
        return fail(input, log, "missing short_name");
    }

    for (const auto& scale : input.scale()) {
        if (false == check_child(
                         input, log, DisplayDefinitionAllowedDisplayScale(),
                         "scale", scale)) {
            return false;
        }
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(DisplayDefinition, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(DisplayDefinition)
}  // namespace syntax
}  // namespace lumvex::protobuf
