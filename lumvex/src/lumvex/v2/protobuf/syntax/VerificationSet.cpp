#include "lumvex/v2/protobuf/syntax/check/VerificationSet.hpp"

#include "lumvex/protobuf/VerificationSet.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/VerificationGroup.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
auto version_1(
    const VerificationSet& input,
    const util::Logger& log,
    VerificationCheckType type) -> bool
{
    const auto& groups = VerificationSetAllowedVerificationGroup();

    if (input.has_internal() &&
        (false ==
         check_child(input, log, groups, "internal", input.internal(), type))) {
        return false;
    }

    if (input.has_external() &&
        (false ==
         check_child(input, log, groups, "external", input.external(), type))) {
        return false;
    }

    // Repudiated items are named by their identifier text.
    for (const auto& id : input.repudiated()) {
        if ((id.size() < minimum_identifier_size) ||
            (id.size() > maximum_identifier_size)) {
            return fail(
                input, log, "invalid repudiated size",
                static_cast<std::int64_t>(id.size()));
        }
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(
    VerificationSet,
    (VerificationCheckType),
    2,
    20)
}  // namespace syntax
}  // namespace lumvex::protobuf
