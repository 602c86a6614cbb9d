#include "lumvex/v2/protobuf/syntax/check/AccountEvent.hpp"

#include <cstdint>
#include <source_location>
#include <string>
#include <string_view>

#include "lumvex/protobuf/AccountEvent.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
// An identifier field: when required it must be present and not empty;
// when it holds anything, 20 to 116 bytes.
auto check_identifier(
    const AccountEvent& input,
    const util::Logger& log,
    bool required,
    bool present,
    const std::string& value,
    std::string_view missing,
    std::string_view size,
    const std::source_location& location = std::source_location::current())
    -> bool
{
    if (required && ((false == present) || value.empty())) {
        return fail(input, log, missing, location);
    }

    if (value.empty()) { return true; }

    if (false == in_identifier_bounds(value.size())) {
        return fail(
            input, log, size, static_cast<std::int64_t>(value.size()),
            location);
    }

    return true;
}

auto check_id(const AccountEvent& input, const util::Logger& log) -> bool
{
    return check_identifier(
        input, log, false, input.has_id(), input.id(), "", "invalid id size");
}

auto check_workflow(
    const AccountEvent& input,
    const util::Logger& log,
    bool required) -> bool
{
    return check_identifier(
        input, log, required, input.has_workflow(), input.workflow(),
        "missing workflow", "invalid workflow size");
}

// The other side of an incoming payment is known; of an outgoing one, or a
// block-chain payment, it may not be.
auto check_contact(const AccountEvent& input, const util::Logger& log) -> bool
{
    const auto incoming = (ACCOUNTEVENTTYPE_INCOMINGCHEQUE == input.type()) ||
                          (ACCOUNTEVENTTYPE_INCOMINGTRANSFER == input.type()) ||
                          (ACCOUNTEVENTTYPE_INCOMINGINVOICE == input.type()) ||
                          (ACCOUNTEVENTTYPE_INCOMINGVOUCHER == input.type());

    return check_identifier(
        input, log, incoming, input.has_contact(), input.contact(),
        "missing contact", "invalid contact size");
}

auto type_within(const AccountEvent& input, AccountEventType last) noexcept
    -> bool
{
    return (ACCOUNTEVENTTYPE_INCOMINGCHEQUE <= input.type()) &&
           (last >= input.type());
}
}  // namespace

auto version_1(const AccountEvent& input, const util::Logger& log) -> bool
{
    if (false == check_id(input, log)) { return false; }

    if (false == check_workflow(input, log, true)) { return false; }

    if (false == type_within(input, ACCOUNTEVENTTYPE_OUTGOINGVOUCHER)) {
        return fail(
            input, log, "Invalid type",
            static_cast<std::int64_t>(input.type()));
    }

    if (false == check_contact(input, log)) { return false; }

    return check_forbidden(
        input, log, {{input.has_uuid(), "unexpected uuid present"}});
}

auto version_2(const AccountEvent& input, const util::Logger& log) -> bool
{
    if (false == check_id(input, log)) { return false; }

    if (false == type_within(input, ACCOUNTEVENTTYPE_OUTGOINGBLOCKCHAIN)) {
        return fail(
            input, log, "Invalid type",
            static_cast<std::int64_t>(input.type()));
    }

    // A block-chain payment need not belong to a workflow.
    const auto blockchain =
        (ACCOUNTEVENTTYPE_INCOMINGBLOCKCHAIN == input.type()) ||
        (ACCOUNTEVENTTYPE_OUTGOINGBLOCKCHAIN == input.type());

    if (false == check_workflow(input, log, false == blockchain)) {
        return false;
    }

    if (false == check_contact(input, log)) { return false; }

    return check_identifier(
        input, log, false, input.has_uuid(), input.uuid(), "",
        "invalid uuid size");
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(AccountEvent, (), 3, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(AccountEvent)
}  // namespace syntax
}  // namespace lumvex::protobuf
