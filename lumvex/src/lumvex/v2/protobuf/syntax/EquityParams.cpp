#include "lumvex/v2/protobuf/syntax/check/EquityParams.hpp"

#include "lumvex/protobuf/EquityParams.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// Shares are the only kind of equity a unit definition may describe.
auto version_1(const EquityParams& input, const util::Logger& log) -> bool
{
    if (false == input.has_type()) { return fail(input, log, "missing type"); }

    if (EQUITYTYPE_SHARES != input.type()) {
        return fail(input, log, "invalid type");
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(EquityParams, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(EquityParams)
}  // namespace syntax
}  // namespace lumvex::protobuf
