#include "lumvex/v2/protobuf/syntax/check/CurrencyParams.hpp"

#include "lumvex/protobuf/CurrencyParams.pb.h"
#include "lumvex/protobuf/DisplayScale.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/DisplayScale.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// A currency's unit of account (any item type, even the error type), its
// short name (which may be empty) and its display scales.
auto version_1(const CurrencyParams& input, const util::Logger& log) -> bool
{
    if (false == input.has_unit_of_account()) {
        return fail(input, log, "missing unit of account");
    }

    if (false == input.has_short_name()) {
        return fail(input, log, "missing short name");
    }

    for (const auto& scale : input.scales()) {
        if (false == check_child(
                         input, log, CurrencyParamsAllowedDisplayScales(),
                         "scales", scale)) {
            return false;
        }
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(CurrencyParams, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(CurrencyParams)
}  // namespace syntax
}  // namespace lumvex::protobuf
