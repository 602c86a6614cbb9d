#include "lumvex/v2/protobuf/syntax/check/RPCAcceptPendingPayment.hpp"

#include <cstdint>
#include <string_view>

#include "lumvex/protobuf/RPCAcceptPendingPayment.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
auto check_identifier(
    const RPCAcceptPendingPayment& input,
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

auto version_1(const RPCAcceptPendingPayment& input, const util::Logger& log)
    -> bool
{
    return check_identifier(
               input, log, input.destinationaccount(),
               "missing destinationaccount",
               "invalid destinationaccount size") &&
           check_identifier(
               input, log, input.workflow(), "missing workflow",
               "invalid workflow size");
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(RPCAcceptPendingPayment, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(RPCAcceptPendingPayment)
}  // namespace syntax
}  // namespace lumvex::protobuf
