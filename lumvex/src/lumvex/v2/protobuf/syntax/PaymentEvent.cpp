#include "lumvex/v2/protobuf/syntax/check/PaymentEvent.hpp"

#include <stdexcept>

#include "lumvex/protobuf/PaymentEvent.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
using Counts = std::map<PaymentEventType, std::uint64_t>;

constexpr auto minimum_id_size_ = std::size_t{20};
constexpr auto maximum_id_size_ = std::size_t{116};

enum class NymRule
{
    optional,
    forbidden,
    invalid
};

auto id_size_fails(std::size_t size) noexcept -> bool
{
    return (minimum_id_size_ > size) || (maximum_id_size_ < size);
}

// Version 1 knows the cheque and invoice events; version 2 adds the
// transfer events, version 3 the cash events. Who else took part may be
// named where another nym is involved.
auto nym_rule(VersionNumber version, PaymentEventType type) noexcept -> NymRule
{
    switch (type) {
    case PAYMENTEVENTTYPE_CREATE:
    case PAYMENTEVENTTYPE_CONVEY:
    case PAYMENTEVENTTYPE_ACCEPT: {
        return NymRule::optional;
    }
    case PAYMENTEVENTTYPE_CANCEL:
    case PAYMENTEVENTTYPE_COMPLETE: {
        return NymRule::forbidden;
    }
    case PAYMENTEVENTTYPE_ABORT:
    case PAYMENTEVENTTYPE_ACKNOWLEDGE: {
        return (2u > version) ? NymRule::invalid : NymRule::forbidden;
    }
    case PAYMENTEVENTTYPE_EXPIRE: {
        return (3u > version) ? NymRule::invalid : NymRule::forbidden;
    }
    case PAYMENTEVENTTYPE_REJECT: {
        return (3u > version) ? NymRule::invalid : NymRule::optional;
    }
    case PAYMENTEVENTTYPE_ERROR: {
        return NymRule::invalid;
    }
    }

    return NymRule::invalid;
}

// The rules of every version; they differ only in which events may name a
// nym. An accepted event is counted for the workflow check that called.
auto check_event(
    const PaymentEvent& input,
    const util::Logger& log,
    unsigned int workflowVersion,
    PaymentWorkflowType workflowType,
    Counts& counts) noexcept -> bool
{
    const auto& workflows = PaymentWorkflowAllowedEventTypes();
    const auto workflow = workflows.find({workflowVersion, workflowType});

    if (workflows.end() == workflow) {
        return fail(input, log, "Invalid event type");
    }

    if (false == workflow->second.contains(input.type())) {
        return fail(
            input, log, "Invalid type. Workflow type: ", workflowType,
            " Event type: ", input.type());
    }

    switch (input.method()) {
    case EVENTTRANSPORTMETHOD_NONE:
    case EVENTTRANSPORTMETHOD_OOB: {
        if (input.has_transport()) {
            return fail(input, log, "unexpected transport present");
        }
    } break;
    case EVENTTRANSPORTMETHOD_LV: {
        if (input.transport().empty()) {
            return fail(input, log, "missing transport");
        }

        if (id_size_fails(input.transport().size())) {
            return fail(
                input, log, "invalid transport size",
                static_cast<std::int64_t>(input.transport().size()));
        }
    } break;
    case EVENTTRANSPORTMETHOD_ERROR: {
        return fail(input, log, "Invalid transport method");
    }
    }

    const auto& methods = PaymentEventAllowedTransportMethod();
    const auto allowed = methods.find({input.version(), input.type()});

    if (methods.end() == allowed) {
        return fail(input, log, "Invalid event type");
    }

    if (false == allowed->second.contains(input.method())) {
        return fail(
            input, log, "Transport method not allowed for this version");
    }

    switch (nym_rule(input.version(), input.type())) {
    case NymRule::optional: {
        if (input.has_nym() && (false == input.nym().empty()) &&
            id_size_fails(input.nym().size())) {
            return fail(
                input, log, "invalid nym size",
                static_cast<std::int64_t>(input.nym().size()));
        }
    } break;
    case NymRule::forbidden: {
        if (input.has_nym()) {
            return fail(input, log, "unexpected nym present");
        }
    } break;
    case NymRule::invalid: {
        return fail(input, log, "Invalid event type");
    }
    }

    ++counts[input.type()];

    return true;
}
}  // namespace

auto version_1(
    const PaymentEvent& input,
    const util::Logger& log,
    unsigned int workflowVersion,
    PaymentWorkflowType workflowType,
    Counts& counts) -> bool
{
    return check_event(input, log, workflowVersion, workflowType, counts);
}

// The rules read the event's own version where versions differ.
LUMVEX_PROTOBUF_SYNTAX_FORWARD(
    PaymentEvent,
    (unsigned int, PaymentWorkflowType, Counts&),
    2,
    3,
    1)
LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(
    PaymentEvent,
    (unsigned int, PaymentWorkflowType, Counts&),
    4,
    20)
}  // namespace syntax
}  // namespace lumvex::protobuf
