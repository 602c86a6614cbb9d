#include "lumvex/v2/protobuf/syntax/check/ContactEvent.hpp"

#include <cstdint>
#include <string_view>

#include "lumvex/protobuf/AccountEvent.pb.h"
#include "lumvex/protobuf/ContactEvent.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/AccountEvent.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
auto check_id(
    const ContactEvent& input,
    const util::Logger& log,
    std::string_view id,
    const char* missing,
    const char* invalid) noexcept -> bool
{
    if (id.empty()) { return fail(input, log, missing); }

    if ((minimum_identifier_size > id.size()) ||
        (maximum_identifier_size < id.size())) {
        return fail(input, log, invalid, static_cast<std::int64_t>(id.size()));
    }

    return true;
}

auto check_message(const ContactEvent& input, const util::Logger& log) noexcept
    -> bool
{
    if (input.message().empty()) { return fail(input, log, "missing message"); }

    return check_forbidden(
        input, log,
        {{input.has_account(), "unexpected account present"},
         {input.has_accountevent(), "unexpected accountevent present"}});
}

// window is the event version whose account-event window applies.
auto check_payment(
    const ContactEvent& input,
    const util::Logger& log,
    const VersionNumber window) noexcept -> bool
{
    if (false == check_forbidden(
                     input, log,
                     {{input.has_timestamp(), "unexpected timestamp present"},
                      {input.has_message(), "unexpected message present"}})) {
        return false;
    }

    if (false == check_id(
                     input, log, input.account(), "missing account",
                     "invalid account size")) {
        return false;
    }

    if (false == input.has_accountevent()) {
        return fail(input, log, "missing accountevent");
    }

    const auto& table = ContactEventAllowedAccountEvent();
    const auto row = table.find(window);

    if (table.end() == row) {
        return fail(
            input, log, "allowed accountevent version not defined for version",
            static_cast<std::int64_t>(input.version()));
    }

    if (false ==
        check_version(
            input.accountevent(), log, row->second.first, row->second.second)) {
        return fail(input, log, "invalid accountevent");
    }

    return true;
}

auto check_event(
    const ContactEvent& input,
    const util::Logger& log,
    const VersionNumber window) noexcept -> bool
{
    if (false ==
        check_id(input, log, input.id(), "missing id", "invalid id size")) {
        return false;
    }

    switch (input.type()) {
    case CONTACTEVENTTYPE_INCOMINGMESSAGE:
    case CONTACTEVENTTYPE_OUTGOINGMESSAGE: {
        return check_message(input, log);
    }
    case CONTACTEVENTTYPE_INCOMINGPAYMENT:
    case CONTACTEVENTTYPE_OUTGOINGPAYMENT: {
        return check_payment(input, log, window);
    }
    case CONTACTEVENTTYPE_ERROR:
    case CONTACTEVENTTYPE_NEWCONTACT: {
    } break;
    }

    return fail(
        input, log, "Invalid type", static_cast<std::int64_t>(input.type()));
}
}  // namespace

auto version_1(const ContactEvent& input, const util::Logger& log) -> bool
{
    return check_event(input, log, VersionNumber{input.version()});
}

auto version_3(const ContactEvent& input, const util::Logger& log) -> bool
{
    if (false ==
        check_id(input, log, input.id(), "missing id", "invalid id size")) {
        return false;
    }

    // Payment events are written at version 3, which admits no account
    // event of its own: they take the window of version 2.
    if (CONTACTEVENTTYPE_NEWCONTACT != input.type()) {
        return check_event(input, log, VersionNumber{2});
    }

    return check_forbidden(
        input, log,
        {{input.has_timestamp(), "unexpected timestamp present"},
         {input.has_message(), "unexpected message present"},
         {input.has_account(), "unexpected account present"},
         {input.has_accountevent(), "unexpected accountevent present"}});
}

LUMVEX_PROTOBUF_SYNTAX_FORWARD(ContactEvent, (), 2, 2, 1)
LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(ContactEvent, (), 4, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(ContactEvent)
}  // namespace syntax
}  // namespace lumvex::protobuf
