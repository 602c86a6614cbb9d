#include "lumvex/v2/protobuf/syntax/check/ServerReply.hpp"

#include "lumvex/protobuf/LVXEnums.pb.h"
#include "lumvex/protobuf/ServerReply.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/Identifier.hpp"
#include "lumvex/v2/protobuf/syntax/check/LVXPush.hpp"
#include "lumvex/v2/protobuf/syntax/check/Signature.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// A notary's signed reply, or a notification it pushes unasked; versions 2
// and 3 share the rules. The request number and the outcome are not read.
auto version_1(const ServerReply& input, const util::Logger& log) -> bool
{
    if (false == check_required_child(
                     input, log, ServerReplyAllowedIdentifier(), "id",
                     input.has_id(), input.id())) {
        return false;
    }

    if (false == check_required_child(
                     input, log, ServerReplyAllowedIdentifier(), "nym",
                     input.has_nym(), input.nym())) {
        return false;
    }

    if (false == check_required_child(
                     input, log, ServerReplyAllowedIdentifier(), "server",
                     input.has_server(), input.server())) {
        return false;
    }

    if (false == input.has_signature()) {
        return fail(input, log, "missing signature");
    }

    if (false == check_child(
                     input, log, ServerReplyAllowedSignature(), "signature",
                     input.signature(), SIGROLE_SERVERREPLY)) {
        return false;
    }

    switch (input.type()) {
    case SERVERREPLY_PUSH: {
        if (false == input.has_push()) {
            return fail(input, log, "missing push");
        }

        return check_child(
            input, log, ServerReplyAllowedLVXPush(), "push", input.push());
    }
    case SERVERREPLY_ACTIVATE: {
        if (input.has_push()) {
            return fail(input, log, "unexpected push present");
        }

        return true;
    }
    case SERVERREPLY_ERROR: {
        break;
    }
    }

    return fail(input, log, "Invalid type");
}

LUMVEX_PROTOBUF_SYNTAX_FORWARD(ServerReply, (), 2, 3, 1)
LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(ServerReply, (), 4, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(ServerReply)
}  // namespace syntax
}  // namespace lumvex::protobuf
