#include "lumvex/v2/protobuf/syntax/check/RPCGetWorkflow.hpp"

#include <cstdint>
#include <string_view>

#include "lumvex/protobuf/RPCGetWorkflow.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
auto check_identifier(
    const RPCGetWorkflow& input,
    const util::Logger& log,
    std::string_view value,
    const char* missing,
    const char* invalid) noexcept -> bool
{
    if (value.empty()) { return fail(input, log, missing); }

    if (false == in_identifier_bounds(value.size())) {
        return fail(
            input, log, invalid, static_cast<std::int64_t>(value.size()));
    }

    return true;
}
}  // namespace

auto version_1(const RPCGetWorkflow& input, const util::Logger& log) -> bool
{
    return check_identifier(
               input, log, input.nymid(), "missing nymid",
               "invalid nymid size") &&
           check_identifier(
               input, log, input.workflowid(), "missing workflowid",
               "invalid workflowid size");
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(RPCGetWorkflow, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(RPCGetWorkflow)
}  // namespace syntax
}  // namespace lumvex::protobuf
