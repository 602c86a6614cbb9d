#include "lumvex/v2/protobuf/syntax/check/RPCPush.hpp"

#include <cstdint>

#include "lumvex/protobuf/RPCPush.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/AccountEvent.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainEvent.hpp"
#include "lumvex/v2/protobuf/syntax/check/ContactEvent.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCTaskComplete.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
auto check_id(const RPCPush& input, const util::Logger& log) noexcept -> bool
{
    const auto& id = input.id();

    if (id.empty()) { return fail(input, log, "missing id"); }

    if (false == in_identifier_bounds(id.size())) {
        return fail(
            input, log, "invalid id size",
            static_cast<std::int64_t>(id.size()));
    }

    return true;
}

auto check_account(const RPCPush& input, const util::Logger& log) noexcept
    -> bool
{
    return check_required_child(
               input, log, RPCPushAllowedAccountEvent(), {"accountevent"},
               input.has_accountevent(), input.accountevent()) &&
           check_forbidden(
               input, log,
               {{input.has_contactevent(), "unexpected contactevent present"},
                {input.has_taskcomplete(), "unexpected taskcomplete present"},
                {input.has_blockchainevent(),
                 "unexpected blockchainevent present"}});
}

auto check_contact(const RPCPush& input, const util::Logger& log) noexcept
    -> bool
{
    return check_forbidden(
               input, log,
               {{input.has_accountevent(),
                 "unexpected accountevent present"}}) &&
           check_required_child(
               input, log, RPCPushAllowedContactEvent(), {"contactevent"},
               input.has_contactevent(), input.contactevent()) &&
           check_forbidden(
               input, log,
               {{input.has_taskcomplete(), "unexpected taskcomplete present"},
                {input.has_blockchainevent(),
                 "unexpected blockchainevent present"}});
}

auto check_task(const RPCPush& input, const util::Logger& log) noexcept -> bool
{
    return check_forbidden(
               input, log,
               {{input.has_accountevent(), "unexpected accountevent present"},
                {input.has_contactevent(),
                 "unexpected contactevent present"}}) &&
           check_required_child(
               input, log, RPCPushAllowedRPCTaskComplete(), {"taskcomplete"},
               input.has_taskcomplete(), input.taskcomplete()) &&
           check_forbidden(
               input, log,
               {{input.has_blockchainevent(),
                 "unexpected blockchainevent present"}});
}

auto check_blockchain(const RPCPush& input, const util::Logger& log) noexcept
    -> bool
{
    return check_forbidden(
               input, log,
               {{input.has_id(), "unexpected id present"},
                {input.has_accountevent(), "unexpected accountevent present"},
                {input.has_contactevent(), "unexpected contactevent present"},
                {input.has_taskcomplete(),
                 "unexpected taskcomplete present"}}) &&
           check_required_child(
               input, log, RPCPushAllowedBlockchainEvent(), {"blockchainevent"},
               input.has_blockchainevent(), input.blockchainevent());
}

auto invalid_type(const RPCPush& input, const util::Logger& log) noexcept
    -> bool
{
    return fail(
        input, log, "Invalid type", static_cast<std::int64_t>(input.type()));
}
}  // namespace

// Versions 1 to 3: account, contact and task pushes, each for a session's
// own subscriber; the id comes first.
auto version_1(const RPCPush& input, const util::Logger& log) -> bool
{
    if (false == check_id(input, log)) { return false; }

    auto passed = false;

    switch (input.type()) {
    case RPCPUSH_ACCOUNT: {
        passed = check_account(input, log);
    } break;
    case RPCPUSH_CONTACT: {
        passed = check_contact(input, log);
    } break;
    case RPCPUSH_TASK: {
        passed = check_task(input, log);
    } break;
    case RPCPUSH_ERROR:
    case RPCPUSH_BLOCKCHAIN:
    default: {
        return invalid_type(input, log);
    }
    }

    if (false == passed) { return false; }

    return check_forbidden(
        input, log, {{input.has_session(), "unexpected session present"}});
}

// Version 4 adds block-chain pushes, which carry no id, and no longer reads
// the session.
auto version_4(const RPCPush& input, const util::Logger& log) -> bool
{
    switch (input.type()) {
    case RPCPUSH_ACCOUNT: {
        return check_id(input, log) && check_account(input, log);
    }
    case RPCPUSH_CONTACT: {
        return check_id(input, log) && check_contact(input, log);
    }
    case RPCPUSH_TASK: {
        return check_id(input, log) && check_task(input, log);
    }
    case RPCPUSH_BLOCKCHAIN: {
        return check_blockchain(input, log);
    }
    case RPCPUSH_ERROR:
    default: {
        return invalid_type(input, log);
    }
    }
}

// Version 5 changes contact pushes only: a new contact has no id of its
// own, so the id rule depends on the event and runs after it.
auto version_5(const RPCPush& input, const util::Logger& log) -> bool
{
    if (RPCPUSH_CONTACT != input.type()) { return version_4(input, log); }

    if (false == check_contact(input, log)) { return false; }

    if (CONTACTEVENTTYPE_NEWCONTACT == input.contactevent().type()) {
        return check_forbidden(
            input, log, {{input.has_id(), "unexpected id present"}});
    }

    return check_id(input, log);
}

LUMVEX_PROTOBUF_SYNTAX_FORWARD(RPCPush, (), 2, 3, 1)
LUMVEX_PROTOBUF_SYNTAX_FORWARD(RPCPush, (), 6, 7, 5)
LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(RPCPush, (), 8, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(RPCPush)
}  // namespace syntax
}  // namespace lumvex::protobuf
