#include "lumvex/v2/protobuf/syntax/check/ServerRequest.hpp"

#include "lumvex/protobuf/LVXEnums.pb.h"
#include "lumvex/protobuf/ServerRequest.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/Identifier.hpp"
#include "lumvex/v2/protobuf/syntax/check/Nym.hpp"
#include "lumvex/v2/protobuf/syntax/check/Signature.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// A client's signed request to a notary; versions 2 and 3 differ only in
// the nym versions their table rows admit. The request number is not read.
auto version_1(const ServerRequest& input, const util::Logger& log) -> bool
{
    if (false == check_required_child(
                     input, log, ServerRequestAllowedIdentifier(), "id",
                     input.has_id(), input.id())) {
        return false;
    }

    if (false == check_required_child(
                     input, log, ServerRequestAllowedIdentifier(), "nym",
                     input.has_nym(), input.nym())) {
        return false;
    }

    if (false == check_required_child(
                     input, log, ServerRequestAllowedIdentifier(), "server",
                     input.has_server(), input.server())) {
        return false;
    }

    if (false == input.has_signature()) {
        return fail(input, log, "missing signature");
    }

    if (false == check_child(
                     input, log, ServerRequestAllowedSignature(), "signature",
                     input.signature(), SIGROLE_SERVERREQUEST)) {
        return false;
    }

    if (SERVERREQUEST_ACTIVATE != input.type()) {
        return fail(input, log, "Invalid type");
    }

    if (input.has_credentials() &&
        (false == check_child(
                      input, log, ServerRequestAllowedNym(), "credentials",
                      input.credentials()))) {
        return false;
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_FORWARD(ServerRequest, (), 2, 3, 1)
LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(ServerRequest, (), 4, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(ServerRequest)
}  // namespace syntax
}  // namespace lumvex::protobuf
