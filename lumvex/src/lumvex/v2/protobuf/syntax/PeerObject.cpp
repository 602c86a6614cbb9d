#include "lumvex/v2/protobuf/syntax/check/PeerObject.hpp"

#include "lumvex/protobuf/Identifier.pb.h"
#include "lumvex/protobuf/Nym.pb.h"
#include "lumvex/protobuf/PeerEnums.pb.h"
#include "lumvex/protobuf/PeerObject.pb.h"
#include "lumvex/protobuf/PeerReply.pb.h"
#include "lumvex/protobuf/PeerRequest.pb.h"
#include "lumvex/protobuf/Purse.pb.h"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/Nym.hpp"
#include "lumvex/v2/protobuf/syntax/check/PeerReply.hpp"
#include "lumvex/v2/protobuf/syntax/check/PeerRequest.hpp"
#include "lumvex/v2/protobuf/syntax/check/Purse.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
// The sender's nym may come along with any item.
auto check_nym(const PeerObject& input, const util::Logger& log) noexcept
    -> bool
{
    if (false == input.has_nym()) { return true; }

    return check_child(input, log, PeerObjectAllowedNym(), "nym", input.nym());
}

auto check_request(const PeerObject& input, const util::Logger& log) noexcept
    -> bool
{
    if (false == input.has_lvrequest()) {
        return fail(input, log, "missing lvrequest");
    }

    return check_child(
        input, log, PeerObjectAllowedPeerRequest(), "lvrequest",
        input.lvrequest());
}

auto check_message(const PeerObject& input, const util::Logger& log) noexcept
    -> bool
{
    if (false == check_nym(input, log)) { return false; }

    if (false == input.has_lvmessage()) {
        return fail(input, log, "missing lvmessage");
    }

    return check_forbidden(
        input, log,
        {{input.has_lvrequest(), "unexpected lvrequest present"},
         {input.has_lvreply(), "unexpected lvreply present"},
         {input.has_purse(), "unexpected purse present"}});
}

auto check_request_object(
    const PeerObject& input,
    const util::Logger& log) noexcept -> bool
{
    if (false == check_nym(input, log)) { return false; }

    if (false == check_request(input, log)) { return false; }

    return check_forbidden(
        input, log,
        {{input.has_lvmessage(), "unexpected lvmessage present"},
         {input.has_lvreply(), "unexpected lvreply present"},
         {input.has_purse(), "unexpected purse present"}});
}

// A reply travels with the request it answers, and must belong to it.
auto check_response(const PeerObject& input, const util::Logger& log) noexcept
    -> bool
{
    if (false == check_nym(input, log)) { return false; }

    if (false == check_request(input, log)) { return false; }

    if (false == input.has_lvreply()) {
        return fail(input, log, "missing lvreply");
    }

    if (false == check_child(
                     input, log, PeerObjectAllowedPeerReply(), "lvreply",
                     input.lvreply())) {
        return false;
    }

    if (false == check_forbidden(
                     input, log,
                     {{input.has_lvmessage(), "unexpected lvmessage present"},
                      {input.has_purse(), "unexpected purse present"}})) {
        return false;
    }

    const auto& request = input.lvrequest();
    const auto& reply = input.lvreply();

    if (false == (reply.cookie() == request.id())) {
        return fail(input, log, "reply cookie does not match request id");
    }

    if (reply.type() != request.type()) {
        return fail(input, log, "reply type does not match request type");
    }

    if (false == (reply.initiator() == request.initiator())) {
        return fail(
            input, log, "reply initiator does not match request initiator");
    }

    if (false == (reply.recipient() == request.recipient())) {
        return fail(
            input, log, "reply recipient does not match request recipient");
    }

    return true;
}

auto check_payment(const PeerObject& input, const util::Logger& log) noexcept
    -> bool
{
    if (false == check_nym(input, log)) { return false; }

    if (false == input.has_lvpayment()) {
        return fail(input, log, "missing lvpayment");
    }

    return check_forbidden(
        input, log,
        {{input.has_lvrequest(), "unexpected lvrequest present"},
         {input.has_lvreply(), "unexpected lvreply present"},
         {input.has_lvmessage(), "unexpected lvmessage present"},
         {input.has_purse(), "unexpected purse present"}});
}

auto check_cash(const PeerObject& input, const util::Logger& log) noexcept
    -> bool
{
    if (false == check_nym(input, log)) { return false; }

    if (false ==
        check_forbidden(
            input, log,
            {{input.has_lvmessage(), "unexpected lvmessage present"},
             {input.has_lvrequest(), "unexpected lvrequest present"},
             {input.has_lvreply(), "unexpected lvreply present"},
             {input.has_lvpayment(), "unexpected lvpayment present"}})) {
        return false;
    }

    if (false == input.has_purse()) {
        return fail(input, log, "missing purse");
    }

    return check_child(
        input, log, PeerObjectAllowedPurse(), "purse", input.purse());
}
}  // namespace

// Messages, requests and replies.
auto version_1(const PeerObject& input, const util::Logger& log) -> bool
{
    if (false == input.has_type()) { return fail(input, log, "missing type"); }

    if (input.has_lvpayment()) {
        return fail(input, log, "unexpected lvpayment found");
    }

    switch (input.type()) {
    case PEEROBJECT_MESSAGE:
        return check_message(input, log);
    case PEEROBJECT_REQUEST:
        return check_request_object(input, log);
    case PEEROBJECT_RESPONSE:
        return check_response(input, log);
    case PEEROBJECT_ERROR:
    case PEEROBJECT_PAYMENT:
    case PEEROBJECT_CASH: {
    } break;
    }

    return fail(input, log, "invalid type");
}

LUMVEX_PROTOBUF_SYNTAX_FORWARD(PeerObject, (), 2, 4, 1)

// Payment instruments.
auto version_5(const PeerObject& input, const util::Logger& log) -> bool
{
    if (false == input.has_type()) { return fail(input, log, "missing type"); }

    switch (input.type()) {
    case PEEROBJECT_MESSAGE:
    case PEEROBJECT_REQUEST:
    case PEEROBJECT_RESPONSE:
        return version_1(input, log);
    case PEEROBJECT_PAYMENT:
        return check_payment(input, log);
    case PEEROBJECT_ERROR:
    case PEEROBJECT_CASH: {
    } break;
    }

    return fail(input, log, "invalid type");
}

LUMVEX_PROTOBUF_SYNTAX_FORWARD(PeerObject, (), 6, 6, 5)

// Cash.
auto version_7(const PeerObject& input, const util::Logger& log) -> bool
{
    if (false == input.has_type()) { return fail(input, log, "missing type"); }

    switch (input.type()) {
    case PEEROBJECT_MESSAGE:
    case PEEROBJECT_REQUEST:
    case PEEROBJECT_RESPONSE:
    case PEEROBJECT_PAYMENT:
        return version_5(input, log);
    case PEEROBJECT_CASH:
        return check_cash(input, log);
    case PEEROBJECT_ERROR: {
    } break;
    }

    return fail(input, log, "invalid type");
}

LUMVEX_PROTOBUF_SYNTAX_FORWARD(PeerObject, (), 8, 8, 7)
LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(PeerObject, (), 9, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(PeerObject)
}  // namespace syntax
}  // namespace lumvex::protobuf
