#include "lumvex/v2/protobuf/syntax/check/ChildCredentialParameters.hpp"

#include "lumvex/protobuf/ChildCredentialParameters.pb.h"
#include "lumvex/protobuf/Identifier.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/Identifier.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
auto version_1(const ChildCredentialParameters& input, const util::Logger& log)
    -> bool
{
    // The master credential the child belongs to.
    if (false == input.has_masterid()) {
        return fail(input, log, "missing masterid");
    }

    return check_child(
        input, log, ChildCredentialParametersAllowedIdentifier(), "masterid",
        input.masterid());
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(ChildCredentialParameters, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(ChildCredentialParameters)
}  // namespace syntax
}  // namespace lumvex::protobuf
