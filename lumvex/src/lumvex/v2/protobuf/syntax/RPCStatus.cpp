#include "lumvex/v2/protobuf/syntax/check/RPCStatus.hpp"

#include "lumvex/protobuf/RPCStatus.pb.h"
#include "lumvex/v2/protobuf/syntax/RPCResponseCode.internal.hpp"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// Each version knows more result codes than the one before.
auto version_1(const RPCStatus& input, const util::Logger& log) -> bool
{
    if (false == in_response_codes_1(input.code())) {
        return fail(input, log, "invalid success code");
    }

    return true;
}

auto version_2(const RPCStatus& input, const util::Logger& log) -> bool
{
    if (false == in_response_codes_2(input.code())) {
        return fail(input, log, "invalid success code");
    }

    return true;
}

auto version_3(const RPCStatus& input, const util::Logger& log) -> bool
{
    if (false == in_response_codes_3(input.code())) {
        return fail(input, log, "invalid success code");
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(RPCStatus, (), 4, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(RPCStatus)
}  // namespace syntax
}  // namespace lumvex::protobuf
