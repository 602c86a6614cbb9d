#include "lumvex/v2/protobuf/syntax/check/Context.hpp"

#include "lumvex/protobuf/ClientContext.pb.h"
#include "lumvex/protobuf/ConsensusEnums.pb.h"
#include "lumvex/protobuf/Context.pb.h"
#include "lumvex/protobuf/Identifier.pb.h"
#include "lumvex/protobuf/ServerContext.pb.h"
#include "lumvex/protobuf/Signature.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/ClientContext.hpp"
#include "lumvex/v2/protobuf/syntax/check/Identifier.hpp"
#include "lumvex/v2/protobuf/syntax/check/ServerContext.hpp"
#include "lumvex/v2/protobuf/syntax/check/Signature.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
// The side that keeps the context says what it holds: a client keeps its
// view of a notary, a notary its view of a client, never both.
auto check_typedata(const Context& input, const util::Logger& log) noexcept
    -> bool
{
    switch (input.type()) {
    case CONSENSUSTYPE_SERVER: {
        if (input.has_clientcontext()) {
            return fail(input, log, "unexpected clientcontext present");
        }

        if (false == input.has_servercontext()) {
            return fail(input, log, "missing servercontext");
        }

        return check_child(
            input, log, ContextAllowedServer(), "servercontext",
            input.servercontext());
    }
    case CONSENSUSTYPE_CLIENT: {
        if (input.has_servercontext()) {
            return fail(input, log, "unexpected servercontext present");
        }

        if (false == input.has_clientcontext()) {
            return fail(input, log, "missing clientcontext");
        }

        // The client context's window is the server context's.
        return check_child(
            input, log, ContextAllowedServer(), "clientcontext",
            input.clientcontext());
    }
    case CONSENSUSTYPE_ERROR:
    case CONSENSUSTYPE_PEER: {
    } break;
    }

    return fail(input, log, "invalid type");
}
}  // namespace

// The two nyms, the nymbox hashes when known, the side's own context and the
// signature over it all. The request and transaction numbers are the
// protocol's business, in any order.
auto version_1(const Context& input, const util::Logger& log) -> bool
{
    if (false == input.has_localnym()) {
        return fail(input, log, "missing localnym");
    }

    if (false == check_child(
                     input, log, ContextAllowedIdentifier(), "localnym",
                     input.localnym())) {
        return false;
    }

    if (false == input.has_remotenym()) {
        return fail(input, log, "missing remotenym");
    }

    if (false == check_child(
                     input, log, ContextAllowedIdentifier(), "remotenym",
                     input.remotenym())) {
        return false;
    }

    if (input.has_localnymboxhash() &&
        (false == check_child(
                      input, log, ContextAllowedIdentifier(), "localnymboxhash",
                      input.localnymboxhash()))) {
        return false;
    }

    if (input.has_remotenymboxhash() &&
        (false == check_child(
                      input, log, ContextAllowedIdentifier(),
                      "remotenymboxhash", input.remotenymboxhash()))) {
        return false;
    }

    if (false == input.has_type()) { return fail(input, log, "missing type"); }

    if (false == check_typedata(input, log)) { return false; }

    if (false == input.has_signature()) {
        return fail(input, log, "missing signature");
    }

    return check_child(
        input, log, ContextAllowedSignature(), "signature", input.signature(),
        SIGROLE_CONTEXT);
}

// Versions 2 and 3 differ from version 1 only in the versions of the side's
// context that the table admits.
LUMVEX_PROTOBUF_SYNTAX_FORWARD(Context, (), 2, 3, 1)
LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(Context, (), 4, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(Context)
}  // namespace syntax
}  // namespace lumvex::protobuf
