#include "lumvex/v2/protobuf/syntax/check/RPCTask.hpp"

#include <cstdint>

#include "lumvex/protobuf/RPCTask.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// A task without an id (absent or empty) is allowed.
auto version_1(const RPCTask& input, const util::Logger& log) -> bool
{
    const auto& id = input.id();

    if ((false == id.empty()) && (false == in_identifier_bounds(id.size()))) {
        return fail(
            input, log, "invalid id size",
            static_cast<std::int64_t>(id.size()));
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(RPCTask, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(RPCTask)
}  // namespace syntax
}  // namespace lumvex::protobuf
