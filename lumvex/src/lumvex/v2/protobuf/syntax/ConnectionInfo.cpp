#include "lumvex/v2/protobuf/syntax/check/ConnectionInfo.hpp"

#include "lumvex/protobuf/ConnectionInfo.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/Identifier.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// Versions 1 and 2 ask for one of four kinds of service, for no one nym.
auto version_1(const ConnectionInfo& input, const util::Logger& log) -> bool
{
    if (false == input.has_type()) { return fail(input, log, "missing type"); }

    if ((CONNECTIONINFO_BITCOIN > input.type()) ||
        (CONNECTIONINFO_BITMESSAGERPC < input.type())) {
        return fail(input, log, "invalid type", input.type());
    }

    if (input.has_nym()) { return fail(input, log, "unexpected nym present"); }

    return true;
}

// Version 3 adds SSH and CJDNS, and may name the nym the details are for.
auto version_3(const ConnectionInfo& input, const util::Logger& log) -> bool
{
    if (false == input.has_type()) { return fail(input, log, "missing type"); }

    if ((CONNECTIONINFO_BITCOIN > input.type()) ||
        (CONNECTIONINFO_CJDNS < input.type())) {
        return fail(input, log, "invalid type", input.type());
    }

    if (false == input.has_nym()) { return true; }

    return check_child(
        input, log, ConnectionInfoAllowedIdentifier(), "nym", input.nym());
}

LUMVEX_PROTOBUF_SYNTAX_FORWARD(ConnectionInfo, (), 2, 2, 1)
LUMVEX_PROTOBUF_SYNTAX_FORWARD(ConnectionInfo, (), 4, 4, 3)
LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(ConnectionInfo, (), 5, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(ConnectionInfo)
}  // namespace syntax
}  // namespace lumvex::protobuf
