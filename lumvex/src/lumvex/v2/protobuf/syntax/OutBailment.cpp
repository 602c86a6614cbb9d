#include "lumvex/v2/protobuf/syntax/check/OutBailment.hpp"

#include "lumvex/protobuf/OutBailment.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/Identifier.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
// What every version asks for: the unit, the notary, an amount (its bytes
// are the amount's own business) and instructions, which may be empty.
auto check_request(const OutBailment& input, const util::Logger& log) noexcept
    -> bool
{
    if (false == input.has_unitid()) {
        return fail(input, log, "missing unitid");
    }

    if (false == check_child(
                     input, log, OutbailmentAllowedIdentifier(), "unitid",
                     input.unitid())) {
        return false;
    }

    if (false == input.has_serverid()) {
        return fail(input, log, "missing serverid");
    }

    if (false == check_child(
                     input, log, OutbailmentAllowedIdentifier(), "serverid",
                     input.serverid())) {
        return false;
    }

    if (false == input.has_amount()) {
        return fail(input, log, "missing amount");
    }

    if (false == input.has_instructions()) {
        return fail(input, log, "missing instructions");
    }

    return true;
}
}  // namespace

auto version_1(const OutBailment& input, const util::Logger& log) -> bool
{
    if (false == check_request(input, log)) { return false; }

    if (0 < input.payment_size()) {
        return fail(input, log, "unexpected payment present");
    }

    return true;
}

// Version 5 lets the request carry payment details, not examined here.
auto version_5(const OutBailment& input, const util::Logger& log) -> bool
{
    return check_request(input, log);
}

LUMVEX_PROTOBUF_SYNTAX_FORWARD(OutBailment, (), 2, 4, 1)
LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(OutBailment, (), 6, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(OutBailment)
}  // namespace syntax
}  // namespace lumvex::protobuf
