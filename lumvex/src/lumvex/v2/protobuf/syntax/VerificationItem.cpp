#include "lumvex/v2/protobuf/syntax/check/VerificationItem.hpp"

#include "lumvex/protobuf/VerificationItem.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/Identifier.hpp"
#include "lumvex/v2/protobuf/syntax/check/Signature.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
auto version_1(
    const VerificationItem& input,
    const util::Logger& log,
    VerificationCheckType type) -> bool
{
    const auto& identifiers = VerificationItemAllowedIdentifier();

    if (VerificationCheckType::WithoutId == type) {
        if (input.has_id()) {
            return fail(input, log, "unexpected id present");
        }
    } else {
        if (false == input.has_id()) { return fail(input, log, "missing id"); }

        if (false == check_child(input, log, identifiers, "id", input.id())) {
            return false;
        }
    }

    if (false == input.has_claim()) {
        return fail(input, log, "missing claim");
    }

    if (false == check_child(input, log, identifiers, "claim", input.claim())) {
        return false;
    }

    // Any judgement is accepted, the unknown one included.
    if (false == input.has_kind()) { return fail(input, log, "missing kind"); }

    if (input.end() < input.start()) {
        return fail(input, log, "verification expires before start time");
    }

    if (false == input.has_sig()) { return fail(input, log, "missing sig"); }

    if (false == check_child(
                     input, log, VerificationItemAllowedSignature(), "sig",
                     input.sig(), SIGROLE_CLAIM)) {
        return false;
    }

    for (const auto& superseded : input.superscedes()) {
        if (false ==
            check_child(input, log, identifiers, "superscedes", superseded)) {
            return false;
        }
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(
    VerificationItem,
    (VerificationCheckType),
    2,
    20)
}  // namespace syntax
}  // namespace lumvex::protobuf
