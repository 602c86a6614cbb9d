#include "lumvex/v2/protobuf/syntax/check/VerificationOffer.hpp"

#include "lumvex/protobuf/VerificationOffer.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/Claim.hpp"
#include "lumvex/v2/protobuf/syntax/check/Identifier.hpp"
#include "lumvex/v2/protobuf/syntax/check/VerificationItem.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// One nym offers another a verification of one of the recipient's claims:
// the offered item carries no identifier of its own, and the claim must be
// the recipient's (by the hash of its nym). The offering nym is not compared.
auto version_3(const VerificationOffer& input, const util::Logger& log) -> bool
{
    const auto& identifiers = VerificationOfferAllowedIdentifier();

    if (false == input.has_offeringnym()) {
        return fail(input, log, "missing offeringnym");
    }

    if (false ==
        check_child(
            input, log, identifiers, "offeringnym", input.offeringnym())) {
        return false;
    }

    if (false == input.has_recipientnym()) {
        return fail(input, log, "missing recipientnym");
    }

    if (false ==
        check_child(
            input, log, identifiers, "recipientnym", input.recipientnym())) {
        return false;
    }

    if (false == input.has_claim()) {
        return fail(input, log, "missing claim");
    }

    if (false == check_child(
                     input, log, VerificationOfferAllowedClaim(), "claim",
                     input.claim())) {
        return false;
    }

    if (false == input.has_verification()) {
        return fail(input, log, "missing verification");
    }

    if (false == check_child(
                     input, log, VerificationOfferAllowedVerificationItem(),
                     "verification", input.verification(),
                     VerificationCheckType::WithoutId)) {
        return false;
    }

    if (input.claim().nym().hash() != input.recipientnym().hash()) {
        return fail(input, log, "claim nym does not match recipient nym");
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(VerificationOffer, (), 1, 2)
LUMVEX_PROTOBUF_SYNTAX_FORWARD(VerificationOffer, (), 4, 4, 3)
LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(VerificationOffer, (), 5, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(VerificationOffer)
}  // namespace syntax
}  // namespace lumvex::protobuf
