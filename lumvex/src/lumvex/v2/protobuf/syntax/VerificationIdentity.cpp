#include "lumvex/v2/protobuf/syntax/check/VerificationIdentity.hpp"

#include "lumvex/protobuf/VerificationIdentity.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/Identifier.hpp"
#include "lumvex/v2/protobuf/syntax/check/VerificationItem.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// An accepted identity is counted under its nym, so that the group can
// refuse a nym listed twice.
auto version_1(
    const VerificationIdentity& input,
    const util::Logger& log,
    VerificationNymMap& nyms,
    VerificationCheckType type) -> bool
{
    if (false == input.has_nym()) { return fail(input, log, "missing nym"); }

    if (false == check_child(
                     input, log, VerificationIdentityAllowedIdentifier(), "nym",
                     input.nym())) {
        return false;
    }

    if (0 == input.verification_size()) {
        return fail(input, log, "missing verification");
    }

    for (const auto& item : input.verification()) {
        if (false == check_child(
                         input, log,
                         VerificationIdentityAllowedVerificationItem(),
                         "verification", item, type)) {
            return false;
        }
    }

    ++nyms[std::string_view{input.nym().hash()}];

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(
    VerificationIdentity,
    (VerificationNymMap&, VerificationCheckType),
    2,
    20)
}  // namespace syntax
}  // namespace lumvex::protobuf
