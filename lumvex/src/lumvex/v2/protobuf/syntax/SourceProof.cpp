#include "lumvex/v2/protobuf/syntax/check/SourceProof.hpp"

#include "lumvex/protobuf/Enums.pb.h"
#include "lumvex/protobuf/SourceProof.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// How a master credential proves its link to the nym's id source. Tells the
// caller, through expectSourceSignature, whether the credential must carry a
// signature by the id source; a failing proof leaves the flag as it was.
auto version_1(
    const SourceProof& input,
    const util::Logger& log,
    bool& expectSourceSignature) -> bool
{
    if (false == input.has_type()) { return fail(input, log, "missing type"); }

    switch (input.type()) {
    case SOURCEPROOFTYPE_SELF_SIGNATURE: {
        expectSourceSignature = false;

        return true;
    }
    case SOURCEPROOFTYPE_SIGNATURE: {
        expectSourceSignature = true;

        return true;
    }
    case SOURCEPROOFTYPE_ERROR: {
        break;
    }
    }

    return fail(
        input, log, "incorrect or unknown type",
        static_cast<std::int64_t>(input.type()));
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(SourceProof, (bool&), 2, 20)
}  // namespace syntax
}  // namespace lumvex::protobuf
