#pragma once

#include <cstdint>
#include <map>

#include "lumvex/v2/protobuf/syntax/Check.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// The workflow's version and type, and the counts of accepted events.
LUMVEX_PROTOBUF_SYNTAX_DECLARE(
    PaymentEvent,
    unsigned int,
    PaymentWorkflowType,
    std::map<PaymentEventType, std::uint64_t>&)
}  // namespace syntax
}  // namespace lumvex::protobuf
