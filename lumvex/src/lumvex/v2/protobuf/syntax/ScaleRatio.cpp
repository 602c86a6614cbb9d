#include "lumvex/v2/protobuf/syntax/check/ScaleRatio.hpp"

#include "lumvex/protobuf/ScaleRatio.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// One ratio of a display scale: a base of at least 2 raised to any power.
auto version_1(const ScaleRatio& input, const util::Logger& log) -> bool
{
    if (false == input.has_base()) { return fail(input, log, "missing base"); }

    if (input.base() < 2u) {
        return fail(
            input, log, "invalid base",
            static_cast<std::int64_t>(input.base()));
    }

    if (false == input.has_power()) {
        return fail(input, log, "missing power");
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(ScaleRatio, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(ScaleRatio)
}  // namespace syntax
}  // namespace lumvex::protobuf
