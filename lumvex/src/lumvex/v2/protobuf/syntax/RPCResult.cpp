#include "lumvex/v2/protobuf/syntax/check/RPCResult.hpp"

#include <cstdint>

#include "lumvex/protobuf/RPCEnums.pb.h"
#include "lumvex/protobuf/RPCResult.pb.h"
#include "lumvex/v2/protobuf/syntax/RPCResponseCode.internal.hpp"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// One outcome of a command: a response code, or the id of the task the
// command queued. An unknown code on the wire never reaches the one-of (the
// enumeration is closed), so such a result reads as holding nothing.
auto version_1(const RPCResult& input, const util::Logger& log) -> bool
{
    switch (input.result_case()) {
    case RPCResult::kTaskId: {
        const auto& id = input.task_id();

        if (id.empty()) { return fail(input, log, "missing task_id"); }

        if (false == in_identifier_bounds(id.size())) {
            return fail(
                input, log, "invalid task_id size",
                static_cast<std::int64_t>(id.size()));
        }

        return true;
    }
    case RPCResult::kCode: {
        if (false == in_response_codes_3(input.code())) {
            return fail(input, log, "invalid success code");
        }

        return true;
    }
    case RPCResult::RESULT_NOT_SET:
    default: {
        return fail(input, log, "missing result");
    }
    }
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(RPCResult, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(RPCResult)
}  // namespace syntax
}  // namespace lumvex::protobuf
