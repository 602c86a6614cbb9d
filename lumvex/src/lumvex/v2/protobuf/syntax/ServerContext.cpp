#include "lumvex/v2/protobuf/syntax/check/ServerContext.hpp"

#include <string>

#include "lumvex/protobuf/ConsensusEnums.pb.h"
#include "lumvex/protobuf/ServerContext.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/Identifier.hpp"
#include "lumvex/v2/protobuf/syntax/check/PendingCommand.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
// The notary's identifier, required in every version.
auto check_server(const ServerContext& input, const util::Logger& log) noexcept
    -> bool
{
    if (false == input.has_serverid()) {
        return fail(input, log, "missing serverid");
    }

    return check_child(
        input, log, ServerContextAllowedIdentifier(), "serverid",
        input.serverid());
}

// An enumeration value against the set the table gives for the record's
// version; the messages name the field without the word "version".
auto check_value(
    const ServerContext& input,
    const util::Logger& log,
    const ServerContextValueTable& table,
    const int value,
    const char* word,
    const std::source_location& location =
        std::source_location::current()) noexcept -> bool
{
    const auto row = table.find(VersionNumber{input.version()});

    if (table.end() == row) {
        return fail(
            input, log,
            "allowed " + std::string{word} + " not defined for version",
            static_cast<std::int64_t>(input.version()), location);
    }

    if (false == row->second.contains(value)) {
        return fail(
            input, log, "invalid " + std::string{word},
            static_cast<std::int64_t>(value), location);
    }

    return true;
}

auto check_pending(const ServerContext& input, const util::Logger& log) noexcept
    -> bool
{
    return check_child(
        input, log, ServerContextAllowedPendingCommand(), "pending",
        input.pending());
}
}  // namespace

auto version_1(const ServerContext& input, const util::Logger& log) -> bool
{
    if (false == check_server(input, log)) { return false; }

    return check_forbidden(
        input, log,
        {{input.has_revision(), "unexpected revision present"},
         {input.has_adminpassword(), "unexpected adminpassword present"},
         {input.has_adminattempted(), "unexpected adminattempted present"},
         {input.has_adminsuccess(), "unexpected adminsuccess present"},
         {input.has_state(), "unexpected state present"},
         {input.has_laststatus(), "unexpected laststatus present"},
         {input.has_pending(), "unexpected pending present"}});
}

// The revision and the administrator password and flags.
auto version_2(const ServerContext& input, const util::Logger& log) -> bool
{
    if (false == check_server(input, log)) { return false; }

    return check_forbidden(
        input, log,
        {{input.has_state(), "unexpected state present"},
         {input.has_laststatus(), "unexpected laststatus present"},
         {input.has_pending(), "unexpected pending present"}});
}

// Where delivery stands, the command waiting to be sent and how the last
// reply went.
auto version_3(const ServerContext& input, const util::Logger& log) -> bool
{
    if (false == check_server(input, log)) { return false; }

    const auto state = input.state();

    if (false ==
        check_value(input, log, ServerContextAllowedState(), state, "state")) {
        return false;
    }

    switch (state) {
    case DELIVERTYSTATE_PENDINGSEND: {
        if (false == input.has_pending()) {
            return fail(input, log, "missing pending");
        }

        if (false == check_pending(input, log)) { return false; }
    } break;
    case DELIVERTYSTATE_NEEDNYMBOX:
    case DELIVERTYSTATE_NEEDBOXITEMS:
    case DELIVERTYSTATE_NEEDPROCESSNYMBOX: {
        if (input.has_pending() && (false == check_pending(input, log))) {
            return false;
        }
    } break;
    case DELIVERTYSTATE_ERROR:
    case DELIVERTYSTATE_IDLE: {
        if (input.has_pending()) {
            return fail(input, log, "unexpected pending present");
        }
    } break;
    }

    return check_value(
        input, log, ServerContextAllowedStatus(), input.laststatus(),
        "laststatus");
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(ServerContext, (), 4, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(ServerContext)
}  // namespace syntax
}  // namespace lumvex::protobuf
