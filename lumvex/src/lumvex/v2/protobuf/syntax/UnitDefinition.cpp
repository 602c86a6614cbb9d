#include "lumvex/v2/protobuf/syntax/check/UnitDefinition.hpp"

#include "lumvex/protobuf/UnitDefinition.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/BasketParams.hpp"
#include "lumvex/v2/protobuf/syntax/check/CurrencyParams.hpp"
#include "lumvex/v2/protobuf/syntax/check/EquityParams.hpp"
#include "lumvex/v2/protobuf/syntax/check/Identifier.hpp"
#include "lumvex/v2/protobuf/syntax/check/Nym.hpp"
#include "lumvex/v2/protobuf/syntax/check/Signature.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// The signed contract of a unit: its id and issuer, terms and name, the
// parameters of its type (the others are not looked at), an optional issuer
// nym that must be the issuer, and the issuer's signature when the caller
// asks for it. Versions 2 and 3 run these rules with their own table rows.
auto version_1(
    const UnitDefinition& input,
    const util::Logger& log,
    bool requireSignature) -> bool
{
    const auto& identifiers = UnitDefinitionAllowedIdentifier();

    if (false == input.has_id()) { return fail(input, log, "missing id"); }

    if (false == check_child(input, log, identifiers, "id", input.id())) {
        return false;
    }

    if (false == input.has_issuer()) {
        return fail(input, log, "missing issuer");
    }

    if (false ==
        check_child(input, log, identifiers, "issuer", input.issuer())) {
        return false;
    }

    if (false == input.has_terms()) {
        return fail(input, log, "missing terms");
    }

    if (false == input.has_name()) { return fail(input, log, "missing name"); }

    if (false == input.has_type()) { return fail(input, log, "missing type"); }

    switch (input.type()) {
    case UNITTYPE_CURRENCY: {
        if (false == input.has_params()) {
            return fail(input, log, "missing params");
        }

        if (false == check_child(
                         input, log, UnitDefinitionAllowedCurrencyParams(),
                         "params", input.params())) {
            return false;
        }
    } break;
    case UNITTYPE_SECURITY: {
        if (false == input.has_security()) {
            return fail(input, log, "missing security");
        }

        if (false == check_child(
                         input, log, UnitDefinitionAllowedSecurityParams(),
                         "security", input.security())) {
            return false;
        }
    } break;
    case UNITTYPE_BASKET: {
        if (false == input.has_basket()) {
            return fail(input, log, "missing basket");
        }

        if (false == check_child(
                         input, log, UnitDefinitionAllowedBasketParams(),
                         "basket", input.basket())) {
            return false;
        }
    } break;
    case UNITTYPE_ERROR: {
        return fail(input, log, "invalid type");
    }
    }

    if (input.has_issuer_nym()) {
        if (false == check_child(
                         input, log, UnitDefinitionAllowedNym(), "issuer_nym",
                         input.issuer_nym())) {
            return false;
        }

        // Identifiers are equal when their hashes are.
        if (input.issuer_nym().id().hash() != input.issuer().hash()) {
            return fail(input, log, "wrong nym");
        }
    }

    if (false == requireSignature) { return true; }

    if (false == input.has_signature()) {
        return fail(input, log, "missing signature");
    }

    return check_child(
        input, log, UnitDefinitionAllowedSignature(), "signature",
        input.signature(), SIGROLE_UNITDEFINITION);
}

LUMVEX_PROTOBUF_SYNTAX_FORWARD(UnitDefinition, (bool), 2, 3, 1)
LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(UnitDefinition, (bool), 4, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(UnitDefinition)
}  // namespace syntax
}  // namespace lumvex::protobuf
