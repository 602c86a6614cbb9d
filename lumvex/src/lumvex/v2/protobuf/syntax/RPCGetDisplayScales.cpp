#include "lumvex/v2/protobuf/syntax/check/RPCGetDisplayScales.hpp"

#include <cstdint>

#include "lumvex/protobuf/RPCGetDisplayScales.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/DisplayDefinition.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
auto version_1(const RPCGetDisplayScales& input, const util::Logger& log)
    -> bool
{
    const auto& unit = input.unit_definition();

    if (unit.empty()) { return fail(input, log, "missing unit_definition"); }

    if (false == in_identifier_bounds(unit.size())) {
        return fail(
            input, log, "invalid unit_definition size",
            static_cast<std::int64_t>(unit.size()));
    }

    if (input.has_definition()) {
        return check_child(
            input, log, RPCGetDisplayScalesAllowedDisplayDefinition(),
            "definition", input.definition());
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(RPCGetDisplayScales, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(RPCGetDisplayScales)
}  // namespace syntax
}  // namespace lumvex::protobuf
