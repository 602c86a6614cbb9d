#include "lumvex/v2/protobuf/syntax/check/MasterCredentialParameters.hpp"

#include "lumvex/protobuf/MasterCredentialParameters.pb.h"
#include "lumvex/protobuf/NymIDSource.pb.h"
#include "lumvex/protobuf/SourceProof.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/NymIDSource.hpp"
#include "lumvex/v2/protobuf/syntax/check/SourceProof.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
auto version_1(
    const MasterCredentialParameters& input,
    const util::Logger& log,
    bool& sourceSignature) -> bool
{
    if (false == input.has_source()) {
        return fail(input, log, "missing nym id source");
    }

    // The source is judged in full before its proof is looked at.
    if (false == check_child(
                     input, log, MasterCredentialParametersAllowedNymIDSource(),
                     "source", input.source())) {
        return false;
    }

    if (false == input.has_sourceproof()) {
        return fail(input, log, "missing sourceproof");
    }

    // The proof's check tells the caller whether the source signed.
    return check_child(
        input, log, MasterCredentialParametersAllowedSourceProof(),
        "sourceproof", input.sourceproof(), sourceSignature);
}

LUMVEX_PROTOBUF_SYNTAX_FORWARD(MasterCredentialParameters, (bool&), 2, 3, 1)
LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(MasterCredentialParameters, (bool&), 4, 20)
}  // namespace syntax
}  // namespace lumvex::protobuf
